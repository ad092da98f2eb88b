#pragma once
// The small opener of the tablet's popovers: an image, a centred label and a transparent
// button over both. A touch selects it; selected, it shows the pressed image and colour.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>

namespace Platform::UI {
class ClassRegistry;
}

class UnitSelectorButton : public Platform::UI::View {
public:
    static std::shared_ptr<UnitSelectorButton> make(const Platform::UI::Rect& frame);
    UnitSelectorButton();
    std::string className() const override { return "UnitSelectorButton"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void setReleasedImage(const Platform::UI::Image& image);
    void setPressedImage(const Platform::UI::Image& image);
    void setSelected(bool selected);
    bool isSelected() const { return button_->isSelected(); }
    void setText(const std::string& text) { label_->setText(text); }
    const std::string& text() const { return label_->text(); }

    const std::shared_ptr<Platform::UI::Button>& button() const { return button_; }
    const std::shared_ptr<Platform::UI::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<Platform::UI::Label>& label() const { return label_; }

    void itemSelected(Platform::UI::Control* sender);
    void awakeFromLayout() override;

private:
    // Subviews in order image, button, label, each filling the bounds; once.
    void createObjects();
    void updateImage();

    Platform::UI::Image releasedImage_, pressedImage_;
    std::shared_ptr<Platform::UI::Button> button_;
    std::shared_ptr<Platform::UI::ImageView> imageView_;
    std::shared_ptr<Platform::UI::Label> label_;
    Platform::UI::Color releasedLabelColor_, pressedLabelColor_;
    bool created_ = false;
};
