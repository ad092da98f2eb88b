# The warnings our own code compiles with, as errors unless TONEWELL_WERROR is turned off.
# They go to every target defined in the project's folders except the JUCE libraries (JUCE is
# compiled with -w and its headers are system headers), so a new library, test or tool gets
# them without an edit here. Generated tables are excepted file by file where they warn.
option(TONEWELL_WERROR "Treat warnings in our own code as errors" ON)
set(TONEWELL_WARNINGS -Wconversion -Wsign-conversion -Wshadow)
set(TONEWELL_WARNINGS_EXCEPT tonewell_juce tonewell_fuzz_juce)

function(tonewell_targets_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tonewell_targets_under(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Our own compiled targets: every target under the project's folders but JUCE's libraries,
# interface libraries and utilities.
function(tonewell_own_compiled_targets out)
  tonewell_targets_under(${PROJECT_SOURCE_DIR} targets)
  set(own)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target IN_LIST TONEWELL_WARNINGS_EXCEPT OR type STREQUAL "INTERFACE_LIBRARY"
        OR type STREQUAL "UTILITY")
      continue()
    endif()
    list(APPEND own ${target})
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level list, when every target exists.
function(tonewell_apply_warnings)
  tonewell_own_compiled_targets(targets)
  foreach(target ${targets})
    target_compile_options(${target} PRIVATE ${TONEWELL_WARNINGS})
    if(TONEWELL_WERROR)
      set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
    endif()
  endforeach()
endfunction()

# The main-thread checks (TONEWELL_THREAD_CHECKS) go to every target of ours, as the warnings
# do; JUCE never reads them, so a tree with them on shares JUCE's compiled objects.
function(tonewell_apply_thread_checks)
  tonewell_own_compiled_targets(targets)
  foreach(target ${targets})
    if(TONEWELL_THREAD_CHECKS)
      target_compile_definitions(${target} PRIVATE TONEWELL_THREAD_CHECKS=1)
    else()
      target_compile_definitions(${target} PRIVATE $<$<CONFIG:Debug>:TONEWELL_THREAD_CHECKS=1>)
    endif()
  endforeach()
endfunction()
