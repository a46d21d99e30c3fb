# The song sketches: featherly-song turns each row of media/songs.tsv into SOUND.wav in the
# program directory. It runs after the data compiler, whose DemoPic.dat names the same files.
set(FEATHERLY_SONG_STAMP ${CMAKE_BINARY_DIR}/song.stamp)
add_custom_command(
  OUTPUT ${FEATHERLY_SONG_STAMP}
  COMMAND featherly-song ${CMAKE_CURRENT_SOURCE_DIR} ${FEATHERLY_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_SONG_STAMP}
  DEPENDS featherly-song ${DATAC_STAMP} ${CMAKE_CURRENT_SOURCE_DIR}/media/songs.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/species.csv
  COMMENT "Synthesising the song sketches"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_SONG_STAMP})
