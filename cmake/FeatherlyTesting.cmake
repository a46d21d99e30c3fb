# featherly_gtest(NAME SOURCES... LIBS ...): a GoogleTest executable registered with CTest.
# featherly_qtest(NAME SOURCES... LIBS ...): a QtTest executable run offscreen.
# Tests that read the shipped data set get FEATHERLY_PROGRAM_DIR in their environment. Every
# test gets a home of its own for the user's files (XDG_DATA_HOME, XDG_CONFIG_HOME under
# build/test-home/NAME), so that no test reads or writes the sightings log or settings of the
# person running it.
function(featherly_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "FEATHERLY_PROGRAM_DIR=${FEATHERLY_PROGRAM_DIR};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config"
    LABELS unit)
endfunction()

function(featherly_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} fl_testsupport Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FEATHERLY_PROGRAM_DIR=${FEATHERLY_PROGRAM_DIR};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config"
    LABELS gui)
endfunction()

# featherly_benchmark(NAME SOURCES... LIBS ...): built when Google Benchmark is present; not a test.
function(featherly_benchmark name)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${T_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# featherly_folder(NAME DEPENDS model-libs... UI_DEPENDS ui-libs...)
# Builds the folder's plain C++ model library fl_NAME from its *.cpp files and its widgets
# library fl_NAME_ui from ui/*.cpp. Every *_test.cpp becomes a GoogleTest, every
# ui/*_qtest.cpp a QtTest and every *_bench.cpp a benchmark, each linking the folder's
# libraries, so adding a source or a test needs no edit here. main.cpp is left to the caller.
function(featherly_folder name)
  cmake_parse_arguments(F "" "" "DEPENDS;UI_DEPENDS;TEST_LIBS" ${ARGN})
  file(GLOB model_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER model_sources EXCLUDE REGEX "(_test|_bench|_fuzz|/main)\\.cpp$")
  if(model_sources)
    add_library(fl_${name} STATIC ${model_sources})
  else()
    add_library(fl_${name} INTERFACE)
  endif()
  if(model_sources)
    target_link_libraries(fl_${name} PUBLIC fl_core ${F_DEPENDS})
  else()
    target_link_libraries(fl_${name} INTERFACE fl_core ${F_DEPENDS})
  endif()

  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  list(FILTER ui_sources EXCLUDE REGEX "(_qtest|_test|/main)\\.cpp$")
  if(ui_sources)
    file(GLOB ui_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    add_library(fl_${name}_ui STATIC ${ui_sources} ${ui_headers})
    set_target_properties(fl_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(fl_${name}_ui PUBLIC fl_${name} fl_core_ui ${F_UI_DEPENDS} Qt6::Widgets)
  else()
    add_library(fl_${name}_ui INTERFACE)
    target_link_libraries(fl_${name}_ui INTERFACE fl_${name} fl_core_ui ${F_UI_DEPENDS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    featherly_gtest(${name}_${base} SOURCES ${t} LIBS fl_${name} ${F_TEST_LIBS})
  endforeach()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(b ${benches})
    get_filename_component(base ${b} NAME_WE)
    featherly_benchmark(${name}_${base} SOURCES ${b} LIBS fl_${name} ${F_TEST_LIBS})
  endforeach()
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*_qtest.cpp)
  foreach(t ${qtests})
    get_filename_component(base ${t} NAME_WE)
    featherly_qtest(${name}_${base} SOURCES ${t} LIBS fl_${name}_ui ${F_TEST_LIBS})
    set_target_properties(${name}_${base} PROPERTIES AUTOMOC ON)
  endforeach()
endfunction()
