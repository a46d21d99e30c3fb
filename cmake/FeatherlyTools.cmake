# featherly_tool(NAME [PROGRAM name] [IN_PROGRAM_DIR] DEPENDS libs... PROGRAM_LIBS libs...
#                TEST_LIBS libs...)
# The tools/ counterpart of featherly_folder: the folder's *.cpp files (tests, benchmarks and
# main.cpp aside) make the library fl_NAME, main.cpp the program PROGRAM (in the build's
# tools directory, or in the program directory with IN_PROGRAM_DIR), and every *_test.cpp a
# GoogleTest that knows the source tree as FEATHERLY_SOURCE_DIR; adding a source or a test
# needs no edit here.
function(featherly_tool name)
  cmake_parse_arguments(T "IN_PROGRAM_DIR" "PROGRAM" "DEPENDS;PROGRAM_LIBS;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_bench|_fuzz|/main)\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(fl_${name} STATIC ${sources} ${headers})
  target_include_directories(fl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(fl_${name} PUBLIC fl_core ${T_DEPENDS})

  if(T_PROGRAM AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${T_PROGRAM} main.cpp)
    target_link_libraries(${T_PROGRAM} PRIVATE fl_${name} ${T_PROGRAM_LIBS})
    if(NOT T_IN_PROGRAM_DIR)
      # A build tool, not part of the shipped program directory.
      set_target_properties(${T_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                    ${CMAKE_BINARY_DIR}/tools)
    endif()
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    if(base STREQUAL "${name}_test")
      set(test ${base})
    else()
      set(test ${name}_${base})
    endif()
    featherly_gtest(${test} SOURCES ${t} LIBS fl_${name} ${T_TEST_LIBS})
    target_compile_definitions(${test} PRIVATE FEATHERLY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
