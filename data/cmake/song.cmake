# The song sketches: featherly-song turns each row of media/songs.tsv into SOUND.wav in the
# program directory, only the rows changed since it last ran. (The data compiler reads the
# sound codes of the same rows into DemoPic.dat.)
featherly_source_copies(FEATHERLY_SONG_SOURCES media/songs.tsv)
set(FEATHERLY_SONG_STAMP ${CMAKE_BINARY_DIR}/song.stamp)
add_custom_command(
  OUTPUT ${FEATHERLY_SONG_STAMP}
  COMMAND featherly-song --cache ${FEATHERLY_DATA_CACHE} ${CMAKE_CURRENT_SOURCE_DIR}
          ${FEATHERLY_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FEATHERLY_SONG_STAMP}
  DEPENDS featherly-song ${FEATHERLY_SONG_SOURCES} ${FEATHERLY_CATALOGUE_SOURCES}
  COMMENT "Synthesising the song sketches"
  VERBATIM)
list(APPEND FEATHERLY_DATA_STAMPS ${FEATHERLY_SONG_STAMP})
