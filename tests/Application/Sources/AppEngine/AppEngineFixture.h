/*
 * Supplies everything an application engine needs from its surroundings and records what comes
 * back. The constructor fills services with pointers to the fixture's own members, Start() builds
 * and initialises the engine from them, and the delegate, the alert sink and nullDevice then show
 * what it did. Stored settings and changes to services belong before Start(). The delegate is
 * attached after initEngine(), so it does not record callbacks from that step.
 */
#pragma once
// An application engine on in-memory settings, a private folder tree, a null or offline
// audio device and a recording delegate, built fresh for each test.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "MTK/AudioIO/NullAudioIO.h"
#include "MTK/LAF/AudioFileFixtures.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Most callbacks add just their name to calls and drop their arguments. Tilts and preset errors
// keep their values in lists of their own and do not appear in calls.
struct RecordingAppDelegate : KelvoAppEngineDelegate {
    std::vector<std::string> calls;
    std::vector<float> tilts;
    std::vector<std::string> presetErrors;
    // Not owned. When set, the route callback calls hardwareUnmute() on this engine from inside
    // the notification, after recording it; null leaves the callback as a plain recorder.
    KelvoAppEngine* unmuteOnRouteChange = nullptr;

    void KelvoAudioRouteChanged() override
    {
        calls.push_back("KelvoAudioRouteChanged");
        if (unmuteOnRouteChange)
            unmuteOnRouteChange->hardwareUnmute();
    }
    void KelvoTiltChanged(float tilt) override { tilts.push_back(tilt); }
    void buffersizeChangeDetected() override { calls.push_back("buffersizeChangeDetected"); }
    void onAppEngineUpdatedBpm() override { calls.push_back("onAppEngineUpdatedBpm"); }
    void onInterAppAudioConnectionChanged() override { calls.push_back("onInterAppAudioConnectionChanged"); }
    void updateGUIForCNFXBypass() override { calls.push_back("updateGUIForCNFXBypass"); }
    void onMidiGuiLearnStarted() override { calls.push_back("onMidiGuiLearnStarted"); }
    void onMidiGuiLearnSuccess() override { calls.push_back("onMidiGuiLearnSuccess"); }
    void onMidiGuiSectionParameterChanged(int, int) override { calls.push_back("onMidiGuiSectionParameterChanged"); }
    void onMidiGuiSectionParameterAutomated(int, int) override
    {
        calls.push_back("onMidiGuiSectionParameterAutomated");
    }
    void onMidiProgramChange(int) override { calls.push_back("onMidiProgramChange"); }
    void onMidiGuiSettingParameter(int, float) override { calls.push_back("onMidiGuiSettingParameter"); }
    std::string getTitleForProductCode(const std::string& code) override { return code; }
    void loadPresetFailedWithError(const std::string& error) override { presetErrors.push_back(error); }
};

class AppEngineTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, whatever this list says: folders_
    // needs folder_, files_ needs folders_ and alerts_ needs alertSink_, so those declarations
    // must keep their order.
    AppEngineTest()
        : folders_(Platform::Folders::UnderRoot(folder_.Path("home"), folder_.Path("resources"))), files_(folders_),
          defaults_(Platform::UserDefaults::InMemory()), alerts_(alertSink_)
    {
        services.defaults = defaults_.get();
        services.files = &files_;
        services.alerts = &alerts_;
        services.notifications = &notifications_;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        services.createAudioIO = [this](int inputs, int outputs,
                                        const AudioIOConfig& config) -> std::unique_ptr<AudioIOBase> {
            // Kinds other than Null go to the real factory and leave nullDevice as it was.
            if (config.kind != AudioIOConfig::Kind::Null)
                return AudioIOBase::Create(inputs, outputs, config);
            auto device = std::make_unique<NullAudioIO>(inputs, outputs, config);
            // An observer only: the returned unique_ptr owns the device, so this pointer is good
            // just as long as that owner keeps it.
            nullDevice = device.get();
            return device;
        };
    }

    // Builds and starts the engine the way the main screen does (without the play).
    KelvoAppEngine& Start()
    {
        // On a second call the new engine is built before the assignment destroys the old one.
        engine = std::make_unique<KelvoAppEngine>(services);
        engine->initEngine();
        engine->setDelegate(&delegate);
        return *engine;
    }

    Platform::UserDefaults& Defaults() { return *defaults_; }
    std::vector<Platform::Alert> Alerts() const { return alertSink_.Shown(); }
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    UXDeferredAlert& DeferredAlerts() { return alerts_; }

    // Declared first, so it is built before the other members and outlives them all.
    TestSupport::MessageLoop loop;
    LAFTest::TempFolder folder_;
    Platform::Folders folders_;
    NXFileManager files_;
    std::unique_ptr<Platform::UserDefaults> defaults_;
    Platform::HeadlessAlertSink alertSink_;
    UXDeferredAlert alerts_;
    Platform::NotificationCenter notifications_;

public:
    KelvoAppServices services;
    NullAudioIO* nullDevice = nullptr;
    RecordingAppDelegate delegate;
    // Declared last, so it is destroyed first, while the delegate and the objects that services
    // points to still exist.
    std::unique_ptr<KelvoAppEngine> engine;
};
