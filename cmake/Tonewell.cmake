# Helpers that let each subsystem own a folder: sources are collected from the folders a
# library names, so adding a file never needs an edit here.

set(TONEWELL_SRC ${PROJECT_SOURCE_DIR}/src)
set(TONEWELL_TESTS ${PROJECT_SOURCE_DIR}/tests)
# Off in a build that reads another build's painted art (TONEWELL_GENERATED_RESOURCES).
option(TONEWELL_PAINT_ART "Paint the artwork and write the layouts at build time" ON)

function(tonewell_collect out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.hpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Drops the files under the given folders (relative to root) from a list of sources.
function(tonewell_exclude var root)
  foreach(d ${ARGN})
    list(FILTER ${var} EXCLUDE REGEX "^${root}/${d}/")
  endforeach()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# tonewell_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...] [WHOLE_ARCHIVE])
# DIRS are relative to src/; EXCLUDE names folders inside them that this library leaves
# out (the parts a build without the file layer cannot compile). A WHOLE_ARCHIVE library keeps every object file when linked, for code that
# registers itself from static initialisers (the model factory).
function(tonewell_library name)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_SRC}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  tonewell_exclude(sources ${TONEWELL_SRC} ${ARG_EXCLUDE})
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

# tonewell_tests(NAME DIRS dir... [EXCLUDE dir...] DEPS target... [SERIAL]): one GoogleTest
# executable per library. DIRS and EXCLUDE are relative to tests/. Every test executable
# counts allocations through the shared support code, so real-time paths can be proved
# allocation-free. SERIAL tests run while ctest runs nothing else (tests that keep time with
# real servers).
function(tonewell_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_TESTS}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  tonewell_exclude(sources ${TONEWELL_TESTS} ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} $<TARGET_OBJECTS:tonewell_test_support>)
  target_include_directories(${name} PRIVATE ${TONEWELL_TESTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tonewell_test_support_headers GTest::gtest GTest::gtest_main pthread)
  set(serial)
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} ${serial})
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
