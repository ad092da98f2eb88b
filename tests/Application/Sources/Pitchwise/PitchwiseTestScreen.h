#pragma once
// The full tuner on a headless phone: the fake engine scripts notes, cents and waveforms,
// the settings live in real user defaults in a test home, the layouts and artwork are the
// generated ones loaded strictly (a fault or a missing image fails the test), and a
// recording parent stands for the tools panel.

#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseSettingsViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PitchwiseTest {

class RecordingParent final : public IPitchwiseParent {
public:
    void tunerRemoteTriggerWithValue(bool on) override { triggers.push_back(on); }
    std::vector<bool> triggers;
};

class Screen {
public:
    // "phone" is the 4-inch phone (568 points tall), "phone35" the 3.5-inch one.
    explicit Screen(const std::string& model = "phone")
        : host(model), height(host.window().profile().screenSize().height)
    {
        static const bool registered = [] {
            registerWidgetClasses(Platform::UI::ClassRegistry::shared());
            PitchwiseViewController::registerClasses(Platform::UI::ClassRegistry::shared());
            return true;
        }();
        (void)registered;
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        Platform::UI::LayoutLoader::install(&loader);
    }
    ~Screen()
    {
        if (tuner)
            tuner->closePressed(nullptr);
        EXPECT_EQ(images.misses(), 0u) << images.lastError();
        Platform::UI::LayoutLoader::install(nullptr);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Creates the tuner as the tools panel does and shows it above its footer.
    PitchwiseViewController& open()
    {
        tuner = std::make_shared<PitchwiseViewController>(defaults.get(), height);
        tuner->setParent(parent);
        auto view = tuner->view();
        view->setFrame(Platform::UI::Rect(0, 0, 320, height - 32));
        tuner->beginAppearanceTransition(true, false);
        host.window().addSubview(view);
        tuner->endAppearanceTransition();
        if (tuner->footerView) {
            tuner->footerView->setFrame(Platform::UI::Rect(0, height - 32, 320, 32));
            host.window().addSubview(tuner->footerView);
        }
        return *tuner;
    }
    PitchwiseLiveViewController& live() { return *tuner->livePanel(); }
    PitchwiseStudioViewController& studio() { return *tuner->studioPanel(); }
    PitchwiseSettingsViewController& settings() { return *tuner->settingsPanel(); }

    // The animation ticks at its rate: n of them.
    void ticks(int n)
    {
        const double rate = engine.tunerProcessing ? 60.0 : 30.0;
        host.advance(n / rate + 1e-4);
    }
    void note(const std::string& name, int octave, float cents)
    {
        engine.tunerNote = IKelvoAppEngine::PitchwiseNote{name, octave, cents};
    }
    // The engine calls whose names start with the prefix, in order.
    std::vector<std::string> calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        std::copy_if(engine.calls.begin(), engine.calls.end(), std::back_inserter(out),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return out;
    }
    // The centre of a view in window coordinates.
    Platform::UI::Point centreOf(const Platform::UI::View& view) const
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        return {frame.midX(), frame.midY()};
    }

    TestSupport::TempFolder home;
    Platform::Folders folders = Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources");
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::OpenStandard(folders);
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host;
    float height;
    Platform::UI::ImageStore images{{Platform::UI::generatedResources() / "images"}, false};
    Platform::UI::LayoutLoader loader{{Platform::UI::generatedResources() / "layouts"}, &images, true};
    std::shared_ptr<RecordingParent> parent = std::make_shared<RecordingParent>();
    std::shared_ptr<PitchwiseViewController> tuner;
};

} // namespace PitchwiseTest
