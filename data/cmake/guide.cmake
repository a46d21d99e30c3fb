# The printable "Featherly Field Guide.pdf": laid out from the compiled accounts, with each
# species' first picture where one has been made, after which the guide's page of every
# species is written into reference book 1 of page.dat.
#
# The step must follow every other data step (the pictures are made by such steps, and the
# data compiler rewrites page.dat), so its command is defined once this directory has been
# read and FEATHERLY_DATA_STAMPS holds them all.
set(FEATHERLY_GUIDE_STAMP ${CMAKE_BINARY_DIR}/guide.stamp)

function(featherly_guide_step)
  set(before ${FEATHERLY_DATA_STAMPS})
  list(REMOVE_ITEM before ${FEATHERLY_GUIDE_STAMP})
  add_custom_command(
    OUTPUT ${FEATHERLY_GUIDE_STAMP}
    BYPRODUCTS "${FEATHERLY_PROGRAM_DIR}/Featherly Field Guide.pdf"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:featherly-guide> ${CMAKE_CURRENT_SOURCE_DIR} ${FEATHERLY_PROGRAM_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_GUIDE_STAMP}
    DEPENDS featherly-guide ${before}
    COMMENT "Laying out the Featherly Field Guide"
    VERBATIM)
endfunction()
cmake_language(DEFER CALL featherly_guide_step)

list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_GUIDE_STAMP})
