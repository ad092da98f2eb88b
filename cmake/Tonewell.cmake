# Helpers that let each subsystem own a folder: sources are collected from the folders a
# library names, so adding a file never needs an edit here.

set(TONEWELL_SRC ${PROJECT_SOURCE_DIR}/src)
set(TONEWELL_TESTS ${PROJECT_SOURCE_DIR}/tests)

function(tonewell_collect out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.hpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tonewell_library(NAME DIRS dir... [DEPS target...] [WHOLE_ARCHIVE])
# DIRS are relative to src/. A WHOLE_ARCHIVE library keeps every object file when linked,
# for code that registers itself from static initialisers (the model factory).
function(tonewell_library name)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DIRS;DEPS" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_SRC}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  list(FILTER sources INCLUDE REGEX "\\.(c|cpp)$")
  if(NOT sources)
    # Nothing compiled yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TONEWELL_SRC})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name}_objects STATIC ${sources})
  target_include_directories(${name}_objects PUBLIC ${TONEWELL_SRC})
  target_link_libraries(${name}_objects PUBLIC ${ARG_DEPS})
  if(ARG_WHOLE_ARCHIVE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
  else()
    add_library(${name} ALIAS ${name}_objects)
  endif()
endfunction()

# tonewell_tests(NAME DIRS dir... DEPS target... [SERIAL] [THREADED file...]): one GoogleTest
# executable per library. DIRS are relative to tests/. Every test executable counts
# allocations through the shared support code, so real-time paths can be proved
# allocation-free. SERIAL tests run while ctest runs nothing else (tests that keep time with
# real servers). THREADED files (relative to tests/) hold the tests of code that threads
# share: they go into a second executable, NAME with _thread_tests for _tests, whose tests
# carry the label tsan as well; a TONEWELL_TSAN tree defines only these.
function(tonewell_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "DIRS;DEPS;THREADED" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_TESTS}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  if(NOT sources)
    return()
  endif()
  set(threaded)
  foreach(f ${ARG_THREADED})
    if(NOT ${TONEWELL_TESTS}/${f} IN_LIST sources)
      message(FATAL_ERROR "${name}: the threaded test ${f} is not in its folders")
    endif()
    list(APPEND threaded ${TONEWELL_TESTS}/${f})
  endforeach()
  set(serial)
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  if(NOT TONEWELL_TSAN)
    list(REMOVE_ITEM sources ${threaded})
    tonewell_test_executable(${name} "${sources}" "${ARG_DEPS}" "${name}" ${serial})
  endif()
  if(threaded)
    # The folders' headers come along: the threaded tests share their fixtures.
    list(FILTER sources INCLUDE REGEX "\\.(h|hpp)$")
    string(REGEX REPLACE "_tests$" "_thread_tests" threads ${name})
    tonewell_test_executable(${threads} "${threaded};${sources}" "${ARG_DEPS}" "${name};tsan" ${serial})
    set_property(GLOBAL APPEND PROPERTY TONEWELL_THREAD_TESTS ${threads})
  endif()
endfunction()

# One test executable of the given sources, its tests discovered with the given labels and
# any further test properties.
function(tonewell_test_executable name sources deps labels)
  add_executable(${name} ${sources} $<TARGET_OBJECTS:tonewell_test_support>)
  target_include_directories(${name} PRIVATE ${TONEWELL_TESTS})
  target_link_libraries(${name} PRIVATE ${deps} tonewell_test_support_headers GTest::gtest GTest::gtest_main pthread)
  set(properties)
  if(ARGN)
    set(properties PROPERTIES ${ARGN})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_tests ${properties})
  # The discovery script would split a list of labels into separate properties, so the
  # labels are set on the discovered tests by a script of their own, read after it.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${script} "if(${name}_tests)\n  set_tests_properties(\${${name}_tests} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tonewell_bench(NAME DIRS dir... DEPS target...): one Google Benchmark program.
function(tonewell_bench name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${PROJECT_SOURCE_DIR}/bench/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  if(NOT sources)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main pthread)
endfunction()
