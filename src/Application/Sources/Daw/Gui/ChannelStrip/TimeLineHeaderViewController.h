#pragma once
// A track's header beside its lane on the tablet: it shows the track's switches and follows
// them in the project tree whatever changes them (the channel strip, the recorder, undo, a
// reload), and a touch selects its lane and shows its channel strip. This base holds what the
// audio and the drum headers share. Main thread.

#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class IRecorderMultiTrax;
class ITimeLineViewController;

class TimeLineHeaderViewController : public Platform::UI::ViewController, public ProjectItemDelegate {
public:
    // The headers' height; their width is the studio's.
    static constexpr float kHeight = 70;

    // `item` is the track's processor item in the project tree.
    TimeLineHeaderViewController(std::string layoutName, const Vorn::DAW::Project::Item& item, int trackIndex);
    ~TimeLineHeaderViewController() override;

    // Not owned.
    void setTimeLineViewController(ITimeLineViewController* timeline) { timeline_ = timeline; }

    int trackIndex() const { return trackIndex_; }
    // The studio row of the header's lane: 0 the drum track, audio track i at i + 1.
    virtual int row() const = 0;
    // Reads every switch from the studio.
    virtual void updateButtons() = 0;

    void touchesEnded(const Platform::UI::Touches& touches) override;

protected:
    IRecorderMultiTrax* multiTrax() const;
    ITimeLineViewController* timeline() const { return timeline_; }
    // The item's value of the property, as a switch shows it.
    float itemValue(const juce::Identifier& property);
    // Selects the header's lane and shows its channel strip.
    void selectOwnLane();

private:
    int trackIndex_;
    ITimeLineViewController* timeline_ = nullptr;
    ItemWrapper itemWrapper_;
};
