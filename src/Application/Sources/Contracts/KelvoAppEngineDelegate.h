#pragma once
// What the application engine tells the main screen. Every call arrives on the main
// thread; the engine does not own its delegate, which must outlive the engine's use of it.

#include <string>

class KelvoAppEngineDelegate {
public:
    virtual ~KelvoAppEngineDelegate() = default;

    virtual void KelvoAudioRouteChanged() = 0;
    virtual void KelvoTiltChanged(float tilt) = 0;
    virtual void buffersizeChangeDetected() = 0;
    virtual void onAppEngineUpdatedBpm() = 0;
    virtual void onInterAppAudioConnectionChanged() = 0;
    virtual void updateGUIForCNFXBypass() = 0;
    virtual void onMidiGuiLearnStarted() = 0;
    virtual void onMidiGuiLearnSuccess() = 0;
    virtual void onMidiGuiSectionParameterChanged(int section, int parameter) = 0;
    virtual void onMidiGuiSectionParameterAutomated(int section, int parameter) = 0;
    virtual void onMidiProgramChange(int program) = 0;
    virtual void onMidiGuiSettingParameter(int setting, float value) = 0;
    // The display title of a model's product code (screens show it; the engine asks it
    // when it names a model for the player).
    virtual std::string getTitleForProductCode(const std::string& productCode) = 0;
    // A current-preset text that could not be loaded; the rig is left as it was.
    virtual void loadPresetFailedWithError(const std::string& error) = 0;
};
