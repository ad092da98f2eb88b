#pragma once
// The studio's tracks view on a real project and a real studio engine in a headless window:
// audio tracks whose clips the test gives (track 0 armed), the drum channel when asked, a
// recording studio screen controller and the user's alerts. 100-point bars unless changed:
// 50 points a second, 882 samples a point; lanes 70 points high.

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Nodes/ChannelFactory.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/DawTestFiles.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeTimeLineViewController.h"
#include "Support/UI/Host.h"
#include "TimeLineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace TracksTest {

namespace Ids = Vorn::DAW::ProjectIds;
using Platform::UI::Point;
using Platform::UI::Rect;

constexpr float kTrackHeight = 70;

// An audio clip of the take `file` at `start` on the timeline, playing `length` samples of
// it from `waveStart`; the take is `total` samples long; fades of `fadeIn` and from `fadeOut`.
inline std::string ClipXml(const std::string& file, long start, long length, long waveStart = 0, long total = -1,
                           long fadeIn = 0, long fadeOut = -1)
{
    static int next = 0;
    const auto n = [](long v) { return std::to_string(v); };
    const long id = ++next;
    return "<AUDIOCLIP id=\"K" + n(id) + "\" name=\"c\" clipId=\"" + n(id) + "\" audioFile=\"" + file +
           "\" playStartSample=\"" + n(start) + "\" playEndSample=\"" + n(start + length) + "\" waveStartSample=\"" +
           n(waveStart) + "\" waveEndSample=\"" + n(waveStart + length) + "\" totalLength=\"" +
           n(total < 0 ? waveStart + length : total) + "\" fadeInSample=\"" + n(fadeIn) + "\" fadeOutSample=\"" +
           n(fadeOut < 0 ? length : fadeOut) + "\"/>";
}

class TracksFixture : public TimeLineTest::TimeLineFixture {
protected:
    TracksFixture()
    {
        SetBarWidth(100);
        manager->setGridActive(false);
        engine.alertsTarget = &alerts;
    }
    ~TracksFixture() override { Close(); }

    // The views go first, then the engine, then the project they all use.
    void Close()
    {
        if (controller)
            controller->view()->removeFromSuperview();
        controller.reset();
        engine.studioEngineAnswer = nullptr;
        studio.reset();
        project.reset();
    }

    // Opens a project with these tracks' clips and shows the tracks view.
    void Open(const std::vector<std::string>& clips, bool drums = true)
    {
        Close();
        std::vector<StudioTest::TrackSpec> specs(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i)
            specs[i].children = clips[i];
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, drums));
        studio = std::make_unique<Vorn::DAW::Engine>();
        studio->initEngine();
        factory.setEngine(studio.get());
        studio->setNodesFactory(&factory);
        studio->init(44100.0, 256, 2, 2);
        studio->setProject(project.get());
        engine.studioEngineAnswer = studio.get();
        controller = std::make_shared<TimeLineTracksViewController>(fake, *manager);
        fake.tracks = controller.get();
        controller->view()->setFrame({0, 0, 1000, 9 * kTrackHeight});
        host.window().addSubview(controller->view());
        controller->createTracks();
        controller->rebuildTracks();
        host.window().layoutIfNeeded();
    }

    Vorn::DAW::Project::Item Track(int index)
    {
        return project->getMainGroup().findItemWithName("Core").getChild(index);
    }
    // The track item of audio track `index`, by its node id.
    juce::ValueTree TrackNode(int index)
    {
        const auto core = project->getMainGroup().findItemWithName("Core").getNode();
        return core.getChildWithProperty(Ids::filterId, StudioTest::kFirstTrack + index);
    }
    TimeLineTrack& Lane(int row) { return *controller->audioLaneAt(row); }
    AudioClip& ClipOn(int row, std::size_t index = 0) { return *Lane(row).clips().at(index); }
    Vorn::DAW::Transport& Transport() { return *studio->getTransport(); }
    juce::UndoManager& Undo() { return *project->getUndoManager(); }
    // Window coordinates of a point in a clip view.
    Point InWindow(const AudioClip& clip, Point p) const { return clip.convertPointTo(p, nullptr); }
    void Select(AudioClip& clip) { controller->clipSelectionChanged(true, clip); }
    // A pan that begins straight below `from` (so it begins with no sideways travel), then
    // goes to `to` and lifts there.
    void Pan(Point from, Point to)
    {
        host.press(from);
        host.advance(0.02);
        const Point begun{from.x, from.y + 20};
        host.move(begun);
        for (int i = 1; i <= 4; ++i) {
            host.advance(0.02);
            const float t = static_cast<float>(i) / 4.0f;
            host.move({begun.x + (to.x - begun.x) * t, begun.y + (to.y - begun.y) * t});
        }
        host.release(to);
    }

    // The project's tree as text, without what no edit's undo covers: the selection, the
    // clip id counter and the engine's reload notices.
    std::string TreeText()
    {
        auto copy = project->getProjectRoot().createCopy();
        std::function<void(juce::ValueTree)> strip = [&](juce::ValueTree node) {
            for (const auto& id : {Ids::isSelected, Ids::lastClipId, Ids::updateAction})
                node.removeProperty(id, nullptr);
            for (auto child : node)
                strip(child);
        };
        strip(copy);
        return copy.toXmlString().toStdString();
    }
    std::string TransactionName() { return Undo().getUndoDescription().toStdString(); }

    void WriteTake(const std::string& name, std::vector<float> samples)
    {
        std::filesystem::create_directories(folder / "Audio");
        ASSERT_TRUE(DawTest::WriteWav(folder / "Audio" / name, {std::move(samples)}, 16));
    }

    TestSupport::TempFolder folder;
    TestSupport::UI::Host host;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    TestSupport::UI::FakeTimeLineViewController fake;
    ChannelFactory factory;
    std::unique_ptr<Vorn::DAW::Project> project;
    std::unique_ptr<Vorn::DAW::Engine> studio;
    std::shared_ptr<TimeLineTracksViewController> controller;
};

} // namespace TracksTest
