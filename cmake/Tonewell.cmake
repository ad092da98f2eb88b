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

# tonewell_tests(NAME DIRS dir... [EXCLUDE dir...] DEPS target... [SERIAL] [THREADED file...]):
# one GoogleTest executable per library. DIRS and EXCLUDE are relative to tests/. Every test
# executable counts allocations through the shared support code, so real-time paths can be
# proved allocation-free. SERIAL tests run while ctest runs nothing else (tests that keep
# time with real servers). THREADED files (relative to tests/) hold the tests of code that
# threads share: they go into a second executable, NAME with _thread_tests for _tests,
# whose tests carry the label tsan as well, and which gets whatever NAME is given later
# (tonewell_complete_thread_tests). A TONEWELL_TSAN tree builds only these executables.
function(tonewell_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "DIRS;DEPS;EXCLUDE;THREADED" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_TESTS}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  tonewell_exclude(sources ${TONEWELL_TESTS} ${ARG_EXCLUDE})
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
  list(REMOVE_ITEM sources ${threaded})
  tonewell_test_executable(${name} "${sources}" "${ARG_DEPS}" "${name}" ${serial})
  set_property(TARGET ${name} PROPERTY TONEWELL_FOLDER_SOURCES ${sources})
  if(threaded)
    # The folders' headers come along: the threaded tests share their fixtures.
    list(FILTER sources INCLUDE REGEX "\\.(h|hpp)$")
    string(REGEX REPLACE "_tests$" "_thread_tests" threads ${name})
    tonewell_test_executable(${threads} "${threaded};${sources}" "${ARG_DEPS}" "${name};tsan" ${serial})
    set_property(TARGET ${threads} PROPERTY TONEWELL_THREAD_TESTS_OF ${name})
    set_property(GLOBAL APPEND PROPERTY TONEWELL_THREAD_TESTS ${threads})
  endif()
endfunction()

# Gives each thread-test executable what its library's test executable was given after
# tonewell_tests (sources from other folders, definitions, libraries, dependencies), so
# both build alike. Called once, when every folder has been read.
function(tonewell_complete_thread_tests)
  get_property(all GLOBAL PROPERTY TONEWELL_THREAD_TESTS)
  foreach(threads ${all})
    get_target_property(tests ${threads} TONEWELL_THREAD_TESTS_OF)
    get_target_property(own ${tests} TONEWELL_FOLDER_SOURCES)
    get_target_property(sources ${tests} SOURCES)
    list(REMOVE_ITEM sources ${own} "$<TARGET_OBJECTS:tonewell_test_support>")
    if(sources)
      target_sources(${threads} PRIVATE ${sources})
    endif()
    get_target_property(definitions ${tests} COMPILE_DEFINITIONS)
    if(definitions)
      target_compile_definitions(${threads} PRIVATE ${definitions})
    endif()
    get_target_property(libraries ${tests} LINK_LIBRARIES)
    get_target_property(linked ${threads} LINK_LIBRARIES)
    list(REMOVE_ITEM libraries ${linked})
    if(libraries)
      target_link_libraries(${threads} PRIVATE ${libraries})
    endif()
    get_target_property(dependencies ${tests} MANUALLY_ADDED_DEPENDENCIES)
    if(dependencies)
      add_dependencies(${threads} ${dependencies})
    endif()
  endforeach()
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
