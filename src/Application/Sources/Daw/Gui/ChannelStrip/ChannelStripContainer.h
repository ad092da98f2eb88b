#pragma once
// The view that holds the studio's one channel strip: the strip of the selected track,
// made anew each time the selection changes. Studio rows number the tracks: row 0 is the
// drum track, rows 1 to 8 the audio tracks 0 to 7. Main thread.

#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripViewController.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

class ChannelStripContainer : public Platform::UI::ViewController {
public:
    static constexpr int kRows = 9;

    explicit ChannelStripContainer(ChannelStripViewController::Setup setup);
    std::string className() const override { return "ChannelStripContainer"; }

    // Not owned.
    void setTimeLineViewController(ITimeLineViewController* timeline) { timeline_ = timeline; }
    void setMainViewController(std::weak_ptr<IMainViewController> main) { main_ = std::move(main); }

    // Shows the strip of the studio row; a row outside 0 to 8 shows none.
    void createStripForTrack(int row);
    const std::shared_ptr<ChannelStripViewController>& currentStrip() const { return currentStrip_; }

private:
    ChannelStripViewController::Setup setup_;
    ITimeLineViewController* timeline_ = nullptr;
    std::weak_ptr<IMainViewController> main_;
    std::shared_ptr<ChannelStripViewController> currentStrip_;
};
