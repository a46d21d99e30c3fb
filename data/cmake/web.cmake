# The data set in web form, build/web/data: featherly-webdata takes the program directory's
# data files once every other step has made them (the guide's step rewrites the pages of
# book 1 in page.dat), turns the bitmaps into PNG files of the same pixels
# and the song sketches into Ogg Opus, and writes the manifest (tools/webdata/webdata.h). It
# redoes only the files whose sources are newer than what it made.
set(FEATHERLY_WEB_STAMP ${CMAKE_BINARY_DIR}/web.stamp)
add_custom_command(
  OUTPUT ${FEATHERLY_WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:featherly-webdata> ${FEATHERLY_PROGRAM_DIR} ${FEATHERLY_WEB_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_WEB_STAMP}
  DEPENDS featherly-webdata ${DATAC_STAMP} ${FEATHERLY_MAP_STAMP} ${FEATHERLY_PAINT_STAMP}
          ${FEATHERLY_SONG_STAMP} ${FEATHERLY_GUIDE_STAMP}
  COMMENT "Making the data set in web form"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_WEB_STAMP})
