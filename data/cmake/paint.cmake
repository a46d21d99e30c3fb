# The illustrations of the species, the splash picture, the placeholder and the icons:
# featherly-paint draws them into the program directory from the plumage sources, in
# parallel, and only those whose sources changed since it last ran. Picture 1 of each species
# is also the printable guide's: the painter's cache of those pictures, FEATHERLY_FIRST_PICTURES,
# changes exactly when one of them was drawn anew, and the guide depends on it.
featherly_source_copies(FEATHERLY_PAINT_SOURCES media/plumage.txt media/shapes.txt
                        fieldmarks/Song.txt)
set(FEATHERLY_PAINT_STAMP ${CMAKE_BINARY_DIR}/paint.stamp)
set(FEATHERLY_FIRST_PICTURES ${FEATHERLY_DATA_CACHE}/first-pictures.digests)
add_custom_command(
  OUTPUT ${FEATHERLY_PAINT_STAMP}
  BYPRODUCTS ${FEATHERLY_FIRST_PICTURES}
  COMMAND featherly-paint --cache ${FEATHERLY_DATA_CACHE} ${CMAKE_CURRENT_SOURCE_DIR}
          ${FEATHERLY_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_PAINT_STAMP}
  DEPENDS featherly-paint ${FEATHERLY_PAINT_SOURCES} ${FEATHERLY_CATALOGUE_SOURCES}
  COMMENT "Drawing the illustrations and icons"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_PAINT_STAMP})
