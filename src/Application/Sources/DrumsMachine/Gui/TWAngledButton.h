#pragma once
// Buttons whose titles turn: the title is drawn by a label of its own over the bounds, turned
// by an angle and moved by an offset, in the highlighted title colour while pressed (for the
// switch: while on). TWDrumsFxButton chooses the drum track's effect, one entry a tap.

#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>
#include <vector>

// The label both kinds share.
class AngledTitle {
public:
    AngledTitle();
    void attachTo(Platform::UI::View& owner);
    void setLook(const Platform::UI::Font& font, Platform::UI::Color normal, Platform::UI::Color highlighted);
    void setText(const std::string& text) { label_->setText(text); }
    void setAngle(float degrees, Platform::UI::Point offset);
    void showHighlighted(bool on) { label_->setTextColor(on ? highlighted_ : normal_); }
    const std::shared_ptr<Platform::UI::Label>& label() const { return label_; }

private:
    std::shared_ptr<Platform::UI::Label> label_;
    Platform::UI::Color normal_ = Platform::UI::Color::white(1), highlighted_ = Platform::UI::Color::white(1);
};

class TWAngledButton : public Platform::UI::Button {
public:
    template <typename T = TWAngledButton>
    static std::shared_ptr<T> make(const Platform::UI::Rect& frame)
    {
        auto button = std::make_shared<T>();
        button->setFrame(frame);
        button->awakeFromLayout();
        return button;
    }
    std::string className() const override { return "TWAngledButton"; }
    void awakeFromLayout() override;

    void setTitleLook(const Platform::UI::Font& font, Platform::UI::Color normal, Platform::UI::Color highlighted);
    void setAngledTitle(const std::string& title) { title_.setText(title); }
    void setAngle(float degrees, Platform::UI::Point offset) { title_.setAngle(degrees, offset); }
    void syncTextColor() { title_.showHighlighted(state() != Platform::UI::kStateNormal); }
    void setHighlighted(bool on) override;
    const std::shared_ptr<Platform::UI::Label>& angledTitleLabel() const { return title_.label(); }

private:
    AngledTitle title_;
};

class TWAngledSwitch : public UXSwitch {
public:
    std::string className() const override { return "TWAngledSwitch"; }
    void awakeFromLayout() override;
    void setTitleLook(const Platform::UI::Font& font, Platform::UI::Color normal, Platform::UI::Color highlighted);
    void setAngledTitle(const std::string& title) { title_.setText(title); }
    void setAngle(float degrees, Platform::UI::Point offset) { title_.setAngle(degrees, offset); }
    void syncTextColor() { title_.showHighlighted(value() >= 0.5f); }
    void setValue(float value) override;
    const std::shared_ptr<Platform::UI::Label>& angledTitleLabel() const { return title_.label(); }

private:
    AngledTitle title_;
};

class TWDrumsFxButton : public TWAngledButton {
public:
    std::string className() const override { return "TWDrumsFxButton"; }
    void awakeFromLayout() override;
    // The tablet's sends and volume, or the phone's reverb and volume; the first entry shows.
    void setEffects(bool pad);
    int getSelectedFxType() const;
    const std::string& selectedName() const { return fxList_[fxIndex_]; }
    void touchesEnded(const Platform::UI::Touches& touches) override;

private:
    std::vector<std::string> fxList_{"SEND 1", "SEND 2", "VOLUME"};
    std::vector<int> fxTypes_{1, 2, 0};
    std::size_t fxIndex_ = 0;
};
