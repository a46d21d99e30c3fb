# The printable "Featherly Field Guide.pdf": laid out from the compiled accounts, with each
# species' first picture where one has been made and its range map, after which the guide's
# page of every species is written into reference book 1 of page.dat.
#
# It depends on exactly what it reads: the catalogue, the data compiler's files it reads, the
# map file and the painter's cache of the first pictures, each of which changes only when its
# content does. Its command is defined once this directory has been read, when the steps that
# make those files have named them. QHash's random seed would order the embedded fonts anew on
# every run; with a fixed one the same sources give the same file, but for its creation date.
set(FEATHERLY_GUIDE_STAMP ${CMAKE_BINARY_DIR}/guide.stamp)
function(featherly_guide_step)
  # Only Ninja gives a custom command's byproducts a rule of their own (and reruns a step only
  # when a byproduct's bytes changed); Make knows those files only through their steps' stamps,
  # so there the guide follows every run of the compiler, the map compiler and the painter.
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(FEATHERLY_GUIDE_INPUTS ${FEATHERLY_COMPILED_FILES} ${FEATHERLY_MAP_FILE}
        ${FEATHERLY_FIRST_PICTURES})
  else()
    set(FEATHERLY_GUIDE_INPUTS ${DATAC_STAMP} ${FEATHERLY_MAP_STAMP} ${FEATHERLY_PAINT_STAMP})
  endif()
  add_custom_command(
    OUTPUT ${FEATHERLY_GUIDE_STAMP}
    BYPRODUCTS "${FEATHERLY_PROGRAM_DIR}/Featherly Field Guide.pdf"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0
            $<TARGET_FILE:featherly-guide> ${CMAKE_CURRENT_SOURCE_DIR} ${FEATHERLY_PROGRAM_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_GUIDE_STAMP}
    DEPENDS featherly-guide ${FEATHERLY_CATALOGUE_SOURCES} ${FEATHERLY_GUIDE_INPUTS}
    COMMENT "Laying out the Featherly Field Guide"
    VERBATIM)
endfunction()
cmake_language(DEFER CALL featherly_guide_step)

list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_GUIDE_STAMP})
