# Debian's JUCE modules, compiled once into one static library. Users get JUCE's include
# paths and definitions through tonewell_juce without compiling any module again.
find_package(JUCE REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JUCE_SYSTEM REQUIRED IMPORTED_TARGET
  alsa freetype2 fontconfig libpng libjpeg flac vorbis vorbisfile vorbisenc ogg zlib jack)

set(TONEWELL_JUCE_MODULES
  juce_core juce_events juce_data_structures juce_audio_basics juce_audio_formats
  juce_audio_devices juce_audio_processors juce_audio_utils juce_graphics juce_gui_basics)

set(TONEWELL_JUCE_DEFINITIONS
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_USE_CURL=0
  JUCE_WEB_BROWSER=0
  JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
  JUCE_PLUGINHOST_VST3=0
  JUCE_PLUGINHOST_LADSPA=0
  JUCE_PLUGINHOST_LV2=0
  JUCE_ALSA=1
  JUCE_JACK=1
  JUCE_JACK_CLIENT_NAME="Tonewell"
  JUCE_USE_FLAC=1
  JUCE_USE_OGGVORBIS=1
  JUCE_USE_MP3AUDIOFORMAT=1
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_INCLUDE_FLAC_CODE=0
  JUCE_INCLUDE_OGGVORBIS_CODE=0
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_MODAL_LOOPS_PERMITTED=1)

add_library(tonewell_juce STATIC)
foreach(module ${TONEWELL_JUCE_MODULES})
  target_link_libraries(tonewell_juce PRIVATE juce::${module})
endforeach()
target_compile_definitions(tonewell_juce PUBLIC ${TONEWELL_JUCE_DEFINITIONS})
foreach(module ${TONEWELL_JUCE_MODULES})
  target_compile_definitions(tonewell_juce PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_include_directories(tonewell_juce SYSTEM PUBLIC ${JUCE_MODULES_DIR})
target_compile_options(tonewell_juce PRIVATE -w)
# JUCE's GIF reader copies two bytes from before its block buffer as it reads the first
# block (bytes it then skips); the sanitized tree's bounds check would stop every GIF read.
if(TONEWELL_SANITIZE)
  set_source_files_properties(${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp TARGET_DIRECTORY tonewell_juce
    PROPERTIES COMPILE_OPTIONS -fno-sanitize=bounds)
endif()
target_link_libraries(tonewell_juce PUBLIC PkgConfig::JUCE_SYSTEM dl pthread rt)

# The modules the studio's engine and its tests read in nearly every file, precompiled once
# for them (tonewell_library's and tonewell_tests' PRECOMPILE); the tests' folder reads it too.
set(TONEWELL_JUCE_STUDIO_HEADERS <juce_audio_processors/juce_audio_processors.h>
  <juce_audio_formats/juce_audio_formats.h> <juce_audio_devices/juce_audio_devices.h>
  CACHE INTERNAL "JUCE's headers the studio precompiles")
