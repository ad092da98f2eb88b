#pragma once
// The overlay over the whole drum screen while a render runs: a black veil, a message box
// with the progress text, and every touch taken, except that a touch beginning on the
// tap-tempo button taps the tempo (the delegate hears it) and lights the button until the
// touch ends.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsDelegates.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class TWDrumsModalProgressView : public Platform::UI::View {
public:
    static constexpr float kVeilAlpha = 0.7f;

    static std::shared_ptr<TWDrumsModalProgressView> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TWDrumsModalProgressView"; }

    // The message box's frame, border, corners and shadow.
    void initBackground();
    void showMessage(const std::string& text);
    // Hides the box, clears the veil and leaves the screen.
    void clear();

    Platform::UI::View::Ptr hitTest(Platform::UI::Point point) override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches&) override {}
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

    // The drum screen's tap-tempo button, which the overlay leaves reachable.
    void setTapTempoButton(const std::shared_ptr<Platform::UI::Control>& button) { tapTempoButton_ = button; }
    const std::shared_ptr<Platform::UI::Control>& tapTempoButton() const { return tapTempoButton_; }
    const std::shared_ptr<Platform::UI::View>& opaqueBackground() const { return opaqueBackground_; }
    const std::shared_ptr<Platform::UI::Label>& messageLabel() const { return messageLabel_; }
    void setDelegate(const std::shared_ptr<TWDrumsModalProgressViewDelegate>& delegate) { delegate_ = delegate; }

private:
    bool onTapTempo(const Platform::UI::Touches& touches) const;

    std::shared_ptr<Platform::UI::Control> tapTempoButton_;
    std::shared_ptr<Platform::UI::View> opaqueBackground_;
    std::shared_ptr<Platform::UI::Label> messageLabel_;
    std::weak_ptr<TWDrumsModalProgressViewDelegate> delegate_;
};
