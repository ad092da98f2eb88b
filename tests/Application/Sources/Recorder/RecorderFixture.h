#pragma once
// The recorder screen on the headless host with its generated layouts, against the fake
// engine and a scripted studio; on a tablet it stands in landscape as the main screen shows
// it. The main screen is a fake that records what the recorder asks of it.

#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "FakeRecorderStudio.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <vector>

namespace RecorderTest {

struct FakeRecorderHost final : RecorderHost {
    void disableGuiForBounce(bool disable) override
    {
        calls.push_back(std::string("disableGuiForBounce ") + (disable ? "1" : "0"));
    }
    void presetRecalled() override { calls.emplace_back("presetRecalled"); }
    void reloadDawProject() override { calls.emplace_back("reloadDawProject"); }
    bool recorderPageSelected() override { return pageSelected; }
    void selectRecorderPageThen(std::function<void(bool)> then) override
    {
        calls.emplace_back("selectRecorderPageThen");
        scrollEnded = std::move(then);
    }
    void unselectSong() override { calls.emplace_back("unselectSong"); }
    std::vector<std::string> calls;
    bool pageSelected = true;
    // What runs once the phone's pages have scrolled to the recorder.
    std::function<void(bool)> scrollEnded;
};

struct RecorderScreen {
    explicit RecorderScreen(bool tablet, bool fourInch = false, bool show = true)
        : images(Platform::UI::imageFolders({}), tablet), host(tablet     ? "pad"
                                                               : fourInch ? "phone"
                                                                          : "phone35")
    {
        Platform::UI::LayoutLoader::install(&loader);
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        engine.alertsTarget = &alerts;
        engine.recorderStudio = &studio;
        recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{tablet, fourInch, &screen});
        recorder->setMainViewController(main);
        recorder->attachToMultitrax();
        if (!show)
            return;
        host.setRoot(recorder);
        if (tablet) {
            EXPECT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
        }
        recorder->view();
        recorder->recorderVisible(true);
        studio.calls.clear();
        engine.calls.clear();
    }
    ~RecorderScreen() { Platform::UI::LayoutLoader::install(nullptr); }

    // The phone's mixer page, where the channel strips show.
    void showPhoneMixer()
    {
        recorder->mpMixerButton->setValue(1);
        recorder->hitMixer();
    }
    // A tap on a control where it shows, long after any other touch.
    void tap(const Platform::UI::View& control, int taps = 1)
    {
        host.advance(1.0);
        const auto at = centre(control);
        for (int i = 0; i < taps; ++i) {
            host.tap(at);
            host.advance(0.05);
        }
    }
    // Held down for the time, then released.
    void hold(const Platform::UI::View& control, double seconds)
    {
        host.advance(1.0);
        const auto at = centre(control);
        host.press(at);
        host.advance(seconds);
        host.release(at);
    }
    static Platform::UI::Point centre(const Platform::UI::View& control)
    {
        const auto bounds = control.bounds();
        return control.convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
    }
    std::vector<Platform::Alert> alertsShown() const { return sink.Shown(); }

    juce::ScopedJuceInitialiser_GUI juce;
    Platform::UI::ImageStore images;
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    FakeRecorderStudio studio;
    FakeRecorderHost screen;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::shared_ptr<RecorderViewController> recorder;
};

} // namespace RecorderTest
