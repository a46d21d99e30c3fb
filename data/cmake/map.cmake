# The map file of the province and state outlines, "regions.map", compiled by featherly-mapc
# from the Digital Chart of the World polygons of Debian's gmt-dcw package (LGPL-3+), which
# scripts/setup-debian.sh installs.
set(FEATHERLY_DCW_FILE /usr/share/gmt-dcw/dcw-gmt.nc CACHE FILEPATH
    "The gmt-dcw netCDF file the region outlines are read from")
if(NOT EXISTS ${FEATHERLY_DCW_FILE})
  message(FATAL_ERROR "The region outlines ${FEATHERLY_DCW_FILE} are missing: install the "
                      "gmt-dcw package with ./scripts/setup-debian.sh")
endif()
set(FEATHERLY_MAP_STAMP ${CMAKE_BINARY_DIR}/map.stamp)
set(FEATHERLY_MAP_FILE ${FEATHERLY_PROGRAM_DIR}/regions.map)
add_custom_command(
  OUTPUT ${FEATHERLY_MAP_STAMP}
  BYPRODUCTS ${FEATHERLY_MAP_FILE}
  COMMAND featherly-mapc ${FEATHERLY_DCW_FILE} ${FEATHERLY_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_MAP_STAMP}
  DEPENDS featherly-mapc ${FEATHERLY_DCW_FILE}
  COMMENT "Compiling the region outlines"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_MAP_STAMP})
