#pragma once
// The main screen as a panel holds it, without owning it: the main screen owns its panels,
// so a panel that kept it alive would keep both alive for ever. Every call goes to the main
// screen while it exists and does nothing once it has gone.

#include "Application/Sources/Contracts/IMainViewController.h"

#include <memory>
#include <string>

class WeakMainViewController final : public IMainViewController {
public:
    explicit WeakMainViewController(std::weak_ptr<IMainViewController> main) : main_(std::move(main)) {}

    Platform::UI::View::Ptr view() override
    {
        const auto main = main_.lock();
        return main ? main->view() : nullptr;
    }
    void loadPreset(const std::string& text, bool showAmp) override
    {
        if (const auto main = main_.lock())
            main->loadPreset(text, showAmp);
    }
    void displayHelpTipsIfNecessary() override
    {
        if (const auto main = main_.lock())
            main->displayHelpTipsIfNecessary();
    }
    std::shared_ptr<UXButton> presetOpenButton() override
    {
        const auto main = main_.lock();
        return main ? main->presetOpenButton() : nullptr;
    }
    void setPlayerFooterHidden(bool hidden) override
    {
        if (const auto main = main_.lock())
            main->setPlayerFooterHidden(hidden);
    }

    // ---- the tools panel
    MiniTunerViews miniTuner() override
    {
        const auto main = main_.lock();
        return main ? main->miniTuner() : MiniTunerViews{};
    }
    void recorderUpdateBPMLabel() override
    {
        if (const auto main = main_.lock())
            main->recorderUpdateBPMLabel();
    }
    bool recorderMetronomeIsAnimating() override
    {
        const auto main = main_.lock();
        return main && main->recorderMetronomeIsAnimating();
    }
    void recorderHandleMetronomeAnimation(bool animate) override
    {
        if (const auto main = main_.lock())
            main->recorderHandleMetronomeAnimation(animate);
    }
    void recorderUpdateMetronomeButton() override
    {
        if (const auto main = main_.lock())
            main->recorderUpdateMetronomeButton();
    }

private:
    std::weak_ptr<IMainViewController> main_;
};
