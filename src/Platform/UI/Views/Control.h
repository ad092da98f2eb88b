#pragma once
// A view that tracks a touch and reports to its targets through control events, by
// selector name: the target's action is looked up once, when the target is added, and
// called directly on every event. Targets are held weakly; a target that is gone is
// skipped. A disabled control takes the touch and reports nothing.

#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

namespace Platform::UI {

enum ControlEvent : unsigned {
    kTouchDown = 1u << 0,
    kTouchDownRepeat = 1u << 1,
    kTouchDragInside = 1u << 2,
    kTouchDragOutside = 1u << 3,
    kTouchDragEnter = 1u << 4,
    kTouchDragExit = 1u << 5,
    kTouchUpInside = 1u << 6,
    kTouchUpOutside = 1u << 7,
    kTouchCancel = 1u << 8,
    kValueChanged = 1u << 12,
    kEditingDidBegin = 1u << 16,
    kEditingChanged = 1u << 17,
    kEditingDidEnd = 1u << 18,
    kEditingDidEndOnExit = 1u << 19,
    kAllTouchEvents = 0xfffu,
    kAllEvents = 0xffffffffu,
};

// How a control places its content (the phone's numbering).
enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

// States, as bits: a button looks up its images by them.
enum ControlState : unsigned { kStateNormal = 0, kStateHighlighted = 1, kStateDisabled = 2, kStateSelected = 4 };

class Control : public View {
public:
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool on);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool on);
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    unsigned state() const;

    HorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
    void setContentHorizontalAlignment(HorizontalAlignment a);
    VerticalAlignment contentVerticalAlignment() const { return vertical_; }
    void setContentVerticalAlignment(VerticalAlignment a);

    // False, with the reason, when the target's class has no such action.
    bool addTarget(const std::shared_ptr<Responder>& target, const std::string& selector, unsigned events,
                   std::string* error = nullptr);
    void removeTarget(const Responder* target, const std::string& selector, unsigned events);
    void sendActionsForControlEvents(unsigned events);

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // Steps of tracking one touch; returning false from begin or continue stops tracking.
    virtual bool beginTracking(const Touch&) { return true; }
    virtual bool continueTracking(const Touch&) { return true; }
    virtual void endTracking(const Touch&) {}
    virtual void cancelTracking() {}
    // Within the control, or within the touch slop around it.
    bool isNearby(Point point) const;

private:
    struct Target {
        std::weak_ptr<Responder> target;
        std::string selector;
        // The registry keeps every action it was given for the program's life.
        const ClassRegistry::Action* action;
        unsigned events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true, highlighted_ = false, selected_ = false, tracking_ = false, touchInside_ = false;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
    VerticalAlignment vertical_ = VerticalAlignment::Center;
};

} // namespace Platform::UI
