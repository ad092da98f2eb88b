#pragma once
// Stand-ins the import task tests drive: the progress view and engine, an alert sink that
// answers as told, the player screen and the recorder; and the folders of one test.

#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "Application/Sources/Player/Import/RecorderTrackTarget.h"
#include "Application/Sources/Player/Import/ImportTask.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace ImportTest {

// A progress view with all its outlets that keeps every meter setting.
struct FakeView : UserInterfaceTaskViewController {
    FakeView();
    std::vector<float> progress;
    void setProgress(float fraction) override;
    bool meterHidden() const { return progressMeter->isHidden(); }
    std::string auxText() const { return auxText1->text(); }
    // A touch that ends inside the cancel button.
    void pressCancel() { cancelButton->sendActionsForControlEvents(Platform::UI::kTouchUpInside); }
};

// Records alerts; answers each with the next queued button index, if any.
struct AnsweringAlerts : Platform::AlertSink {
    std::vector<Platform::Alert> shown;
    std::deque<int> answers;
    using AlertSink::Show;
    void Show(const Platform::Alert& alert, Answer answer) override
    {
        shown.push_back(alert);
        if (!answers.empty() && answer) {
            const int index = answers.front();
            answers.pop_front();
            answer(index);
        }
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& alert : shown)
            messages.push_back(alert.message);
        return messages;
    }
};

struct FakePlayerScreen : PlayerScreenHost {
    std::string documents, converted;
    int resets = 0, refreshes = 0, importsDone = 0, playedAgain = 0;
    std::string songReadyDestination() const override { return documents; }
    std::string convertedAudioFilesFolder() const override { return converted; }
    // The file player takes 16-bit WAV files.
    bool isPlayable(const std::string& path) const override { return path.ends_with(".wav"); }
    void resetAddSongButton() override { ++resets; }
    void checkRefreshSongs() override { ++refreshes; }
    void onSongsImportDone() override { ++importsDone; }
    void playAgainDecoded() override { ++playedAgain; }
};

struct FakeRecorder : RecorderTrackTarget {
    std::vector<bool> hasData = std::vector<bool>(8, false);
    struct Put {
        std::string path;
        bool temporary;
        int track;
        std::string bytes; // the file as it was handed over
    };
    std::vector<Put> puts;
    bool checkDataForTrack(int track) const override { return hasData[static_cast<std::size_t>(track)]; }
    void copyPlayerPath(const std::string& path, bool isTemporary, int track) override;
};

// One test's folders, clock and stand-ins.
struct ImportBench {
    Platform::VirtualClock clock;
    TestSupport::TempFolder folder;
    std::filesystem::path documents = folder / "Documents";
    std::filesystem::path temporary = folder / "private/temporary";
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    TestSupport::UI::FakeAppEngine engine;
    AnsweringAlerts alerts;
    FakePlayerScreen player;
    FakeRecorder recorder;
    ImportTaskContext context{std::make_shared<Platform::UI::ViewController>(), view, alerts};

    ImportBench();
    // Advances the clock in steps until the condition holds (at most a minute).
    bool RunUntil(const std::function<bool()>& done, double step = 1.0 / 60.0);
    // How often the engine was stopped and started again.
    int Stops() const;
    int Plays() const;
    // The regular files in a folder, by name.
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder);
};

} // namespace ImportTest
