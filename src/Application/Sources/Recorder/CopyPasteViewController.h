#pragma once
// The tablet recorder's copy/paste popover: copy the armed track, paste into it, bounce
// every track to track 1. Each button sends its action to the recorder, which closes the
// popover first; a tap outside closes it too, and either way the popover's button goes
// back to 0. Main thread.

#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class RecorderViewController;

class CopyPasteViewController final : public Platform::UI::ViewController,
                                      public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr float kWidth = 256, kButtonHeight = 44;

    // Held weakly: the recorder holds this controller.
    explicit CopyPasteViewController(const std::shared_ptr<RecorderViewController>& recorder);
    std::string className() const override { return "CopyPaste ViewController"; }
    void loadView() override;
    Platform::UI::Size preferredSize() const { return {kWidth, 3 * kButtonHeight}; }

    void popoverControllerDidDismissPopover(Platform::UI::PopoverController&) override;

    std::shared_ptr<Platform::UI::Button> copyButton, pasteButton, bounceButton;

private:
    std::weak_ptr<RecorderViewController> recorder_;
};
