#pragma once
// A help tip: a bubble of text pointing at a rectangle of some view, above it when there is
// room and below otherwise, kept 10 points inside the interface. A tap on the bubble takes it
// away and tells the callback; dismissing from code tells nothing.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <string>

namespace Platform::UI {

class CalloutView : public View {
public:
    static constexpr float kMargin = 10, kPointer = 10, kPadding = 8, kMaximumWidth = 280;

    static std::shared_ptr<CalloutView> make(const std::string& text);

    std::string className() const override { return "CalloutView"; }

    const std::string& text() const { return text_; }
    void setDismissed(std::function<void()> dismissed) { dismissed_ = std::move(dismissed); }

    void presentFromRect(const Rect& rect, View& inView);
    void dismiss();
    bool isShown() const { return layer_ != nullptr; }
    // Whether it points down at the rectangle from above.
    bool pointsDown() const { return pointsDown_; }

    void touchesEnded(const Touches& touches) override;
    void draw(Canvas& canvas) override;

private:
    std::string text_;
    std::shared_ptr<Label> label_;
    View::Ptr layer_;
    bool pointsDown_ = true;
    std::function<void()> dismissed_;
};

} // namespace Platform::UI
