#pragma once
// The tools panel on the headless host: the fake engine answers, a fake main screen holds
// a mini tuner of the main screen's kind, the generated layouts and artwork load strictly
// (a fault or a missing image fails the test), and the demo player is the program's own on
// files in a test home.

#include "Application/Sources/AppEngine/KelvoAppPlayer.h"
#include "Application/Sources/MainScreen/MeterStrip.h"
#include "Application/Sources/Player/WavLayout.h"
#include "Application/Sources/Tools/ToolsViewController.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ToolsTest {

// A stereo 16-bit 44,100 Hz sine of that many frames, written with the song player's header.
inline bool writeSong(const std::filesystem::path& path, uint32_t frames, double hz = 220.0)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    uint8_t header[44];
    MakeWavHeader(header, 2, frames);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<int16_t> samples(2 * std::size_t{frames});
    for (uint32_t i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / 44100.0));
    ok = ok && std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file) == samples.size();
    return std::fclose(file) == 0 && ok;
}

class Screen {
public:
    // "phone" is the 4-inch phone, "phone35" the 3.5-inch one, "pad" the tablet.
    explicit Screen(const std::string& model = "phone", std::string edition = "tonewellfull")
        : host(model), tablet(model == "pad"), fourInch(model == "phone"), edition_(std::move(edition)),
          main(std::make_shared<TestSupport::UI::FakeMainViewController>(
              Platform::UI::Rect({0, 0}, host.window().profile().screenSize())))
    {
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        Platform::UI::LayoutLoader::install(&loader);
        engine.home = Platform::Folders::UnderRoot(home / "home", home / "resources");
        std::filesystem::create_directories(home / "resources");
        engine.demoPlayerAnswer = &demoPlayer;
        engine.filePlayerAnswer = &songPlayer;
        buildMiniTuner();
        host.window().addSubview(main->view());
    }
    ~Screen()
    {
        if (tools)
            tools->view()->removeFromSuperview();
        tools.reset();
        EXPECT_EQ(images.misses(), 0u) << images.lastError();
        Platform::UI::LayoutLoader::install(nullptr);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Creates the panel as the main screen does and shows its view in the main view.
    ToolsViewController& open()
    {
        tools = std::make_shared<ToolsViewController>(
            ToolsViewController::Setup{tablet, fourInch, edition_, engine.defaults.get()});
        tools->setMainViewController(main);
        main->view()->addSubview(tools->view());
        return *tools;
    }
    // A tap in the middle of a control, where it shows.
    void touch(const std::shared_ptr<Platform::UI::View>& control)
    {
        const Platform::UI::Rect bounds = control->bounds();
        host.tap(control->convertPointTo({bounds.midX(), bounds.midY()}, nullptr));
    }
    // Half a tick on: each later advance of a whole tick then holds exactly one tick.
    void betweenTicks() { host.advance(ToolsViewController::kTickSeconds / 2); }
    std::vector<std::string> callsFrom(std::size_t first) const
    {
        return {engine.calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, engine.calls.size())),
                engine.calls.end()};
    }
    float bpm() const { return static_cast<const IKelvoAppEngine&>(engine).getBpm(); }
    std::filesystem::path resources() const { return home / "resources"; }

    TestSupport::TempFolder home;
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host;
    const bool tablet, fourInch;
    Platform::UI::ImageStore images{{Platform::UI::generatedResources() / "images"}, false};
    Platform::UI::LayoutLoader loader{{Platform::UI::generatedResources() / "layouts"}, &images, true};
    KelvoAppDemoPlayer demoPlayer{nullptr};
    KelvoAppPlayer songPlayer{nullptr};
    std::string edition_;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main;
    std::shared_ptr<ToolsViewController> tools;

private:
    // The main screen's mini tuner: 11 segments on the standard tablets, 23 elsewhere.
    void buildMiniTuner()
    {
        const bool shortBar = edition_ == "tonewellpadfull" || edition_ == "tonewellpadfree";
        const int segments = shortBar ? 11 : 23;
        auto& mini = main->mini;
        mini.bar = std::make_shared<UXBarLevel>();
        const Platform::UI::Size size{4.0f * static_cast<float>(segments), 6};
        mini.bar->setFrame(Platform::UI::Rect({0, 0}, size));
        const MeterStrip film = MakeMeterStrip(size, segments);
        mini.bar->bindStrip(film.strip, film.sample);
        mini.bar->setPrefersIntegerControlValues(true);
        mini.note = Platform::UI::Label::make(Platform::UI::Rect(0, 0, 40, 20));
        mini.leftArrow = Platform::UI::ImageView::make();
        mini.rightArrow = Platform::UI::ImageView::make();
        mini.tunerSwitch = std::make_shared<UXSwitch>();
    }
};

} // namespace ToolsTest
