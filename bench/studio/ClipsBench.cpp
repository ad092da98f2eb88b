// The studio's clips: drawing one clip of a 10-minute take at zoom 1 and 250 (the window's
// 1000 points of it), one pinch step's layout of 8 lanes of 20 clips, and writing the peak
// file of a 10-minute take as the first layout does. Reports the mean and the worst; a
// frame's budget at 60 Hz is 16.7 ms.

#include "Application/Sources/Daw/Gui/TimeLine/ClipPeaks.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/DawTestFiles.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/BlockTimer.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 60;
// 26,460,000 samples at 44.1 kHz.
constexpr long kTenMinutes = 600L * 44100;
constexpr float kZoomOneWidth = 1000;

// The clip plays its file from sample 0 for its whole length, with the fade points 4410 samples
// (0.1 s) from either end: a 20 s clip of 882,000 samples has them at 4410 and 877,590. A clip
// must be longer than 8820 samples to keep them in order. The id comes from the start, so clips of
// one track need different starts.
std::string ClipXml(long start, long end, const std::string& file)
{
    const auto length = std::to_string(end - start);
    return "<AUDIOCLIP id=\"C" + std::to_string(start) + "\" name=\"c\" clipId=\"1\" audioFile=\"" + file +
           "\" playStartSample=\"" + std::to_string(start) + "\" playEndSample=\"" + std::to_string(end) +
           "\" waveStartSample=\"0\" waveEndSample=\"" + length + "\" totalLength=\"" + length +
           "\" fadeInSample=\"4410\" fadeOutSample=\"" + std::to_string(end - start - 4410) + "\"/>";
}

// A project of `lanes` tracks with the given clips each, its lanes laid out at a zoom.
struct Studio {
    // Everything is laid out once here, so that the first layout stays out of the timed loops. The
    // duration and the content width together set the scale: 600 seconds over 1000 points at zoom
    // 1, over 250,000 at zoom 250.
    Studio(int lanes, const std::string& clips, float zoom)
    {
        manager.setProjectDuration(600);
        tracks->setContentSize({kZoomOneWidth * zoom, 600});
        manager.setTimeLineScrollView(tracks);
        std::vector<StudioTest::TrackSpec> specs(static_cast<std::size_t>(lanes));
        for (auto& spec : specs)
            spec.children = clips;
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, false));
        // The take's peaks without the take: loud and quiet blocks at random.
        std::mt19937 random(7);
        // One byte for each 128 samples and one for the remainder: 26,460,000 / 128 gives 206,718,
        // so 206,719 bytes. The fixed seed makes them the same in every run.
        std::string peaks(static_cast<std::size_t>(kTenMinutes / 128 + 1), '\0');
        for (auto& byte : peaks)
            byte = static_cast<char>(random() % 256);
        // Written before any lane lays out its clips, since no take.wav is written here to draw
        // peaks from. The temporary stream closes at the end of the statement, so the file is
        // complete by then.
        std::ofstream(folder / "Audio" / "take.peak", std::ios::binary) << peaks;
        auto core = project->getMainGroup().findItemWithName("Core");
        for (int i = 0; i < lanes; ++i) {
            auto lane = TimeLineTrack::make(core.getChild(i), manager,
                                            {0, 80.0f * static_cast<float>(i), kZoomOneWidth * zoom, 80});
            lane->clipsColors = {Color::rgba(1, 0, 0), Color::rgba(0, 0, 1)};
            lane->createClips();
            lane->layoutIfNeeded();
            for (const auto& clip : lane->clips())
                clip->layoutIfNeeded();
            laneViews.push_back(lane);
        }
    }
    // Members are destroyed in reverse order: the lanes go before the project, folder, scroll view
    // and manager they were built with.
    TestSupport::UI::FakeAppEngine engine;
    TimeLineManager manager;
    std::shared_ptr<ScrollView> tracks = ScrollView::make({0, 0, 1000, 600});
    TestSupport::TempFolder folder;
    std::unique_ptr<Vorn::DAW::Project> project;
    std::vector<std::shared_ptr<TimeLineTrack>> laneViews;
};

void BM_DrawClipOfTenMinutes(benchmark::State& state)
{
    const auto zoom = static_cast<float>(state.range(0));
    Studio studio(1, ClipXml(0, kTenMinutes, "take.wav"), zoom);
    auto& clip = *studio.laneViews[0]->clips()[0];
    ImageContext image({1000, 80}, 1);
    // The part of the clip in the window, from a minute in.
    const float from = studio.manager.getXBySample(60.0f * 44100);
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        auto& canvas = image.canvas();
        // The state is restored after each drawing, otherwise the translation would add up from
        // one iteration to the next. The clip rectangle is set before the translation, so it stays
        // on the image's own 1000 by 80 points.
        canvas.save();
        canvas.clipToRect({0, 0, 1000, 80});
        canvas.translate(-from, 0);
        Renderer::render(clip, canvas);
        canvas.restore();
    });
}
BENCHMARK(BM_DrawClipOfTenMinutes)->Arg(1)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PinchStepOfEightLanes(benchmark::State& state)
{
    std::string clips;
    // Clips of 20 s start every 30 s, leaving gaps of 10 s; the last runs from 570 s to 590 s,
    // inside the ten minutes.
    for (long i = 0; i < 20; ++i)
        clips += ClipXml(i * 30 * 44100, i * 30 * 44100 + 20 * 44100, "take.wav");
    Studio studio(8, clips, 10);
    float zoom = 10;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // Each step widens the content by 2 %, so every layout meets a new scale. After about 70
        // steps the zoom passes 40 and drops back to 10, which makes that one step a large jump.
        zoom = zoom > 40 ? 10 : zoom * 1.02f;
        studio.tracks->setContentSize({kZoomOneWidth * zoom, 600});
        for (const auto& lane : studio.laneViews) {
            lane->updateClipsPositions();
            // Laying out at once keeps the clips' layout inside the measured step.
            for (const auto& clip : lane->clips())
                clip->layoutIfNeeded();
        }
    });
}
BENCHMARK(BM_PinchStepOfEightLanes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WritePeakFileOfTenMinutes(benchmark::State& state)
{
    TestSupport::TempFolder folder;
    std::vector<float> take(static_cast<std::size_t>(kTenMinutes));
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (auto& sample : take)
        sample = noise(random);
    const auto path = folder / "take.wav";
    if (!DawTest::WriteWav(path, {take}, 16)) {
        state.SkipWithError("the take could not be written");
        return;
    }
    const juce::File file(path.string());
    Bench::TimeEachIteration(state, 1.0, [&] {
        // The old peak file has to go first, or only the first iteration would have one to write.
        // The deletion is timed too.
        ClipPeaks::peakFileFor(file).deleteFile();
        ClipPeaks::writeIfMissing(file);
    });
}
// Three iterations are fixed, as each one goes through the whole take.
BENCHMARK(BM_WritePeakFileOfTenMinutes)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
