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

# ccache caches a compile that reads a precompiled header only when told that the header's
# macros and time stamps may be taken as they are: the header is rebuilt whenever its inputs
# change, and no file of a target that precompiles reads __TIME__ or __DATE__.
function(tonewell_cache_precompiled target)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()

# tonewell_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...] [PRECOMPILE header...]
#                  [WHOLE_ARCHIVE])
# DIRS are relative to src/; EXCLUDE names folders inside them that this library leaves
# out (the parts a build without the file layer cannot compile). A WHOLE_ARCHIVE library keeps every object file when linked, for code that
# registers itself from static initialisers (the model factory). PRECOMPILE names headers
# nearly every file of the library reads (JUCE's modules): parsed once, not once a file.
function(tonewell_library name)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DIRS;DEPS;EXCLUDE;PRECOMPILE" ${ARGN})
  set(dirs)
  foreach(d ${ARG_DIRS})
    list(APPEND dirs ${TONEWELL_SRC}/${d})
  endforeach()
  tonewell_collect(sources ${dirs})
  tonewell_exclude(sources ${TONEWELL_SRC} ${ARG_EXCLUDE})
  list(FILTER sources INCLUDE REGEX "\\.(c|cpp)$")
  # What the floors check reads (tonewell_write_floors_description).
  set_property(GLOBAL APPEND PROPERTY TONEWELL_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TONEWELL_LIBRARY_DIRS_${name} ${ARG_DIRS})
  set_property(GLOBAL PROPERTY TONEWELL_LIBRARY_EXCLUDE_${name} ${ARG_EXCLUDE})
  set_property(GLOBAL PROPERTY TONEWELL_LIBRARY_DEPS_${name} ${ARG_DEPS})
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
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name}_objects PRIVATE ${ARG_PRECOMPILE})
    tonewell_cache_precompiled(${name}_objects)
  endif()
  if(ARG_WHOLE_ARCHIVE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
  else()
    add_library(${name} ALIAS ${name}_objects)
  endif()
endfunction()

# tonewell_module(NAME DIR dir SYSTEM target... FOR library DEFINE macro [SOURCES file...]):
# a module of the .cpp files in DIR and SOURCES (relative to src/), linked against SYSTEM and
# none of our libraries, which FOR opens at run time from the path its code reads in the macro
# DEFINE. Everything of it but its entry points stays inside it. On the floors it stands on
# FOR, whose headers it implements.
function(tonewell_module name)
  cmake_parse_arguments(ARG "" "DIR;FOR;DEFINE" "SYSTEM;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${TONEWELL_SRC}/${ARG_DIR}/*.cpp)
  foreach(f ${ARG_SOURCES})
    list(APPEND sources ${TONEWELL_SRC}/${f})
  endforeach()
  add_library(${name} MODULE ${sources})
  target_include_directories(${name} PRIVATE ${TONEWELL_SRC})
  target_link_libraries(${name} PRIVATE ${ARG_SYSTEM})
  target_link_options(${name} PRIVATE -Wl,--as-needed -Wl,-z,defs)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON PREFIX "")
  set_property(GLOBAL APPEND PROPERTY TONEWELL_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TONEWELL_LIBRARY_DIRS_${name} ${ARG_DIR})
  set_property(GLOBAL PROPERTY TONEWELL_LIBRARY_DEPS_${name} ${ARG_FOR})
  target_compile_definitions(${ARG_FOR}_objects PRIVATE ${ARG_DEFINE}="$<TARGET_FILE:${name}>")
  add_dependencies(${ARG_FOR}_objects ${name})
endfunction()

# tonewell_tests(NAME DIRS dir... [EXCLUDE dir...] DEPS target... [SERIAL] [THREADED file...]
#                [PRECOMPILE header...]):
# one GoogleTest executable per library. DIRS and EXCLUDE are relative to tests/. Every test
# executable counts allocations through the shared support code, so real-time paths can be
# proved allocation-free. SERIAL tests run while ctest runs nothing else (tests that keep
# time with real servers). THREADED files (relative to tests/) hold the tests of code that
# threads share: they go into a second executable, NAME with _thread_tests for _tests,
# whose tests carry the label tsan as well, and which gets whatever NAME is given later
# (tonewell_complete_thread_tests). A TONEWELL_TSAN tree builds only these executables.
# PRECOMPILE adds headers to the common ones this executable and its thread tests precompile.
function(tonewell_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "DIRS;DEPS;EXCLUDE;THREADED;PRECOMPILE" ${ARGN})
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
  # Executables with headers of their own precompile them with the common ones; the others
  # share the common precompiled header.
  set(reuse_from tonewell_test_precompiled)
  if(ARG_PRECOMPILE)
    set(reuse_from "")
  endif()
  tonewell_test_executable(${name} "${sources}" "${ARG_DEPS}" "${name}" "${ARG_PRECOMPILE}" "${reuse_from}"
    ${serial})
  set_property(TARGET ${name} PROPERTY TONEWELL_FOLDER_SOURCES ${sources})
  if(threaded)
    # The folders' headers come along: the threaded tests share their fixtures.
    list(FILTER sources INCLUDE REGEX "\\.(h|hpp)$")
    string(REGEX REPLACE "_tests$" "_thread_tests" threads ${name})
    if(ARG_PRECOMPILE)
      set(reuse_from ${name})
    endif()
    tonewell_test_executable(${threads} "${threaded};${sources}" "${ARG_DEPS}" "${name};tsan" "" "${reuse_from}"
      ${serial})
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

# The headers nearly every test file reads, GoogleTest's and the standard library's common
# ones, parsed once into a precompiled header the test executables share
# (tonewell_test_precompiled's), not once a file: a third of a test file's compile time.
set(TONEWELL_TEST_PRECOMPILED <gtest/gtest.h> <algorithm> <cmath> <functional> <map> <memory> <string>
  <vector>)

# What every test executable is compiled with, so that the shared precompiled header fits
# them all: -pthread everywhere (libraries some of them read ask for it, and it defines a
# macro the header must agree on). GCC 12 warns of out-of-bounds copies inside
# std::string's building and concatenation that cannot happen; these warnings are silenced
# in system headers, which a precompiled header's code no longer counts as. The sanitized
# tree checks the tests' bounds as they run.
function(tonewell_precompiled_test_options target)
  target_compile_options(${target} PRIVATE -pthread)
  tonewell_cache_precompiled(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# One test executable of the given sources, its tests discovered with the given labels and
# any further test properties. It precompiles the common headers and the given ones, or,
# when reuse_from names a target, takes that target's precompiled header.
function(tonewell_test_executable name sources deps labels precompile reuse_from)
  add_executable(${name} ${sources} $<TARGET_OBJECTS:tonewell_test_support>)
  target_include_directories(${name} PRIVATE ${TONEWELL_TESTS})
  target_link_libraries(${name} PRIVATE ${deps} tonewell_test_support_headers GTest::gtest GTest::gtest_main pthread)
  if(reuse_from)
    target_precompile_headers(${name} REUSE_FROM ${reuse_from})
  else()
    target_precompile_headers(${name} PRIVATE ${TONEWELL_TEST_PRECOMPILED} ${precompile})
  endif()
  tonewell_precompiled_test_options(${name})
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

# A JSON array of the given strings.
function(tonewell_json_array out)
  set(items)
  foreach(item ${ARGN})
    string(REPLACE "\\" "\\\\" item "${item}")
    string(REPLACE "\"" "\\\"" item "${item}")
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

# Writes the libraries under src/ (their folders and dependencies, as tonewell_library was
# given them) and the tools' and programs' targets (their sources and what they link) to
# tonewell_floors.json in the build tree, which the floors check reads: the build's own
# description, never a second list. Called once, when every target exists.
function(tonewell_write_floors_description)
  set(entries)
  get_property(libraries GLOBAL PROPERTY TONEWELL_LIBRARIES)
  foreach(name ${libraries})
    get_property(dirs GLOBAL PROPERTY TONEWELL_LIBRARY_DIRS_${name})
    get_property(exclude GLOBAL PROPERTY TONEWELL_LIBRARY_EXCLUDE_${name})
    get_property(deps GLOBAL PROPERTY TONEWELL_LIBRARY_DEPS_${name})
    tonewell_json_array(dirs_json ${dirs})
    tonewell_json_array(exclude_json ${exclude})
    tonewell_json_array(deps_json ${deps})
    list(APPEND entries "{\"name\": \"${name}\", \"kind\": \"library\", \"dirs\": ${dirs_json}, \"exclude\": ${exclude_json}, \"deps\": ${deps_json}}")
  endforeach()
  # Only the folders this configuration reads (a DSP-only tree reads neither).
  get_property(read DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(top tools apps)
    if(NOT ${PROJECT_SOURCE_DIR}/${top} IN_LIST read)
      continue()
    endif()
    tonewell_targets_under(${PROJECT_SOURCE_DIR}/${top} targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      get_target_property(deps ${target} LINK_LIBRARIES)
      if(NOT deps)
        set(deps)
      endif()
      set(paths)
      foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
        file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
        list(APPEND paths ${source})
      endforeach()
      file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
      tonewell_json_array(sources_json ${paths})
      tonewell_json_array(deps_json ${deps})
      list(APPEND entries "{\"name\": \"${target}\", \"kind\": \"target\", \"type\": \"${type}\", \"dir\": \"${dir}\", \"sources\": ${sources_json}, \"deps\": ${deps_json}}")
    endforeach()
  endforeach()
  list(JOIN entries ",\n  " body)
  file(WRITE ${PROJECT_BINARY_DIR}/tonewell_floors.json "[\n  ${body}\n]\n")
endfunction()
