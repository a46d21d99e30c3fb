# featherly_module(TARGET OUTPUT_NAME SOURCES ... LIBS ...)
# A part of a program loaded at run time on first use, so that start-up never loads the
# libraries only it needs. Every module lies in lib/featherly of the build tree (the programs'
# ../lib/featherly, the tests' and benchmarks' folders included; /usr/lib/featherly when
# installed) and exports its one entry alone.
function(featherly_module target output)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${M_SOURCES})
  set_target_properties(${target} PROPERTIES
                        OUTPUT_NAME ${output} PREFIX ""
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/featherly
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  # The static libraries a module takes in stay private to it.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  # Every symbol resolved when the module is linked, not when a user first needs it; a
  # sanitizer's runtime may lie in the program that loads the module instead.
  if(NOT FEATHERLY_SANITIZE AND NOT FEATHERLY_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
