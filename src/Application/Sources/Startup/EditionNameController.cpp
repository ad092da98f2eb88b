/*
 * Lays one full-width label across the vertical middle of the view when it loads, and leaves later
 * size changes to its autoresizing mask.
 */
#include "Application/Sources/Startup/EditionNameController.h"

using namespace Platform::UI;

namespace {
constexpr float kNameHeight = 40;
constexpr float kNameSize = 28;
} // namespace

void EditionNameController::viewDidLoad()
{
    const Rect b = view()->bounds();
    view()->setBackgroundColor(Color::rgba(0.12f, 0.12f, 0.14f));
    // In a view 480 high the label's top is (480 - 40) * 0.5 = 220.
    label_ = Label::make(Rect(0, (b.height() - kNameHeight) * 0.5f, b.width(), kNameHeight), edition_);
    label_->setFont(Font::boldSystem(kNameSize));
    label_->setTextColor(Color::white(1));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin | kFlexibleBottomMargin);
    view()->addSubview(label_);
}
