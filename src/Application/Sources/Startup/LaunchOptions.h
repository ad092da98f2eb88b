#pragma once
// The program's command line. Parse never exits: it returns the options or one line
// saying what is wrong, and the program decides what to do with it.

#include "Application/Sources/Startup/InterfaceOptions.h"

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    struct SetParameter {
        int section = 0;
        int parameter = 0;
        float position = 0.0f;
    };

    bool help = false;
    bool offline = false;
    std::string inputPath, outputPath; // offline
    std::string device;                // "alsa", "jack" or empty (JACK when a server runs, else ALSA)
    int bufferFrames = 0;              // 128 or 256; 0 = the setting decides
    std::string presetPath;
    std::vector<SetParameter> parameters;
    std::string edition; // empty = the default edition
    std::string idiom;   // "pad", "phone", "phone35" or empty (the setting decides)
    double tailSeconds = 0.0;
    std::string songPath;     // a song to play along with
    bool metronome = false;   // the click from the start
    std::string projectName;  // the studio project to open; empty = the last one (live) or none (offline)
    std::string mixdownPath;  // the open project mixed down into this WAV file, then exit
    bool antiAliasing = true; // false: the waveshapers on the lower-quality devices' path, for less CPU
    InterfaceOptions ui;

    // The options, or the error line (without the program name).
    static LaunchOptions Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string Usage();
};
