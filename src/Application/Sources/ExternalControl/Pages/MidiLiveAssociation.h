#pragma once
// The overlay of a MIDI learn: "Waiting..." until a control arrives, then "Control received!"
// with its icon lit, gone half a second later. A tap on its grey ground cancels the learn
// that runs, a rig parameter's before a global control's. Whoever places it hears when it
// goes, and lets go of it then.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>

namespace Platform::UI {
class ClassRegistry;
}

class MidiLiveAssociation final : public Platform::UI::ViewController {
public:
    static constexpr const char* kWaitingText = "Waiting...";
    static constexpr const char* kReceivedText = "Control received!";
    static constexpr double kHideDelaySeconds = 0.5;
    static constexpr Platform::UI::Size kTabletSize{1024, 768};
    static constexpr Platform::UI::Size kMessageSize{240, 140};

    static constexpr const char* kClassName = "MidiLiveAssociation";

    explicit MidiLiveAssociation(bool tablet);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Called once, when the overlay has left its superview.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    // The learn succeeded.
    void hideTimed();
    // Cancels the learn that runs and goes at once.
    void onCancel();
    void hideDelayed();

    void viewDidLoad() override;

    std::shared_ptr<Platform::UI::View> mpGrayView, mpNotificationView;
    std::shared_ptr<Platform::UI::Label> opInProgressLabel;
    std::shared_ptr<Platform::UI::ImageView> mpIcon;

private:
    const bool tablet_;
    std::function<void()> onClose_;
    Platform::Timer hide_;
};
