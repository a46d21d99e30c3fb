# cmake -DVERSION=X -DDESKTOP_DIR=D -P version_check.cmake: the project's version is the one
# version of Featherly; the changelog's newest entry and the AppStream metadata's newest release
# must name it, or the package and the software centre would tell another.
file(STRINGS ${DESKTOP_DIR}/changelog first LIMIT_COUNT 1)
string(REGEX MATCH "^featherly \\(([^)]+)\\)" _ "${first}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "changelog: the newest entry is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
file(READ ${DESKTOP_DIR}/org.featherly.Featherly.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "org.featherly.Featherly.metainfo.xml: the newest release is "
                      "'${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
