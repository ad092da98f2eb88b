#pragma once
// What the audio device needs to know from the settings or the command line. The owner
// fills it (from the user defaults, an option, or a test) and hands it to AudioIOBase::Create.

#include <functional>
#include <string>

struct AudioIOConfig {
    enum class Kind {
        Live,    // the sound card, through JUCE's audio devices (ALSA or JACK)
        Offline, // a WAV file in, a WAV file out, block by block
        Null,    // nothing attached: blocks are driven by hand (tests)
    };
    Kind kind = Kind::Live;

    // Linux has no route notion: these names stand for the route while a device is open.
    std::string inputRoute = "USBAudio";
    std::string outputRoute = "Headphones";

    // Buffer asked for when the device first opens; the owner sets its own afterwards.
    int bufferFrames = 1024;

    // One-line notices for the user (on the message thread): a lost server, audio silenced.
    // Empty writes them to stderr as "tonewell: <notice>".
    std::function<void(const std::string&)> notice;

    struct Live {
        // "JACK", "ALSA", or empty for JACK when a server is running, else ALSA.
        std::string deviceType;
        // Device names as the type lists them; empty picks the type's default device.
        std::string inputDevice;
        std::string outputDevice;
    } live;

    struct Offline {
        std::string inputPath;  // mono or stereo WAV (any format the file reader knows)
        std::string outputPath; // stereo WAV
        int bitsPerSample = 32; // 32 (float), 24 or 16
        double tailSeconds = 0.0;
        // A file at another rate than 44,100 Hz: converted when true, refused when false.
        bool convertSampleRate = true;
        // Paced to real time (a block per block duration) instead of as fast as possible.
        bool realTime = false;
        // Called on the message thread when the run ends: true when the output is complete.
        std::function<void(bool)> onFinished;
    } offline;

    struct Null {
        int deviceRate = 44100;
        // Buffer the pretend hardware grants; 0 grants whatever is asked.
        int grantedBufferFrames = 0;
        int inputChannels = 2;
    } null;
};
