# From the desktop build: the web engine compiled by emscripten in build/wasm (the same
# configuration as the wasm preset), and the test that it answers as featherly-query does.
# The sanitizer and fuzz builds leave it to the normal build.
set(FEATHERLY_WEB_DEFAULT ON)
if(FEATHERLY_SANITIZE OR FEATHERLY_FUZZ)
  set(FEATHERLY_WEB_DEFAULT OFF)
endif()
option(FEATHERLY_WEB "Build the web engine (needs Debian's emscripten) and test its parity"
       ${FEATHERLY_WEB_DEFAULT})
if(NOT FEATHERLY_WEB)
  return()
endif()

set(FEATHERLY_EMSCRIPTEN_TOOLCHAIN
    /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake CACHE FILEPATH
    "emscripten's CMake toolchain file")
if(NOT EXISTS ${FEATHERLY_EMSCRIPTEN_TOOLCHAIN})
  message(FATAL_ERROR "emscripten is missing (${FEATHERLY_EMSCRIPTEN_TOOLCHAIN}): install it "
                      "with ./scripts/setup-debian.sh, or configure with -DFEATHERLY_WEB=OFF")
endif()
find_program(FEATHERLY_NODE node REQUIRED)

# The engine's build runs its own Ninja; it takes as many jobs as this build was told to use.
set(FEATHERLY_WASM_JOBS "$ENV{FEATHERLY_JOBS}" CACHE STRING "Parallel jobs of the wasm build")
if(NOT FEATHERLY_WASM_JOBS)
  cmake_host_system_information(RESULT FEATHERLY_WASM_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(FEATHERLY_WASM_DIR ${CMAKE_BINARY_DIR}/wasm)
set(FEATHERLY_ENGINE_DIR ${FEATHERLY_WASM_DIR}/web/engine)
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH. The host's
# compiler flags (a package build's dpkg-buildflags: stack protector, relro) are not for
# WebAssembly, whose runtime has no stack guard, so the engine's build starts without them.
set(emenv ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs --unset=CFLAGS --unset=CXXFLAGS
          --unset=CPPFLAGS --unset=LDFLAGS)
add_custom_target(featherly_engine ALL
  COMMAND ${emenv} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${FEATHERLY_WASM_DIR} -G Ninja
          --toolchain ${FEATHERLY_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
          -DFEATHERLY_WERROR=${FEATHERLY_WERROR}
  COMMAND ${emenv} ${CMAKE_COMMAND} --build ${FEATHERLY_WASM_DIR} -j ${FEATHERLY_WASM_JOBS}
  BYPRODUCTS ${FEATHERLY_ENGINE_DIR}/featherly-engine.js ${FEATHERLY_ENGINE_DIR}/featherly-engine.wasm
  COMMENT "Building the web engine (WebAssembly)"
  USES_TERMINAL
  VERBATIM)

add_test(NAME web_engine_parity
         COMMAND ${FEATHERLY_NODE} ${CMAKE_CURRENT_LIST_DIR}/node/parity_test.cjs
                 --engine ${FEATHERLY_ENGINE_DIR} --data ${FEATHERLY_WEB_DATA_DIR}
                 --query $<TARGET_FILE:featherly-query>)
set_tests_properties(web_engine_parity PROPERTIES LABELS unit)

# The same calls natively, the reference of the engine's speed rows in scripts/bench.sh.
featherly_benchmark(web_engine_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_bench.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/session.cpp LIBS fl_query)

# The calls featherly-query has no --json twin for, through the binding as the app makes them.
add_test(NAME web_engine_calls
         COMMAND ${FEATHERLY_NODE} ${CMAKE_CURRENT_LIST_DIR}/node/calls_test.cjs
                 --engine ${FEATHERLY_ENGINE_DIR} --data ${FEATHERLY_WEB_DATA_DIR})
set_tests_properties(web_engine_calls PROPERTIES LABELS unit)
