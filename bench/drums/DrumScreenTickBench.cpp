// One tick of the drum screen (it runs every 0.05 s while the screen shows) on a song of 64
// slots while the song plays, with the mean and the worst: the song position read from the
// model, the transport's text, the playing slot lit, the cursor, the info panel and the beat
// glow. Judged against one 60 Hz frame, the interface's own pace.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Platform::UI;

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr int kSlots = 64;

// Plays as soon as asked, and says so.
class PlayingHost : public DrumEngineDelegate {
public:
    bool onDrumEngineTransportIsPlaying(DrumMachine*) override { return true; }
    float onDrumEngineGetLevel(DrumMachine*) override { return 0.5f; }
};

void BM_DrumScreenTickWhilePlaying(benchmark::State& state)
{
    Platform::VirtualClock clock;
    const fs::path folder = fs::temp_directory_path() / ("tonewell-drum-tick-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Caches");
    fs::create_directories(folder / "Documents");
    const fs::path groovePath = folder / "Bench Main.wav";
    {
        constexpr int kFrames = 4 * 22050; // four beats at 120 BPM
        std::vector<float> left(kFrames, 0.1f), right(kFrames, 0.1f);
        LAF::AudioEAFWriter writer;
        writer.SetMaxFrames(kFrames);
        float* channels[2] = {left.data(), right.data()};
        if (!writer.Open(groovePath.c_str()) || !writer.Write(channels, kFrames)) {
            state.SkipWithError("the groove could not be written");
            return;
        }
        writer.Close();
    }
    auto defaults = Platform::UserDefaults::InMemory();
    PlayingHost host;
    {
        DrumMachine model({folder / "Caches", folder / "Documents", folder}, *defaults);
        model.engineDelegate = &host;
        auto root = DrumMachineFile::MakeRoot();
        const auto groove = root->addSoundPath(groovePath.string(), {"Bench", "Bench Straight", "Main", "120", "1"},
                                               displayRenamesRules());
        model.setLibrary(root, {groove});
        model.setSequenceActivationLock(true);
        for (int i = 0; i < kSlots; ++i)
            model.sequenceAddFile(groove);
        model.setSequenceActivationLock(false);
        model.waitForWorkQueue();
        clock.runPending();

        auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
        Platform::HeadlessAlertSink alerts;
        NXRandom random(1);
        auto screen = std::make_shared<TWDrumsViewController>(TWDrumsViewController::Setup{}, alerts, random);
        screen->setDrumMachine(&model);
        window->addSubview(screen->view());
        screen->viewInPopoverDidShow();
        model.waitForWorkQueue();
        clock.runPending();

        // The song plays on: every tick a little further, through all of its slots.
        std::vector<float> left(128), right(128);
        float* channels[2] = {left.data(), right.data()};
        const int songFrames = model.frameFromSequence(kSlots - 1, true);
        int position = 0;
        Bench::TimeEachIteration(state, kFrameBudget, [&] {
            position = (position + 2205) % songFrames; // 0.05 s
            model.drumMachineEngine()->Process(channels, 128, position);
            screen->tick();
        });
        screen->setDrumMachine(nullptr);
        model.waitForWorkQueue();
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_DrumScreenTickWhilePlaying)->UseManualTime()->Unit(benchmark::kMicrosecond);
