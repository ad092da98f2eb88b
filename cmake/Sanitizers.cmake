# TONEWELL_SANITIZE: every target, JUCE included, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour stops the program at once, and a float
# converted to an integer it cannot hold counts as undefined behaviour too, since such a
# cast turns an out-of-range control into garbage rather than into an error.
# The test script runs the whole suite in a tree built this way; LeakSanitizer reads its
# suppressions from scripts/lsan-suppressions.txt there.
if(TONEWELL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
