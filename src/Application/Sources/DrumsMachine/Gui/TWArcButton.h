#pragma once
// One segment of a ring: a sector between two radii, drawn into a released and a pressed image
// and hit-tested in polar form, so segments that share one square frame each claim only their
// own sector and a miss falls through to the segment beneath. A segment without a title takes
// no touches. A draggable segment lifts its pattern out: a hold of 0.5 s or a move of more
// than 10 points starts a drag, which shows a morphing copy of the sector (TWArcAnim) and hands
// a floating copy to the delegate.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsControlDelegates.h"
#include "MTK/Nxux/NXTimer.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <optional>
#include <string>

class DraggableSurface;
class TWArcAnim;

class TWArcButton : public Platform::UI::ImageView {
public:
    static constexpr double kDragHoldSeconds = 0.5;
    static constexpr float kDragMoveThreshold = 10;
    static constexpr float kLabelSide = 120;
    // The floating copy's height: a slot of the sequence.
    static constexpr float kCopyHeight = 58;

    struct Radii {
        float inner, outer;
    };
    // Both rings' radii: the larger on a 4-inch phone or a tablet.
    static Radii ringRadii(bool fourInchOrPad);

    struct Colors {
        Platform::UI::Color releasedFill, releasedStroke, pressedFill, pressedStroke, shadow1, shadow2;
    };
    static Colors patternRingColors();

    template <typename T = TWArcButton>
    static std::shared_ptr<T> make(const Platform::UI::Rect& frame)
    {
        auto button = std::make_shared<T>();
        button->setFrame(frame);
        button->addSubview(button->rotatedLabel());
        return button;
    }
    TWArcButton();
    ~TWArcButton() override;
    std::string className() const override { return "TWArcButton"; }

    // Geometry and looks; applyChanges renders them.
    void setArc(float startDegrees, float sizeDegrees, float innerRadius, float outerRadius);
    void setColors(const Colors& colors) { colors_ = colors; }
    void setTextColors(Platform::UI::Color off, Platform::UI::Color on);
    void setLabelToInside(bool inside) { labelToInside_ = inside; }
    void setCanDrag(bool can) { canDrag_ = can; }
    void setScreenScale(float scale) { screenScale_ = scale; }
    // The drag's shape differs on the smallest phone.
    void setFourInchOrPad(bool on) { fourInchOrPad_ = on; }
    bool fourInchOrPad() const { return fourInchOrPad_; }
    // No title: no touches.
    void setLabelText(std::optional<std::string> text);
    void applyChanges();

    void setStatus(bool on);
    bool getStatus() const { return currentStatus_; }
    void setDelegate(const std::shared_ptr<TWArcButtonDelegate>& delegate) { delegate_ = delegate; }

    float arcStartDegrees() const { return start_; }
    float arcSizeDegrees() const { return size_; }
    float arcMidDegrees() const { return start_ + size_ / 2; }
    float arcInnerRadius() const { return inner_; }
    float arcOuterRadius() const { return outer_; }
    bool labelToInside() const { return labelToInside_; }
    bool canDrag() const { return canDrag_; }
    const std::optional<std::string>& labelText() const { return labelText_; }
    const std::shared_ptr<Platform::UI::Label>& rotatedLabel() const { return rotatedLabel_; }
    const Colors& colors() const { return colors_; }
    float magnifyFactor() const { return magnifyFactor_; }
    void setMagnifyFactor(float beats) { magnifyFactor_ = beats; }
    Platform::UI::Point touchStartDrag() const { return touchStartDrag_; }

    // Polar form about the bounds' centre.
    Platform::UI::Point polarPointAtDegrees(float degrees, float radius) const;
    bool sectorContains(Platform::UI::Point point) const;
    bool pointInside(Platform::UI::Point point) const override;

    // The sector's outline about a centre, from the outer arc's end back to its start and then
    // along the inner arc.
    static Platform::UI::Path sectorPath(Platform::UI::Point centre, float start, float size, float inner, float outer);
    Platform::UI::Image renderImage(Platform::UI::Color stroke, Platform::UI::Color fill, bool pressed) const;

    // Drag.
    void activateTimer(bool on);
    bool isTimerRunning() const { return touchTimer_ && touchTimer_->isRunning(); }
    void startDrag();
    void closeDrag();
    void clearClone();
    void clear()
    {
        closeDrag();
        clearClone();
    }
    bool isDragging() const { return arcAnim_ != nullptr; }
    const std::shared_ptr<TWArcAnim>& arcAnim() const { return arcAnim_; }
    const std::shared_ptr<DraggableSurface>& dummy() const { return dummy_; }
    // The screen face that holds the selector: three levels up, or as far as there are.
    Platform::UI::View::Ptr drumsRootView() const;

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

protected:
    // Whether the pressed image shows while on (the pattern ring: only when draggable).
    virtual bool showsPressedWhenOn() const { return canDrag_; }
    void applyStatus();
    std::shared_ptr<TWArcButtonDelegate> delegate() const { return delegate_.lock(); }
    Platform::UI::Point locationInRoot(const Platform::UI::Touches& touches) const;

private:
    float start_ = 0, size_ = 0, inner_ = 0, outer_ = 0;
    Colors colors_ = patternRingColors();
    Platform::UI::Color defaultTextColor_, hiliteTextColor_;
    std::optional<std::string> labelText_;
    std::shared_ptr<Platform::UI::Label> rotatedLabel_;
    bool labelToInside_ = false;
    bool canDrag_ = false;
    bool currentStatus_ = false;
    float screenScale_ = 2;
    bool fourInchOrPad_ = true;
    std::weak_ptr<TWArcButtonDelegate> delegate_;
    std::unique_ptr<NXTimer> touchTimer_;
    Platform::UI::Point touchStartDrag_;
    std::shared_ptr<TWArcAnim> arcAnim_;
    std::shared_ptr<DraggableSurface> dummy_;
    float magnifyFactor_ = 0;
};
