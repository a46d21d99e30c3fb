# cmake --install: the program directory goes to PREFIX/lib/featherly (executables have no
# place under share/), with links in PREFIX/bin, the menu entry, the icon, the AppStream
# metadata, the man pages and the copyright file where a Linux desktop looks for them.
# `cpack -G DEB` in the build tree packs the same install as a Debian package.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

set(FEATHERLY_INSTALL_DIR lib/featherly)
set(FEATHERLY_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
set(FEATHERLY_APP_ID org.featherly.Featherly)
set(FEATHERLY_PROGRAMS featherly featherly-query featherly-books)

install(TARGETS ${FEATHERLY_PROGRAMS} RUNTIME DESTINATION ${FEATHERLY_INSTALL_DIR})
# The data set is what the build wrote beside the programs; a sightings log there is a
# developer's own.
install(DIRECTORY ${FEATHERLY_PROGRAM_DIR}/ DESTINATION ${FEATHERLY_INSTALL_DIR}
        REGEX "/featherly(-query|-books)?$" EXCLUDE
        REGEX "/sightings\\.db" EXCLUDE)
# Tells the program that it is an installed copy, whoever can write its directory (root can
# write any): its settings and book slots then go to the user's configuration directory.
file(WRITE ${CMAKE_BINARY_DIR}/installed-copy
     "Featherly installed by its package: user files go to ~/.config/featherly.\n")
install(FILES ${CMAKE_BINARY_DIR}/installed-copy DESTINATION ${FEATHERLY_INSTALL_DIR})

# Relative links: the program finds its data through /proc/self/exe, which names the target.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launchers)
foreach(program ${FEATHERLY_PROGRAMS})
  file(CREATE_LINK ../${FEATHERLY_INSTALL_DIR}/${program} ${CMAKE_BINARY_DIR}/launchers/${program}
       SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/launchers/${program} DESTINATION bin)
endforeach()

install(FILES ${FEATHERLY_DESKTOP_DIR}/${FEATHERLY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${FEATHERLY_DESKTOP_DIR}/${FEATHERLY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${FEATHERLY_ICON_DIR}/${size}x${size}/featherly.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${FEATHERLY_ICON_DIR}/scalable/featherly.svg DESTINATION share/icons/hicolor/scalable/apps)

# The man pages come from each program's own --help and --version, so they never drift from
# them; featherly.h2m adds the files and the cross references.
set(FEATHERLY_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(summary_featherly "offline field guide to the birds of Canada and the United States")
set(summary_featherly-query "identify and look up birds from the command line")
set(summary_featherly-books "fill a reference-book slot with the pages of a printed field guide")
set(man_pages)
foreach(program ${FEATHERLY_PROGRAMS})
  set(page ${FEATHERLY_MAN_DIR}/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FEATHERLY_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --no-discard-stderr --section=1 --source=Featherly
            "--name=${summary_${program}}" --include=${FEATHERLY_DESKTOP_DIR}/featherly.h2m
            --output=${FEATHERLY_MAN_DIR}/${program}.1 $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -n -9 -f ${FEATHERLY_MAN_DIR}/${program}.1
    DEPENDS ${program} ${FEATHERLY_DESKTOP_DIR}/featherly.h2m
    COMMENT "Writing the man page of ${program}")
  list(APPEND man_pages ${page})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP} -n -9 -c ${FEATHERLY_DESKTOP_DIR}/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${FEATHERLY_DESKTOP_DIR}/changelog)
add_custom_target(featherly_install_files ALL DEPENDS ${man_pages} ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${man_pages} DESTINATION share/man/man1)
install(FILES ${FEATHERLY_DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/featherly)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME featherly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Featherly developers <featherly@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${summary_featherly})
# CPack puts the summary first and indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION
    "Featherly helps a bird watcher name a bird seen in Canada or the United\nStates: choose the field marks you saw and it lists the species that show\nthem in your province or state, with a picture of each, a sketch of its\nsong, its status, a range map and a field account. It needs no network.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The bird pictures are flat-coloured bitmaps: xz packs them to about half of gzip's size.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
include(CPack)

add_test(NAME install_test COMMAND bash ${FEATHERLY_DESKTOP_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_test PROPERTIES LABELS install)
