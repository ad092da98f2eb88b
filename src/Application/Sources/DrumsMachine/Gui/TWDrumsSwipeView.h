#pragma once
// Stepping through styles or substyles for the rotary selector, by swipe (left: next, right:
// previous) or by its buttons' actions, wrapping at both ends. The base view steps nowhere;
// StyleSwipeView steps over the library's styles, SubstyleSwipeView over the chosen style's
// substyles, each handing the new index to the rotary (over an empty level: 0 forward, -1
// back, which the rotary ignores).

#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace Platform::UI {
class SwipeGestureRecognizer;
}

class TWDrumsSwipeView : public Platform::UI::View {
public:
    template <typename T>
    static std::shared_ptr<T> make(const Platform::UI::Rect& frame)
    {
        auto view = std::make_shared<T>();
        view->setFrame(frame);
        view->awakeFromLayout();
        return view;
    }

    std::string className() const override { return "TWDrumsSwipeView"; }
    // The two swipe recognisers and the label, made once.
    void awakeFromLayout() override;

    void setIndex(int index) { selected_ = index; }
    void resetIndex() { selected_ = 0; }
    void updateText(const std::string& text);
    virtual void setNext() {}
    virtual void setPrevious() {}
    void onNext(Platform::UI::Control*) { setNext(); }
    void onPrevious(Platform::UI::Control*) { setPrevious(); }
    void onLeftSwipe() { setNext(); }
    void onRightSwipe() { setPrevious(); }

    int selected() const { return selected_; }
    void setController(const std::shared_ptr<TWDrumsSwipeTarget>& controller) { controller_ = controller; }
    const std::shared_ptr<Platform::UI::Label>& label() const { return label_; }

protected:
    // selected + step, wrapped over a level of `count` entries.
    void step(int by, int count);
    std::shared_ptr<TWDrumsSwipeTarget> controller() const { return controller_.lock(); }

    int selected_ = 0;

private:
    std::weak_ptr<TWDrumsSwipeTarget> controller_;
    std::shared_ptr<Platform::UI::SwipeGestureRecognizer> leftSwipe_, rightSwipe_;
    std::shared_ptr<Platform::UI::Label> label_;
};

class StyleSwipeView : public TWDrumsSwipeView {
public:
    std::string className() const override { return "StyleSwipeView"; }
    void setNext() override { stepStyles(1); }
    void setPrevious() override { stepStyles(-1); }

private:
    void stepStyles(int by);
};

class SubstyleSwipeView : public TWDrumsSwipeView {
public:
    std::string className() const override { return "SubstyleSwipeView"; }
    void setNext() override { stepSubstyles(1); }
    void setPrevious() override { stepSubstyles(-1); }

private:
    void stepSubstyles(int by);
};
