# The illustrations of the species, the splash picture, the placeholder and the icons:
# featherly-paint draws them into the program directory from the plumage sources. It runs
# after the data compiler, whose DemoPic.dat names the same pictures (both read the picture
# list through the painter's plumage library).
file(GLOB FEATHERLY_PAINT_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/media/plumage.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/media/shapes.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/fieldmarks/Song.txt)
set(FEATHERLY_PAINT_STAMP ${CMAKE_BINARY_DIR}/paint.stamp)
add_custom_command(
  OUTPUT ${FEATHERLY_PAINT_STAMP}
  COMMAND featherly-paint ${CMAKE_CURRENT_SOURCE_DIR} ${FEATHERLY_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_PAINT_STAMP}
  DEPENDS featherly-paint ${DATAC_STAMP} ${FEATHERLY_PAINT_SOURCES}
          ${CMAKE_CURRENT_SOURCE_DIR}/species.csv ${CMAKE_CURRENT_SOURCE_DIR}/families.csv
  COMMENT "Drawing the illustrations and icons"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_PAINT_STAMP})
