#pragma once
// The main screen on the headless host with the fake engine: built as the program builds it,
// shown in the window on demand, with alerts kept (and answered by a policy a test sets).
// The rig's panels draw with the generated artwork and write their frame files into a
// folder of the fixture's own.

#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>

// The panels' images and frame files for one test; the program's sources come back after.
class PanelImages {
public:
    explicit PanelImages(bool tablet) : previous_(UXSharedMappedImages::shared().sources())
    {
        UXImageSources sources;
        sources.imageFolders = {Platform::UI::generatedResources() / "images"};
        sources.frameFiles = {frames_.Path(), frames_.Path()};
        sources.tablet = tablet;
        sources.log = [](const std::string&) {};
        UXSharedMappedImages::shared().setSources(sources);
    }
    ~PanelImages()
    {
        UXSharedMappedImages::shared().flushCache();
        UXSharedMappedImages::shared().setSources(previous_);
    }
    PanelImages(const PanelImages&) = delete;
    PanelImages& operator=(const PanelImages&) = delete;

private:
    TestSupport::TempFolder frames_;
    UXImageSources previous_;
};

// What stands ready before the screen is made: the panels' images, the headless host (its
// clock is the main run loop) and the log of the rig screens.
class MainScreenHostSide {
public:
    explicit MainScreenHostSide(const std::string& model) : images(model == "pad"), host(model)
    {
        previousRigLog_ = RigScreens::setLogSink([this](const std::string& line) { rigLog.push_back(line); });
    }
    ~MainScreenHostSide() { RigScreens::setLogSink(previousRigLog_); }
    MainScreenHostSide(const MainScreenHostSide&) = delete;
    MainScreenHostSide& operator=(const MainScreenHostSide&) = delete;

    PanelImages images;
    TestSupport::UI::Host host;
    // The studio the recorder drives, there before the screen is made.
    RecorderTest::FakeRecorderStudio recorderStudio;
    // What the rig screens reported of their layouts and pictures.
    std::vector<std::string> rigLog;

protected:
    // The options with the recorder's studio handed to the engine first.
    MainScreenOptions withRecorderStudio(MainScreenOptions options)
    {
        auto prepare = std::move(options.prepareEngine);
        options.prepareEngine = [this, prepare](TestSupport::UI::FakeAppEngine& engine) {
            engine.recorderStudio = &recorderStudio;
            if (prepare)
                prepare(engine);
        };
        return options;
    }

private:
    RigScreens::LogSink previousRigLog_;
};

class MainScreenFixture : public MainScreenHostSide, public MainScreenOnFakeEngine {
public:
    explicit MainScreenFixture(const std::string& model) : MainScreenFixture(MainScreenOptions{model}) {}
    explicit MainScreenFixture(const MainScreenOptions& options = {})
        : MainScreenHostSide(options.model), MainScreenOnFakeEngine(withRecorderStudio(options))
    {
    }
    ~MainScreenFixture()
    {
        host.setRoot(nullptr);
        main.reset();
    }

    // Puts the screen in the window, which loads its view.
    void show()
    {
        host.setRoot(main);
        host.advance(0);
    }
    // The calls the fake engine received from the given one on.
    std::vector<std::string> callsFrom(std::size_t first) const
    {
        return {engine.calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, engine.calls.size())),
                engine.calls.end()};
    }
    bool engineWasCalled(const std::string& call) const
    {
        return std::find(engine.calls.begin(), engine.calls.end(), call) != engine.calls.end();
    }
    // Answers every alert from now on with this button (0 is the cancel button).
    void answerAlertsWith(int button)
    {
        alerts.setAnswerPolicy([button](const Platform::Alert&) -> std::optional<int> { return button; });
    }
};

// Every favourite slot holds a preset naming its number and slot 64 is lit, so that each
// next or previous preset command recalls a neighbour of the slot before.
inline void fillFavourites(MainScreenFixture& screen)
{
    screen.main->view(); // the recall shows the main screen's activity
    auto& favorites = *(screen.main->presets->view(), screen.main->presets->favorites());
    for (const auto& button : favorites.favButtons())
        button->setPresetData("<singlepreset>" + std::to_string(button->tag()) + "</singlepreset>");
    favorites.favouriteSelect(63);
}

// The next and previous preset commands among the engine's calls, told apart by the slot
// each recall came from.
inline std::vector<std::string> presetSteps(const std::vector<std::string>& engineCalls)
{
    static const std::regex load("loadPresetFromXML <singlepreset>(\\d+)</singlepreset> 0");
    std::vector<std::string> steps;
    int slot = 64;
    for (const auto& call : engineCalls) {
        std::smatch match;
        if (!std::regex_match(call, match, load))
            continue;
        const int next = std::stoi(match[1]);
        if (next != slot)
            steps.emplace_back(next > slot ? "onMidiNextPreset" : "onMidiPreviousPreset");
        slot = next;
    }
    return steps;
}
