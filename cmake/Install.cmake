# cmake --install: the three programs go to PREFIX/bin and the data set, which is the same on
# every architecture, to PREFIX/share/featherly, where the programs look for it when it is not
# beside them; the menu entry, the icon, the MIME type of custom lists, the AppStream metadata,
# the man pages and the copyright file go where a Linux desktop looks for them. Two install
# components, "programs" and "data", are the two Debian packages that scripts/package.sh builds
# (featherly and featherly-data).
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

set(FEATHERLY_DATA_INSTALL_DIR share/featherly)
set(FEATHERLY_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
set(FEATHERLY_APP_ID org.featherly.Featherly)
set(FEATHERLY_PROGRAMS featherly featherly-query featherly-books)

install(TARGETS ${FEATHERLY_PROGRAMS} RUNTIME DESTINATION bin COMPONENT programs)
# featherly-query's drawing and the windows' sound and printing, where the programs look for
# them from bin/.
install(TARGETS featherly_draw featherly_sound featherly_print LIBRARY DESTINATION lib/featherly
        COMPONENT programs)
# The data set is what the build wrote beside the programs; a sightings log there is a
# developer's own.
install(DIRECTORY ${FEATHERLY_PROGRAM_DIR}/ DESTINATION ${FEATHERLY_DATA_INSTALL_DIR}
        COMPONENT data
        REGEX "/featherly(-query|-books)?$" EXCLUDE
        REGEX "/sightings\\.db" EXCLUDE)
# Tells the program that it is an installed copy, whoever can write its directory (root can
# write any): its settings and book slots then go to the user's configuration directory.
file(WRITE ${CMAKE_BINARY_DIR}/installed-copy
     "Featherly installed by its package: user files go to ~/.config/featherly.\n")
install(FILES ${CMAKE_BINARY_DIR}/installed-copy DESTINATION ${FEATHERLY_DATA_INSTALL_DIR}
        COMPONENT data)
# The printed guide where an installed system keeps documents.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/doc)
file(CREATE_LINK "../../featherly/Featherly Field Guide.pdf"
     "${CMAKE_BINARY_DIR}/doc/Featherly Field Guide.pdf" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/doc/Featherly Field Guide.pdf"
        DESTINATION share/doc/featherly COMPONENT data)

install(FILES ${FEATHERLY_DESKTOP_DIR}/${FEATHERLY_APP_ID}.desktop DESTINATION share/applications
        COMPONENT programs)
install(FILES ${FEATHERLY_DESKTOP_DIR}/${FEATHERLY_APP_ID}.metainfo.xml DESTINATION share/metainfo
        COMPONENT programs)
install(FILES ${FEATHERLY_DESKTOP_DIR}/${FEATHERLY_APP_ID}.mime.xml DESTINATION share/mime/packages
        RENAME ${FEATHERLY_APP_ID}.xml COMPONENT programs)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${FEATHERLY_ICON_DIR}/${size}x${size}/featherly.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT programs)
endforeach()
install(FILES ${FEATHERLY_ICON_DIR}/scalable/featherly.svg DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT programs)

# The man pages come from each program's own --help and --version, so they never drift from
# them; featherly.h2m adds the files and the cross references.
set(FEATHERLY_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(summary_featherly "offline field guide to the birds of Canada and the United States")
set(summary_featherly-query "identify and look up birds from the command line")
set(summary_featherly-books "fill a reference-book slot with the pages of a printed field guide")
set(man_pages)
foreach(program ${FEATHERLY_PROGRAMS})
  set(page ${FEATHERLY_MAN_DIR}/${program}.1.gz)
  # Each page refers to the other two.
  set(see_also ${FEATHERLY_PROGRAMS})
  list(REMOVE_ITEM see_also ${program})
  list(TRANSFORM see_also APPEND " (1)")
  list(TRANSFORM see_also PREPEND ".BR ")
  list(JOIN see_also ",\n" see_also)
  file(WRITE ${FEATHERLY_MAN_DIR}/${program}.see-also.h2m "[SEE ALSO]\n${see_also}\n")
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FEATHERLY_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --no-discard-stderr --section=1 --source=Featherly
            "--name=${summary_${program}}" --include=${FEATHERLY_DESKTOP_DIR}/featherly.h2m
            --include=${FEATHERLY_MAN_DIR}/${program}.see-also.h2m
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
install(FILES ${man_pages} DESTINATION share/man/man1 COMPONENT programs)
install(FILES ${FEATHERLY_DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/featherly COMPONENT programs)

add_test(NAME install_test COMMAND bash ${FEATHERLY_DESKTOP_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_test PROPERTIES LABELS install)
add_test(NAME version_test
         COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DDESKTOP_DIR=${FEATHERLY_DESKTOP_DIR}
                 -P ${FEATHERLY_DESKTOP_DIR}/version_check.cmake)
set_tests_properties(version_test PROPERTIES LABELS unit)

# Everything cmake --install takes, and nothing else: what scripts/package.sh builds.
# A build that copies its data set from another (the sanitizer build) has no data targets.
add_custom_target(featherly_installed)
foreach(target ${FEATHERLY_PROGRAMS} featherly_draw featherly_sound featherly_print featherly_data
               featherly_help featherly_icon featherly_install_files)
  if(TARGET ${target})
    add_dependencies(featherly_installed ${target})
  endif()
endforeach()
add_test(NAME man_test COMMAND bash ${FEATHERLY_DESKTOP_DIR}/man_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(man_test PROPERTIES LABELS unit)
