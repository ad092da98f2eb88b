#pragma once
// One message line, visible only while it holds text.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class TWDrumsMessageView : public Platform::UI::View {
public:
    static std::shared_ptr<TWDrumsMessageView> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TWDrumsMessageView"; }

    // An empty text hides the line.
    void displayMessage(const std::string& text);
    bool isDisplayingMessage() const;
    const std::shared_ptr<Platform::UI::Label>& messageLabel() const { return messageLabel_; }

private:
    std::shared_ptr<Platform::UI::Label> messageLabel_;
};
