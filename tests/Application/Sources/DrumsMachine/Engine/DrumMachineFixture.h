#pragma once
// A drum machine on virtual time over a small library the test builds by hand: marked WAV
// files (named .m4a; the reader knows a file by its bytes) placed in the tree by name
// components, as the scan would place them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "DrumTestFiles.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/TempFolder.h"

namespace DrumTest {

class MachineFixture {
public:
    MachineFixture()
    {
        std::filesystem::create_directories(Caches());
        std::filesystem::create_directories(Documents());
        std::filesystem::create_directories(folder_ / "grooves");
        machine = std::make_unique<DrumMachine>(DrumMachine::Places{Caches(), Documents(), folder_.Path()}, *defaults_);
    }
    ~MachineFixture() { machine.reset(); }

    std::filesystem::path Caches() const { return folder_ / "Caches"; }
    std::filesystem::path Documents() const { return folder_ / "Documents"; }

    // A groove of beats at bpm (or of frames when given) under style/substyle, its file named
    // name; marks start at first.
    DrumMachineFile::Ptr Groove(const std::string& style, const std::string& substyle, const std::string& name,
                                float bpm, int beats, int first = 0, int frames = 0)
    {
        const auto path = folder_ / "grooves" / name;
        WriteMarked(path.string(), frames > 0 ? frames : beats * DrumMachineUtils::framesPerBeatForBpm(bpm), first);
        auto leaf = root->addSoundPath(
            path.string(),
            {style, substyle, std::filesystem::path(name).stem().string(), std::to_string(static_cast<int>(bpm)), "1"},
            displayRenamesRules());
        files.push_back(leaf);
        return leaf;
    }
    void Cymbal(const std::string& style, const std::string& substyle, const std::string& name, int frames, int first)
    {
        const auto path = folder_ / "grooves" / name;
        WriteMarked(path.string(), frames, first);
        root->addSoundPath(path.string(), {style, substyle, "Cymbal"}, displayRenamesRules());
    }
    // Hands the library to the machine, as a finished scan does.
    void Install() { machine->setLibrary(root, files); }
    // Lets the work queue finish and the main thread take what it posted.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            machine->waitForWorkQueue();
            clock_.runPending();
        }
    }
    Platform::VirtualClock& clock() { return clock_; }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    DrumMachineFile::Ptr root = DrumMachineFile::MakeRoot();
    std::vector<DrumMachineFile::Ptr> files;
    std::unique_ptr<DrumMachine> machine;
};

} // namespace DrumTest
