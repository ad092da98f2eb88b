#pragma once
// One audio track's row in the navigator: a block for each audio clip of the track, placed
// with the whole project across the row's width, and a one-point rule along its bottom. It
// watches the track's item, so clips added to or removed from the tree appear or vanish
// between rebuilds. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <vector>

class NavigatorClip;
class TimeLineManager;

class NavigatorTrack : public Platform::UI::View, public ProjectItemDelegate {
public:
    // The manager is not owned and outlives the row.
    static std::shared_ptr<NavigatorTrack> make(const Vorn::DAW::Project::Item& track, const TimeLineManager& timeLine,
                                                const Platform::UI::Rect& frame);
    NavigatorTrack(const Vorn::DAW::Project::Item& track, const TimeLineManager& timeLine,
                   const Platform::UI::Rect& frame);
    ~NavigatorTrack() override;
    std::string className() const override { return "NavigatorTrack"; }

    // The track's clip colours (only the first is used) and its selected clip's border.
    std::vector<Platform::UI::Color> clipsColors;
    Platform::UI::Color selectedBorderColor;

    // Null for the drum row, which has no item.
    ItemWrapper* itemWrapper() { return wrapper_.get(); }
    const std::vector<Platform::UI::View::Ptr>& clips() const { return clips_; }
    const Platform::UI::View::Ptr& lineView() const { return lineView_; }

    // Rebuilds the blocks from the tree; a rebuild never doubles them.
    virtual void createClips();
    void createClipForItem(const Vorn::DAW::Project::Item& clip);
    void destroyClipForItem(const juce::ValueTree& clip);
    virtual void updateClipsPositions();

    // The whole project across the row: samples and beats to points. A project of no length
    // puts everything at 0.
    float getXBySample(float sample) const;
    float getXByBeat(float beat) const;

    void itemChildAdded(juce::ValueTree& child) override;
    void itemChildRemoved(juce::ValueTree& child) override;

protected:
    // A row without a project item (the drum row).
    NavigatorTrack(const TimeLineManager& timeLine, const Platform::UI::Rect& frame);
    void removeClips();
    void addClip(const Platform::UI::View::Ptr& clip);
    // The grey rule just below the frame's bottom edge, following the row's width.
    void addBottomRule(const Platform::UI::Rect& frame);

private:
    const TimeLineManager& timeLine_;
    std::unique_ptr<ItemWrapper> wrapper_;
    std::vector<Platform::UI::View::Ptr> clips_;
    Platform::UI::View::Ptr lineView_;
};
