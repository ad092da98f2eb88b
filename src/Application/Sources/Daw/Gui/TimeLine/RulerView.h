#pragma once
// The strip above the studio's tracks: bar numbers and bar and beat ticks for the current
// zoom and scroll position, the playhead indicator, and the loop or punch region with its
// two handles, by which the player sets the transport's locators.
//
// One region serves both: when the first locator (loopStart) lies before the second
// (loopEnd) it is a loop region, drawn green; at or after it, a punch-in region, drawn red.
// Dragging the region moves it keeping its length; dragging a handle moves one edge (past
// the other, the region changes kind); dragging on the ruler draws a new region, a loop
// rightwards and a punch region leftwards; a tap on the region moves the playhead there and
// a double tap switches looping (or punch) on or off. Positions snap through the timeline
// manager and never go below 0. While the transport records, every gesture is ignored.
//
// The owner sets visibleX on every scroll and visibleWidth on every zoom, calls
// updateView after each, and places the indicator. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/TickLines.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::DAW {
class Transport;
}
namespace Platform::UI {
class GestureRecognizer;
class GestureRecognizerDelegate;
} // namespace Platform::UI
class LoopHandleView;
class RulerIndicator;
class TimeLineManager;

class RulerView : public Platform::UI::View {
public:
    static constexpr std::size_t kBarTicks = 24;
    static constexpr std::size_t kBeatTicks = 90;
    static constexpr float kBeatTickHeight = 8;
    // A region narrower than this shows no handles.
    static constexpr float kHandlesMinimumWidth = 60;
    static constexpr float kHandleWidth = 30;

    // One bar number as drawn: its left edge in the ruler and its text.
    struct Label {
        float x;
        std::string text;
        friend bool operator==(const Label&, const Label&) = default;
    };

    // The manager and the transport are not owned and outlive the ruler.
    static std::shared_ptr<RulerView> make(TimeLineManager& manager, Vorn::DAW::Transport& transport, bool tablet,
                                           const Platform::UI::Rect& frame);
    RulerView(TimeLineManager& manager, Vorn::DAW::Transport& transport, bool tablet);
    ~RulerView() override;

    std::string className() const override { return "RulerView"; }

    float visibleX() const { return visibleX_; }
    void setVisibleX(float x) { visibleX_ = x; }
    // The content width of the tracks: the zoomed width of the whole project.
    float visibleWidth() const { return visibleWidth_; }
    void setVisibleWidth(float width) { visibleWidth_ = width; }
    // 1: bars and beats, the only kind drawn.
    int rulerType() const { return rulerType_; }
    void setRulerType(int type) { rulerType_ = type; }

    // Redraws the numbers and places the ticks.
    void updateView();
    // Places the region and its handles from the manager's locators.
    void updateLoopPosition();
    // Colours the region from its kind and the transport's loop and punch switches.
    void updateLoopColors();
    // The first locator at or after the second: a punch region.
    bool isInPunchState() const;
    // The manager's locators into the transport, truncated to whole frames.
    void storeLoopParameters();
    // The double tap: switches punch (punch region) or looping (loop region).
    void invertLoopState();

    // The bar numbers the ruler draws now.
    std::vector<Label> barLabels() const;

    const std::shared_ptr<RulerIndicator>& indicator() const { return indicator_; }
    const Platform::UI::View::Ptr& loopView() const { return loopView_; }
    const std::shared_ptr<LoopHandleView>& leftHandle() const { return leftHandle_; }
    const std::shared_ptr<LoopHandleView>& rightHandle() const { return rightHandle_; }
    const TickLines& barTicks() const { return *bars_; }
    const TickLines& beatTicks() const { return *beats_; }

    void draw(Platform::UI::Canvas& canvas) override;
    void layoutSubviews() override;

protected:
    void didMoveToWindow() override;

private:
    void build();
    void updateLines();
    void addGestures();
    // Gesture actions.
    void loopDragged(Platform::UI::GestureRecognizer& pan);
    void loopTapped(Platform::UI::GestureRecognizer& tap);
    void loopDoubleTapped(Platform::UI::GestureRecognizer& tap);
    void loopHandleDragged(Platform::UI::GestureRecognizer& pan, LoopHandleView& handle);
    void rulerDragged(Platform::UI::GestureRecognizer& pan);

    // Whether a gesture may act now; one that begins takes the view from the auto-scroll.
    bool gestureMayAct(const Platform::UI::GestureRecognizer& gesture);
    // The snapped sample at a content x, never below 0.
    float snappedSampleAt(float contentX) const;
    float touchX(const Platform::UI::GestureRecognizer& gesture) const;
    // After a handle or ruler drag: punch and looping exclude each other.
    void settleTransportMode();

    TimeLineManager& manager_;
    Vorn::DAW::Transport& transport_;
    bool tablet_;
    float visibleX_ = 0;
    float visibleWidth_ = 1024;
    int rulerType_ = 1;
    Platform::UI::Color numbersColor_;
    std::unique_ptr<TickLines> bars_, beats_;
    std::shared_ptr<RulerIndicator> indicator_;
    Platform::UI::View::Ptr loopView_;
    std::shared_ptr<LoopHandleView> leftHandle_, rightHandle_;
    Platform::UI::View::Ptr topLineView_, bottomLineView_;
    std::shared_ptr<Platform::UI::GestureRecognizerDelegate> ownTouchesOnly_;

    // What a region or handle drag began from.
    float panX_ = 0;
    float lastX_ = 0;
    float lastSample_ = 0;
    bool isPunching_ = false;
};
