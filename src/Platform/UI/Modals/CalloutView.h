#pragma once
// A help tip: a bubble of text pointing at a rectangle of some view, above it when there is
// room and below otherwise (or the side its style prefers, when there is room), kept 10
// points inside the interface. Its pointer, a triangle as deep as the style's pointer size,
// joins the bubble to the rectangle's edge, so the bubble never lies on what it explains
// while either side has room. A tap on the bubble takes it away and tells the callback;
// dismissing from code tells nothing.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform::UI {

class CalloutView : public View {
public:
    static constexpr float kMargin = 10, kPointer = 10, kPadding = 8, kMaximumWidth = 280;

    enum class Direction { Any, Up, Down }; // Down: the bubble above, pointing down
    struct Style {
        Color background = Color::white(0.12f, 0.92f);
        std::optional<Color> border;
        Color text = Color::white(1);
        Font font = Font::system(14);
        float pointerSize = kPointer; // the gap left for the pointer; 0 for none
        Direction direction = Direction::Any;
        float maximumWidth = kMaximumWidth;
        bool popIn = false;       // grows in from a small size when presented
        bool tapToDismiss = true; // a tap on the bubble takes it away
    };

    static std::shared_ptr<CalloutView> make(const std::string& text);
    // Before it is presented.
    void setStyle(const Style& style) { style_ = style; }
    const Style& style() const { return style_; }

    std::string className() const override { return "CalloutView"; }

    const std::string& text() const { return text_; }
    void setDismissed(std::function<void()> dismissed) { dismissed_ = std::move(dismissed); }

    void presentFromRect(const Rect& rect, View& inView);
    void dismiss();
    bool isShown() const { return !layer_.expired(); }
    // Whether it points down at the rectangle from above.
    bool pointsDown() const { return pointsDown_; }
    // In the tip's own coordinates: the bubble, and the point of its pointer (on the
    // bubble's edge when it has none).
    const Rect& bubble() const { return bubble_; }
    Point pointerTip() const { return pointerTip_; }

    void touchesEnded(const Touches& touches) override;
    void draw(Canvas& canvas) override;

private:
    std::string text_;
    Style style_;
    std::shared_ptr<Label> label_;
    // The window owns the layer and the layer the tip: a tip still shown when its window goes
    // goes with it.
    std::weak_ptr<View> layer_;
    bool pointsDown_ = true;
    Rect bubble_;
    Point pointerTip_;
    std::function<void()> dismissed_;
};

} // namespace Platform::UI
