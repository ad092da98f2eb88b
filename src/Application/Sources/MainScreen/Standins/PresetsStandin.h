/*
 * Records the preset steps and program changes it receives and switches no preset itself.
 */
#pragma once
// Stand-in for the presets panel.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class PresetsStandin final : public PanelStandin {
public:
    explicit PresetsStandin(bool tablet) : PanelStandin(tablet ? "iPad_Presets" : "Presets") {}
    std::string className() const override { return "PresetsStandin"; }

    void onMidiNextPreset() { record("onMidiNextPreset"); }
    void onMidiPreviousPreset() { record("onMidiPreviousPreset"); }
    // Program 5 is recorded as "onMidiProgramChange 5", so a test must ask for the number too.
    void onMidiProgramChange(int program) { record("onMidiProgramChange " + std::to_string(program)); }
};
