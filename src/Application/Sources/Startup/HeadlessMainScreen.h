#pragma once
// The main screen's start-up, without a window: it builds the audio side through the
// application engine, becomes its delegate (every delegate call is written as one line
// to a stream, standard error in the program), applies the monitor state and the
// edition's section defaults, and starts playback 0.5 s later (or at once when asked).
// The studio covers it while a freeze run renders; without a window that is a line too.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Contracts/BounceInterface.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/MainScreen/DelayedPlayback.h"

#include <functional>
#include <iosfwd>
#include <memory>

class HeadlessMainScreen final : public KelvoAppEngineDelegate, public BounceInterface {
public:
    // Runs the start-up at once; `onPlayback` hears whether the delayed play started the device.
    HeadlessMainScreen(KelvoAppEngine& engine, const ProductUI& product, std::ostream& log,
                       std::function<void(bool started)> onPlayback = {});
    ~HeadlessMainScreen() override;

    // Starts the delayed playback now instead: an offline render waits for nothing.
    void startPlaybackNow();

    void applicationDidBecomeActive();
    void applicationWillResignActive();

    // ---- KelvoAppEngineDelegate
    void KelvoAudioRouteChanged() override;
    void KelvoTiltChanged(float tilt) override;
    void buffersizeChangeDetected() override;
    void onAppEngineUpdatedBpm() override;
    void onInterAppAudioConnectionChanged() override;
    void updateGUIForCNFXBypass() override;
    void onMidiGuiLearnStarted() override;
    void onMidiGuiLearnSuccess() override;
    void onMidiGuiSectionParameterChanged(int section, int parameter) override;
    void onMidiGuiSectionParameterAutomated(int section, int parameter) override;
    void onMidiProgramChange(int program) override;
    void onMidiGuiSettingParameter(int setting, float value) override;
    std::string getTitleForProductCode(const std::string& productCode) override { return productCode; }
    void loadPresetFailedWithError(const std::string& error) override;

    // ---- BounceInterface
    void disableGuiForBounce(bool disable) override;
    bool isDisabledForBounce() const { return disabledForBounce_; }

private:
    void postPlayback();

    KelvoAppEngine& engine_;
    std::ostream& log_;
    std::function<void(bool)> onPlayback_;
    std::unique_ptr<DelayedPlayback> playback_;
    bool disabledForBounce_ = false;
};
