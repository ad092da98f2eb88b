/*
 * A selector item built from three stacked views: a picture, a button that takes the touch, and a
 * label. The button's selected flag is the only record of the state, and updateImage derives the
 * picture, text colour and glow from it after each change. Touching only selects; clearing the
 * selection is left to whoever calls setSelected(false).
 */
#include "Application/Sources/Units/UnitSelectorButton.h"

#include "Application/Sources/Units/RigScreenClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

std::shared_ptr<UnitSelectorButton> UnitSelectorButton::make(const Rect& frame)
{
    auto button = std::make_shared<UnitSelectorButton>();
    button->setFrame(frame);
    // Called only once a shared pointer owns the object, since createObjects uses
    // shared_from_this, which can't work inside the constructor.
    button->createObjects();
    return button;
}

UnitSelectorButton::UnitSelectorButton()
    : button_(Button::make()), imageView_(ImageView::make()), label_(std::make_shared<Label>()),
      releasedLabelColor_(Color::white(176.0f / 255.0f)),
      pressedLabelColor_(Color::rgba(83.0f / 255.0f, 62.0f / 255.0f, 0))
{
    RigScreens::ensureClassesRegistered();
    setBackgroundColor(Color::clear());
    setAutoresizesSubviews(true);
    label_->setTextAlignment(TextAlignment::Center);
    label_->setBackgroundColor(Color::clear());
    // The label lies over the button and would otherwise take its touches.
    label_->setUserInteractionEnabled(false);
    label_->setFont(Font::named("HelveticaNeue-Bold", 12));
    updateImage();
}

void UnitSelectorButton::registerClass(ClassRegistry& registry)
{
    registry.addClass<UnitSelectorButton>("UnitSelectorButton", "View");
    registry.addAction("UnitSelectorButton", "itemSelected:", &UnitSelectorButton::itemSelected);
}

void UnitSelectorButton::awakeFromLayout()
{
    View::awakeFromLayout();
    createObjects();
}

void UnitSelectorButton::createObjects()
{
    // Guards against a second run, which would connect the button's action again.
    if (created_)
        return;
    created_ = true;
    // Added from back to front: picture, button, label. Each fills the bounds and follows later
    // resizing.
    for (const View::Ptr& view : {View::Ptr(imageView_), View::Ptr(button_), View::Ptr(label_)}) {
        view->setFrame(Rect(Point{}, bounds().size));
        view->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        addSubview(view);
    }
    // Reacts as the finger lands, not when it lifts.
    button_->addTarget(shared_from_this(), "itemSelected:", kTouchDown);
}

void UnitSelectorButton::itemSelected(Control*) { setSelected(true); }

void UnitSelectorButton::setSelected(bool selected)
{
    button_->setSelected(selected);
    updateImage();
}

void UnitSelectorButton::setReleasedImage(const Image& image)
{
    // Redrawn at once, so pictures may be set in any order and in either state.
    releasedImage_ = image;
    updateImage();
}

void UnitSelectorButton::setPressedImage(const Image& image)
{
    pressedImage_ = image;
    updateImage();
}

void UnitSelectorButton::updateImage()
{
    const bool selected = button_->isSelected();
    imageView_->setImage(selected ? pressedImage_ : releasedImage_);
    label_->setTextColor(selected ? pressedLabelColor_ : releasedLabelColor_);
    // Selected, the label glows in its own colour.
    if (selected)
        label_->setShadow(TextShadow{pressedLabelColor_, 0.38f, 1.4f, {0, 3.2f}});
    else
        label_->setShadow(std::nullopt);
}
