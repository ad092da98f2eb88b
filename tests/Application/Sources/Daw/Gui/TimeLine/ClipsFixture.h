#pragma once
// A studio project on disk (written as the bridge's tests write one) with one audio track
// whose clips the test gives, its lane in a headless window, and a recording owner that
// selects a clip when asked, as the tracks view does. 100-point bars: 50 points a second,
// 882 samples a point.

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"
#include "TimeLineFixture.h"

#include <string>
#include <vector>

namespace ClipsTest {

namespace Ids = Vorn::DAW::ProjectIds;
using Platform::UI::Point;
using Platform::UI::Rect;

constexpr float kSamplesPerPoint = 882;
constexpr float kLaneTop = 100;
constexpr float kLaneHeight = 80;

inline std::string Clip(const std::string& attributes, const std::string& type = "AUDIOCLIP")
{
    static int next = 0;
    return "<" + type + " id=\"C" + std::to_string(++next) + "\" name=\"c\" " + attributes + "/>";
}

// A clip of the take "T1_C003.wav" from `start` to `end` on the timeline, its whole take,
// with fades of its whole length unless given.
inline std::string WholeTake(long start, long end, const std::string& extra = {}, long fadeIn = 0, long fadeOut = -1)
{
    const auto length = std::to_string(end - start);
    const auto out = fadeOut < 0 ? length : std::to_string(fadeOut);
    return Clip("clipId=\"3\" audioFile=\"T1_C003.wav\" playStartSample=\"" + std::to_string(start) +
                "\" playEndSample=\"" + std::to_string(end) + "\" waveStartSample=\"0\" waveEndSample=\"" + length +
                "\" totalLength=\"" + length + "\" fadeInSample=\"" + std::to_string(fadeIn) + "\" fadeOutSample=\"" +
                out + "\" " + extra);
}

// Records the requests; selecting writes the item's flag as the tracks view does.
class RecordingOwner final : public ClipActionDelegate {
public:
    void clipSelectionChanged(bool selected, AudioClip& clip) override
    {
        calls.push_back(selected ? "select" : "deselect");
        clip.clipItem().getNode().setProperty(Ids::isSelected, selected, nullptr);
    }
    void displayMenuForClip(AudioClip&, Point at) override
    {
        calls.push_back("menu");
        menuAt = at;
    }
    void handleDrag(Platform::UI::GestureRecognizer&, AudioClip&) override { calls.push_back("drag"); }
    void handleResizeLeft(Platform::UI::GestureRecognizer&, AudioClip&) override { calls.push_back("left"); }
    void handleResizeRight(Platform::UI::GestureRecognizer&, AudioClip&) override { calls.push_back("right"); }
    std::vector<std::string> calls;
    Point menuAt;
};

class ClipsFixture : public TimeLineTest::TimeLineFixture {
protected:
    ClipsFixture() { SetBarWidth(100); }

    // Opens the project with the track's clips and shows its lane.
    void Open(const std::string& clips)
    {
        std::vector<StudioTest::TrackSpec> specs(1);
        specs[0].children = clips;
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, false));
        lane = TimeLineTrack::make(Track(), *manager, {0, kLaneTop, 1000, kLaneHeight});
        lane->setContainer(&owner);
        lane->clipsColors = {Platform::UI::Color::rgba(1, 0, 0), Platform::UI::Color::rgba(0, 0, 1)};
        lane->selectedBorderColor = Platform::UI::Color::rgba(0, 1, 0);
        host.window().addSubview(lane);
        lane->createClips();
        host.window().layoutIfNeeded();
    }
    Vorn::DAW::Project::Item Track() { return project->getMainGroup().findItemWithName("Core").getChild(0); }
    std::filesystem::path Audio(const std::string& name) const { return folder / "Audio" / name; }
    // Window coordinates of a point in a clip view.
    Point InWindow(const AudioClip& clip, Point p) const
    {
        return {clip.frame().origin.x + p.x, kLaneTop + clip.frame().origin.y + p.y};
    }

    TestSupport::TempFolder folder;
    TestSupport::UI::Host host;
    std::unique_ptr<Vorn::DAW::Project> project;
    RecordingOwner owner;
    std::shared_ptr<TimeLineTrack> lane;
};

} // namespace ClipsTest
