#pragma once
// The drum screen's remaining controls: the tap-tempo button (the tempo over "BPM" and
// "TAP"), the transport (a status light, the song position "bar:beat" and its switch), the
// round button whose disc is drawn to fit its holder, and the bottom bar with its mask.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsButton.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>

class TWDrumsTapTempoButton : public TWDrumsButton {
public:
    static std::shared_ptr<TWDrumsTapTempoButton> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TWDrumsTapTempoButton"; }
    // Hides the button's own title and lays the three labels over its place in the holder.
    void awakeFromLayout() override;
    void setTitleLook(const Platform::UI::Font& font, Platform::UI::Color normal, Platform::UI::Color highlighted);
    void displayBpm(const std::string& text) { bpmLabel_->setText(text); }
    void setHighlighted(bool on) override;

    const std::shared_ptr<Platform::UI::Label>& bpmLabel() const { return bpmLabel_; }
    const std::shared_ptr<Platform::UI::Label>& bpmLbl() const { return bpmLbl_; }
    const std::shared_ptr<Platform::UI::Label>& tapLbl() const { return tapLbl_; }

private:
    void syncColors();

    std::shared_ptr<Platform::UI::Label> bpmLabel_ = Platform::UI::Label::make({});
    std::shared_ptr<Platform::UI::Label> bpmLbl_ = Platform::UI::Label::make({}, "BPM");
    std::shared_ptr<Platform::UI::Label> tapLbl_ = Platform::UI::Label::make({}, "TAP");
    Platform::UI::Color normal_ = Platform::UI::Color::white(1), highlighted_ = Platform::UI::Color::white(1);
};

class TWDrumsTransportButton : public Platform::UI::View {
public:
    static std::shared_ptr<TWDrumsTransportButton> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TWDrumsTransportButton"; }
    // "bar:beat", as the progress shows.
    static std::string progressText(int bar, int beat);

    void setTransportStatus(bool playing);
    void setTransportProgress(const std::string& text) { progressLabel_->setText(text); }
    void transportButtonEnable() { toggleSwitch_->setUserInteractionEnabled(true); }
    void transportButtonDisable() { toggleSwitch_->setUserInteractionEnabled(false); }

    const std::shared_ptr<Platform::UI::ImageView>& statusImageView() const { return statusImageView_; }
    const std::shared_ptr<Platform::UI::Label>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<UXSwitch>& toggleSwitch() const { return toggleSwitch_; }

private:
    std::shared_ptr<Platform::UI::ImageView> statusImageView_;
    std::shared_ptr<Platform::UI::Label> progressLabel_;
    std::shared_ptr<UXSwitch> toggleSwitch_;
};

class TWDrumsCircularButton : public Platform::UI::View {
public:
    static std::shared_ptr<TWDrumsCircularButton> make(const Platform::UI::Rect& frame,
                                                       const Platform::UI::Rect& buttonFrame, float screenScale = 2);
    std::string className() const override { return "TWDrumsCircularButton"; }
    // The disc's diameter: the holder's width scaled by the holder's width over the button's.
    float discDiameter() const;
    // The normal and highlighted backgrounds of the button, drawn at the screen's scale.
    void renderImages(float screenScale);
    const std::shared_ptr<Platform::UI::Button>& button() const { return button_; }

private:
    std::shared_ptr<Platform::UI::Button> button_;
};

class TWDrumsBottomBar : public Platform::UI::View {
public:
    std::string className() const override { return "TWDrumsBottomBar"; }
    void setMask(Platform::UI::View::Ptr mask) { mask_ = std::move(mask); }
    void showMask()
    {
        if (mask_)
            mask_->setHidden(false);
    }
    void hideMask()
    {
        if (mask_)
            mask_->setHidden(true);
    }

private:
    Platform::UI::View::Ptr mask_;
};
