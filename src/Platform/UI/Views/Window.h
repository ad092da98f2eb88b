#pragma once
// The root of the view tree: the portrait screen, the root controller's view turned to the
// interface orientation, and an overlay above everything that is hit first. It turns input
// (window coordinates, times from the main run loop) into touches and gathers the region
// that needs drawing.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <map>
#include <vector>

namespace Platform::UI {

class GestureRecognizer;

class Window : public View {
public:
    // Posted around a rotation; the user info is the new orientation.
    static constexpr const char* kWillRotateNotice = "InterfaceWillChangeOrientation";
    static constexpr const char* kDidRotateNotice = "InterfaceDidChangeOrientation";
    // Posted as the keyboard comes and goes; the user info is a KeyboardNotice.
    static constexpr const char* kKeyboardWillShowNotice = "KeyboardWillShow";
    static constexpr const char* kKeyboardDidShowNotice = "KeyboardDidShow";
    static constexpr const char* kKeyboardWillHideNotice = "KeyboardWillHide";
    static constexpr const char* kKeyboardDidHideNotice = "KeyboardDidHide";

    static std::shared_ptr<Window> make(const DeviceProfile& profile, NotificationCenter* notices = nullptr);
    explicit Window(const DeviceProfile& profile, NotificationCenter* notices);
    ~Window() override;

    std::string className() const override { return "Window"; }
    Window* window() const override { return const_cast<Window*>(this); }
    const DeviceProfile& profile() const { return profile_; }

    void setRootViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setOverlay(View::Ptr overlay);
    View::Ptr overlay() const { return overlay_; }
    View::Ptr hitTest(Point point) override;
    // Adds a view covering the turned interface, above the root controller's view and what
    // was added before, under the overlay; it turns with the interface until removed.
    void addInterfaceLayer(const View::Ptr& layer);

    // Input for one finger, in window coordinates.
    void touchBegan(int finger, Point point);
    void touchMoved(int finger, Point point);
    void touchEnded(int finger, Point point);
    void touchCancelled(int finger);
    // A trackpad's magnify gesture at a point: its phase (began, moved, ended) and total
    // scale, for the nearest pinch recognizer that takes it.
    void magnify(Point at, float scale, TouchPhase phase);
    // A mouse wheel at a point: the view under it or its nearest ancestor that takes the
    // turn; false when none does.
    bool wheel(Point at, int notches, bool fine);

    // The first responder. Setting one asks the current one to resign first (false when it
    // refuses); the keyboard shows while the first responder takes text.
    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
    bool setFirstResponder(const std::shared_ptr<Responder>& responder);
    void clearFirstResponder();
    bool isKeyboardShown() const { return keyboardShown_; }
    // Typing, for the first responder when it takes text.
    void insertText(const std::string& text);
    void deleteBackward();
    void pressReturn();

    // A recognizer moved on or let go of the touches it held.
    void recognizerChanged(GestureRecognizer& recognizer);

    // Turns the interface when the root controller agrees; false when it refuses.
    bool rotateTo(InterfaceOrientation orientation, double seconds);
    InterfaceOrientation orientation() const { return orientation_; }
    // A desktop shows the interface standing upright, whichever way the device is held:
    // the interface's size as it stands, and the transform from window coordinates to it
    // (the identity in portrait).
    Size uprightSize() const { return profile_.interfaceSize(orientation_); }
    AffineTransform uprightTransform() const;
    Point fromUpright(Point upright) const;

    // The region to redraw, in window coordinates; taking it clears it.
    void invalidate(const Rect& rect);
    Rect takeDirtyRegion();
    bool needsDisplay() const { return !dirty_.isEmpty(); }
    // Lays out whatever asked for it, before drawing; the dirty listener hears of it too.
    void scheduleLayout()
    {
        const bool wasPending = layoutPending_;
        layoutPending_ = true;
        if (!wasPending && dirtyListener_)
            dirtyListener_();
    }
    void layoutIfPending();
    // Moves the animated properties of this window's views.
    Animator& animator() { return animator_; }
    // Told whenever a region becomes dirty (the window host repaints on its next tick).
    void setDirtyListener(std::function<void()> listener) { dirtyListener_ = std::move(listener); }

private:
    void layoutRoot();
    void turnToInterface(View& view);
    void showKeyboard(bool show);
    class TextInput* textInput() const;
    void deliver(TouchPhase phase, int finger, Point point);
    struct Route;
    // What the view of a route may now see: cancelled by a recognizer, or held touches passed on.
    void settle(Route& route);

    DeviceProfile profile_;
    NotificationCenter* notices_;
    Animator animator_;
    std::shared_ptr<ViewController> root_;
    View::Ptr overlay_;
    std::vector<std::weak_ptr<View>> layers_;
    InterfaceOrientation orientation_;
    struct Route {
        std::shared_ptr<Touch> touch;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool held = false, cancelled = false;
    };
    std::map<int, Route> touches_;
    std::weak_ptr<GestureRecognizer> magnifying_;
    std::weak_ptr<Responder> firstResponder_;
    bool keyboardShown_ = false, switchingResponder_ = false;
    struct LastTouch {
        double endTime = -1e9;
        Point end;
        float movement = 0;
        int tapCount = 0;
    } last_;
    Rect dirty_;
    bool layoutPending_ = false;
    std::function<void()> dirtyListener_;
};

} // namespace Platform::UI
