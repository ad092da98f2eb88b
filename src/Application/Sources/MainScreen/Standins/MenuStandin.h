#pragma once
// Stand-in for the menu with its news: its settings page is the setup panel's navigation
// controller, which it shows over its parent view (above the menu button on a tablet, over
// the whole view on a phone) when asked for the settings or opened.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

class MenuStandin final : public StandinCalls {
public:
    static constexpr float kSettingsWidth = 320, kSettingsHeight = 413;

    // Where it shows: the main view, and the menu button's frame on a tablet or the main
    // view's frame on a phone.
    void create(const Platform::UI::View::Ptr& parent, Platform::UI::Rect presentingFrame, bool tablet)
    {
        record("create");
        parent_ = parent;
        presentingFrame_ = presentingFrame;
        tablet_ = tablet;
    }
    void setSettingsViewController(std::shared_ptr<Platform::UI::ViewController> settings)
    {
        record("setSettingsViewController");
        settings_ = std::move(settings);
    }
    const std::shared_ptr<Platform::UI::ViewController>& settingsViewController() const { return settings_; }
    // Settings are the only page the stand-in holds, so the menu opens on them.
    void display()
    {
        record("display");
        displaySettings();
    }
    void displaySettings()
    {
        record("displaySettings");
        const auto parent = parent_.lock();
        if (!settings_ || !parent || settings_->view()->superview() == parent)
            return;
        const Platform::UI::Rect frame =
            tablet_ ? Platform::UI::Rect(presentingFrame_.maxX() - kSettingsWidth,
                                         presentingFrame_.minY() - kSettingsHeight, kSettingsWidth, kSettingsHeight)
                    : presentingFrame_;
        settings_->beginAppearanceTransition(true, false);
        settings_->view()->setFrame(frame);
        parent->addSubview(settings_->view());
        settings_->endAppearanceTransition();
    }
    void closeSettings()
    {
        record("closeSettings");
        const auto parent = parent_.lock();
        if (!settings_ || !parent || settings_->view()->superview() != parent)
            return;
        settings_->beginAppearanceTransition(false, false);
        settings_->view()->removeFromSuperview();
        settings_->endAppearanceTransition();
    }
    void loadQuickStartPage() { record("loadQuickStartPage"); }
    void displayNews() { record("displayNews"); }

private:
    std::weak_ptr<Platform::UI::View> parent_;
    Platform::UI::Rect presentingFrame_;
    bool tablet_ = false;
    std::shared_ptr<Platform::UI::ViewController> settings_;
};
