#pragma once
// What the master-effects panel tests share: the real multitrack bridge of the idiom with a
// project bound (so its master parameters are stored), installed in the fake engine, and
// the generated layouts and images on a headless host.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "MTK/Nxux/Widgets/UXButton.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>
#include <vector>

namespace MasterFxTest {

struct PanelFixture {
    explicit PanelFixture(bool tablet)
        : images(Platform::UI::imageFolders({}), tablet), host(tablet ? "pad" : "phone"), bridge(tablet, *defaults)
    {
        Platform::UI::LayoutLoader::install(&loader);
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        project = StudioTest::WriteProject(folder.Path() / "song",
                                           StudioTest::ProjectXml(StudioTest::Tracks(tablet ? 8 : 4), true));
        bridge.SetTracksCount(tablet ? 8 : 4);
        EXPECT_TRUE(bridge.setCurrentProject(project.get()));
        engine.masterEffectsAnswer = &bridge;
    }
    ~PanelFixture()
    {
        bridge.setCurrentProject(nullptr);
        Platform::UI::LayoutLoader::install(nullptr);
    }

    // A tap (or two quick ones) on a control where it shows, long after any other touch.
    void tap(const UXButton& control, int taps = 1)
    {
        host.advance(1.0);
        const auto bounds = control.bounds();
        const auto at = control.convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
        for (int i = 0; i < taps; ++i) {
            host.tap(at);
            host.advance(0.05);
        }
    }
    // A drag up the control by the distance, from its middle (up as the control stands,
    // whichever way the interface is turned).
    void dragUp(const UXButton& control, float points)
    {
        const auto bounds = control.bounds();
        host.advance(1.0);
        host.drag(control.convertPointTo({bounds.midX(), bounds.midY()}, nullptr),
                  control.convertPointTo({bounds.midX(), bounds.midY() - points}, nullptr));
    }
    // Loud sine blocks through the master effects (the dry pair; the sends silent).
    void renderLoud(float amplitude, int channels)
    {
        constexpr int kBlock = 256;
        std::vector<std::vector<float>> in(static_cast<std::size_t>(channels), std::vector<float>(kBlock, 0.0f));
        std::vector<float> left(kBlock), right(kBlock);
        for (int block = 0; block < 172; ++block) {
            for (int i = 0; i < kBlock; ++i)
                in[0][static_cast<std::size_t>(i)] = in[1][static_cast<std::size_t>(i)] =
                    amplitude * std::sin(static_cast<float>(block * kBlock + i) * 0.0627f);
            std::vector<const float*> inputs;
            for (const auto& channel : in)
                inputs.push_back(channel.data());
            float* outputs[] = {left.data(), right.data()};
            bridge.processMasterFx(inputs.data(), outputs, kBlock);
        }
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Platform::UI::ImageStore images;
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Vorn::DAW::Project> project;
    DawMultiTrax bridge;
};

} // namespace MasterFxTest
