#pragma once
// Builds a rig in a private application engine (in-memory settings, no audio device) and
// returns it as the engine's own current-preset XML, the format `tonewell --preset` reads.
// The engine does the work a player's hands would: it selects the amp and the stomps
// (each with its factory defaults), switches the placed stomps on and turns the controls,
// addressed as the command line's --set addresses them.

#include <memory>
#include <string>
#include <vector>

struct RigSetting {
    int section = 0;       // 1 to 4 stomp slots, 5 amp
    int row = 0;           // the amp's bypass, cabinet and microphone are 11, 12 and 13
    float position = 0.0f; // 0 to 1; the cabinet and microphone take their index
};

struct RigDescription {
    std::string amp;                 // product code
    std::vector<std::string> stomps; // product codes for the slots 1, 2, ... (at most 4)
    std::vector<RigSetting> settings;
};

class RigBuilder {
public:
    RigBuilder();
    ~RigBuilder();
    RigBuilder(const RigBuilder&) = delete;
    RigBuilder& operator=(const RigBuilder&) = delete;

    // The rig's preset file, or an empty text and one line in `error` (an unknown product code,
    // more than four stomps, a control the rig does not have).
    std::string PresetXml(const RigDescription& rig, std::string& error);

    // "SECTION:ROW=POSITION", as --set takes it.
    static bool ParseSetting(const std::string& text, RigSetting& setting);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};
