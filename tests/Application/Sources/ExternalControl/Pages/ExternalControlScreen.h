#pragma once
// The external-control panel's screens on the headless host against the fake engine: a
// fake main screen whose view fills the window (landscape on a tablet) and the MIDI switch
// on it. Alerts are kept, not answered.

#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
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
#include <vector>

namespace ExternalControlTest {

struct ExternalControlScreen {
    explicit ExternalControlScreen(bool tablet)
        : images(Platform::UI::imageFolders({}), tablet), host(tablet ? "pad" : "phone", &engine.notices)
    {
        Platform::UI::LayoutLoader::install(&loader);
        engine.alertsTarget = &alerts;
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        if (tablet) {
            EXPECT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
        }
        const auto bounds = host.window().bounds();
        main = std::make_shared<TestSupport::UI::FakeMainViewController>(bounds);
        host.window().addSubview(main->view());
        midiSwitch->setFrame({900, 720, 60, 40});
        main->view()->addSubview(midiSwitch);
    }
    ~ExternalControlScreen()
    {
        for (const auto& shell : shells)
            shell->releasePopover();
        Platform::UI::LayoutLoader::install(nullptr);
    }

    // A panel over the fake main screen. A popover still shown holds its panel, so the screen
    // lets each panel's popover go when it ends.
    std::shared_ptr<ExternalControlViewController> makeShell(bool tablet)
    {
        shells.push_back(std::make_shared<ExternalControlViewController>(*main, tablet));
        return shells.back();
    }

    // A tap long after any other touch.
    void tapAt(Platform::UI::Point at)
    {
        host.advance(1.0);
        host.tap(at);
        host.advance(0.5);
    }
    static Platform::UI::Point centre(const Platform::UI::View& view)
    {
        const auto bounds = view.bounds();
        return view.convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Platform::UI::ImageStore images;
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
    // The window's keyboard notices reach the pages through the engine's centre.
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main;
    std::shared_ptr<UXSwitch> midiSwitch = std::make_shared<UXSwitch>();
    Platform::HeadlessAlertSink alertSink;
    UXDeferredAlert alerts{alertSink};
    std::vector<std::shared_ptr<ExternalControlViewController>> shells;
};

} // namespace ExternalControlTest
