#pragma once
// The lane of one audio track in the studio timeline: one clip view for each audio clip of
// the track (a freeze clip gets none), each placed by its start and end on the timeline,
// and a one-point line along the bottom edge. It watches the track's item and adds or
// removes clip views as clip items come and go. Its owner sets its frame, its clips'
// delegate and colours, then calls createClips. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"

#include "Platform/UI/Geometry/Color.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class ScrollView;
}

class TimeLineTrack : public Platform::UI::View, public ProjectItemDelegate {
public:
    static Platform::UI::Color separatorColor()
    {
        return Platform::UI::Color::rgba(122 / 255.0f, 1 / 255.0f, 1 / 255.0f);
    }

    // Use make: the separator, along the bottom of this frame, is added once the lane is
    // shared. The lane takes its frame before its clips.
    TimeLineTrack(const Vorn::DAW::Project::Item& track, TimeLineManager& timeLine, const Platform::UI::Rect& frame);
    static std::shared_ptr<TimeLineTrack> make(const Vorn::DAW::Project::Item& track, TimeLineManager& timeLine,
                                               const Platform::UI::Rect& frame);
    ~TimeLineTrack() override;

    // Not owned; every clip view's delegate.
    ClipActionDelegate* container() const { return container_; }
    void setContainer(ClipActionDelegate* container) { container_ = container; }
    // The timeline's track scroll view; not owned.
    std::weak_ptr<Platform::UI::ScrollView> parentScrollView;
    // Top and bottom of the clips' gradient, and the selected clip's border.
    std::vector<Platform::UI::Color> clipsColors;
    Platform::UI::Color selectedBorderColor;

    ItemWrapper& itemWrapper() { return *wrapper_; }
    const std::vector<std::shared_ptr<AudioClip>>& clips() const { return clips_; }
    const Platform::UI::View::Ptr& lineView() const { return lineView_; }
    float trackWidth() const { return trackWidth_; }

    void createClips();
    void createClipForItem(const Vorn::DAW::Project::Item& clip);
    void destroyClipForItem(const juce::ValueTree& clip);
    void updateClipsPositions();
    void scrolled(int direction);
    void pinchGestureStarted();
    void pinchGestureFinished();

    void itemChildAdded(juce::ValueTree& child) override;
    void itemChildRemoved(juce::ValueTree& child) override;

private:
    void build(const Platform::UI::Rect& frame);

    TimeLineManager& timeLine_;
    std::unique_ptr<ItemWrapper> wrapper_;
    ClipActionDelegate* container_ = nullptr;
    std::vector<std::shared_ptr<AudioClip>> clips_;
    Platform::UI::View::Ptr lineView_;
    float trackWidth_ = 0;
};
