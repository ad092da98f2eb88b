#pragma once
// Stand-in for the drum machine: an empty drum song. It owns the real-time engine the
// drums bridges play, follows the tempo, and keeps the drums document of the last preset
// so a preset saved afterwards carries it back.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "MTK/Nxux/NXXmlNode.h"

#include <string>

class DrumMachine {
public:
    DrumMachineEngine* drumMachineEngine() { return &engine_; }
    void setBpm(float bpm) { bpm_ = bpm; }
    float bpm() const { return bpm_; }
    std::string saveAsXml() const { return document_; }
    void loadFromXml(const NXXmlNode* tree, std::string text)
    {
        document_ = tree ? std::move(text) : std::string();
    }

private:
    DrumMachineEngine engine_;
    float bpm_ = 0.0f;
    std::string document_;
};
