#pragma once
// Stand-in for a rig slot unit: a plain plate of the unit's size at its place, naming its
// section. Applying the defaults loads the edition's model for its section into the engine;
// the other operations the main screen calls are recorded.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <set>
#include <string>

class MainViewController;

class RigUnitStandin final : public Platform::UI::ViewController, public StandinCalls {
public:
    // The unit's frame in the page strip (phone) or the rig view (tablet); `defaultModel` is
    // the edition's model for the section.
    RigUnitStandin(int section, Platform::UI::Rect frame, int defaultModel)
        : section_(section), frame_(frame), defaultModel_(defaultModel)
    {
    }
    std::string className() const override { return "RigUnitStandin"; }
    void loadView() override;

    int section() const { return section_; }
    void setMainViewController(MainViewController*) { record("setMainViewController"); }
    void setActivityIndicator(std::shared_ptr<Platform::UI::ActivityIndicator>) { record("setActivityIndicator"); }
    void selectDefaultStompAmp();
    void engineStompAmpToControl() { record("engineStompAmpToControl"); }
    // Loads the panel and shows the engine's values.
    void engineValuesToControls()
    {
        record("engineValuesToControls");
        panelLoaded = true;
    }
    void tiltChanged(float tilt) { record("tiltChanged " + std::to_string(tilt)); }
    void onMidiGuiParameterChanged(int parameter) { record("onMidiGuiParameterChanged " + std::to_string(parameter)); }
    void onMidiGuiParameterAutomated(int parameter)
    {
        record("onMidiGuiParameterAutomated " + std::to_string(parameter));
    }
    // The frame sets the panel's knobs use.
    std::set<std::string> knobsFilmSampleNamesSet() const { return filmSamples; }

    // What a test makes the unit report.
    bool panelLoaded = false;
    std::set<std::string> filmSamples;

private:
    int section_;
    Platform::UI::Rect frame_;
    int defaultModel_;
};
