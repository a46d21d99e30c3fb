# The web app's browser test: scripts/web.sh builds the app from this build tree's engine and
# web data set, then drives it in Debian's Chromium (tests/e2e.mjs) and imports its export
# with this tree's featherly-query. The npm packages come from the lock file
# (./scripts/web.sh --install, which scripts/test.sh runs).
if(NOT FEATHERLY_WEB)
  return()
endif()
add_test(NAME web_app_e2e COMMAND ${PROJECT_SOURCE_DIR}/scripts/web.sh --test)
set_tests_properties(web_app_e2e PROPERTIES
  LABELS web TIMEOUT 600
  ENVIRONMENT "FEATHERLY_BUILD_DIR=${CMAKE_BINARY_DIR};FEATHERLY_WEB_OUT=${CMAKE_BINARY_DIR}/web/app/dist")
