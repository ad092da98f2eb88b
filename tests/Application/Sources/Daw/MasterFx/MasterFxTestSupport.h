#pragma once
// What the master-effect tests share: a project holding the master-effects channel, and
// the sound of a sine through an adapter's dry pair.

#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "DAW/ProjectIds.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace MasterFxTest {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

// A new project at `file` whose "Core" group holds the master-effects channel.
inline std::unique_ptr<Project> NewProject(const std::filesystem::path& file)
{
    auto project = std::make_unique<Project>(juce::File(file.string()), ".daw");
    auto core = project->createNewGroup();
    core.getName() = "Core";
    project->getMainGroup().addChild(core, 0, false);
    auto master = project->createNewItem(Ids::PROCESSOR, "Master");
    master.getNode().setProperty(Ids::channelType, 18, nullptr);
    core.addChild(master, 0, false);
    return project;
}

// The master-effects channel's item, as the studio hands it to the adapter.
inline Project::Item MasterItem(Project& project) { return project.getMainGroup().findItemWithName("Master"); }

// Runs an adapter as a block of the stereo renderer.
struct AsBlock {
    MasterFxWrapper& wrapper;
    void Process(const float** in, float** out, int n) { wrapper.DspProcess(in, out, n); }
};

// The dry pair carries a sine of amplitude 0.1 for one second, the send pairs silence; the
// gain in dB of the left output at that frequency over the last half second.
inline double GainDbOfDryPair(MasterFxWrapper& wrapper, double frequencyHz)
{
    constexpr int kFrames = 44100;
    const auto sine = TestSupport::Sine(frequencyHz, 0.1, kFrames);
    const std::vector<float> silence(kFrames, 0.0f);
    std::vector<std::vector<float>> inputs{sine, sine, silence, silence};
    if (wrapper.IsOctoTrack())
        inputs.insert(inputs.end(), {silence, silence});
    AsBlock block{wrapper};
    const auto out = TestSupport::RenderStereo(block, inputs);
    const std::span<const float> tail(out.left.data() + kFrames / 2, kFrames / 2);
    return TestSupport::ToDb(TestSupport::AmplitudeAt(tail, frequencyHz) / 0.1);
}

} // namespace MasterFxTest
