# TONEWELL_SANITIZE: every target, JUCE included, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour stops the program at once, and a float
# converted to an integer it cannot hold counts as undefined behaviour too, since such a
# cast turns an out-of-range control into garbage rather than into an error.
# The test script runs the whole suite in a tree built this way; LeakSanitizer reads its
# suppressions from scripts/lsan-suppressions.txt there.
# GCC's "may be used uninitialized" depends on how far it optimises: at -O1 with a
# sanitizer's instrumentation it reports standard containers inside a std::variant that are
# always constructed. The -O2 build keeps the warning.
set(TONEWELL_SANITIZER_WARNINGS -Wno-maybe-uninitialized)
if(TONEWELL_SANITIZE)
  # -O1 with line tables only: the stack traces stay exact and the tree, which holds the
  # whole program, JUCE included, builds in less time than at -O2.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1")
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow ${TONEWELL_SANITIZER_WARNINGS})
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # A position-independent program carries a run-time relocation for every pointer in the
  # sanitizers' descriptions of its globals and checks: a quarter of each test program.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()

# TONEWELL_TSAN: every target, JUCE included, under ThreadSanitizer, for the executables of
# threaded tests (tonewell_tests' THREADED files, label tsan). scripts/test builds only
# their target, tonewell_thread_tests, so only what they link is compiled: JUCE among it
# as soon as one of them links a library that uses JUCE.
if(TONEWELL_TSAN)
  if(TONEWELL_SANITIZE)
    message(FATAL_ERROR "TONEWELL_TSAN and TONEWELL_SANITIZE exclude each other")
  endif()
  # Line tables are all a report's stacks need.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1")
  add_compile_options(-fsanitize=thread ${TONEWELL_SANITIZER_WARNINGS})
  add_link_options(-fsanitize=thread)
endif()
