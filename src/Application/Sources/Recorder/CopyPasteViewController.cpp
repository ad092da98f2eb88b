/*
 * Builds a column of three buttons whose touches go straight to the recorder by selector name, so
 * the controller handles none of them itself. The recorder is held weakly and locked at each use.
 */
#include "Application/Sources/Recorder/CopyPasteViewController.h"

#include "Application/Sources/Recorder/RecorderViewController.h"

#include <tuple>

CopyPasteViewController::CopyPasteViewController(const std::shared_ptr<RecorderViewController>& recorder)
    : recorder_(recorder)
{
    setTitle("CopyPaste ViewController");
    setPreferredContentSize(preferredSize());
}

void CopyPasteViewController::loadView()
{
    auto root = Platform::UI::View::make({0, 0, kWidth, 3 * kButtonHeight});
    const auto recorder = recorder_.lock();
    // The rows hold the addresses of the button members, so the loop fills the public fields, at y
    // 0, 44 and 88.
    const std::tuple<std::shared_ptr<Platform::UI::Button>*, const char*, const char*> buttons[] = {
        {&copyButton, "Copy", "hitCopy"}, {&pasteButton, "Paste", "hitPaste"}, {&bounceButton, "Bounce", "hitBounce"}};
    float y = 0;
    for (const auto& [button, title, selector] : buttons) {
        *button = std::make_shared<Platform::UI::Button>();
        (*button)->setFrame({0, y, kWidth, kButtonHeight});
        (*button)->setTitle(title);
        // With the recorder gone the buttons still appear, but without a target.
        if (recorder)
            (*button)->addTarget(recorder, selector, Platform::UI::kTouchUpInside);
        root->addSubview(*button);
        y += kButtonHeight;
    }
    setView(root);
}

void CopyPasteViewController::popoverControllerDidDismissPopover(Platform::UI::PopoverController&)
{
    if (const auto recorder = recorder_.lock(); recorder && recorder->copypastePopoverButton)
        recorder->copypastePopoverButton->setValue(0);
}
