/*
 * Turns finished swipes into index steps and hands the resulting index to the rotary. Each step
 * locks the weakly held rotary, asks its files delegate how many entries the level has now, wraps
 * the index and then selects it.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsSwipeView.h"

#include "Platform/UI/Gestures/SwipeGestureRecognizer.h"

using namespace Platform::UI;

void TWDrumsSwipeView::awakeFromLayout()
{
    View::awakeFromLayout();
    // The left recogniser doubles as the mark that setup has run; a repeat would otherwise add
    // more recognisers and another label.
    if (leftSwipe_)
        return;
    leftSwipe_ = std::make_shared<SwipeGestureRecognizer>();
    leftSwipe_->setDirection(kSwipeLeft);
    leftSwipe_->addAction([this](GestureRecognizer& g) {
        if (g.state() == GestureState::Ended)
            onLeftSwipe();
    });
    addGestureRecognizer(leftSwipe_);
    rightSwipe_ = std::make_shared<SwipeGestureRecognizer>();
    rightSwipe_->setDirection(kSwipeRight);
    rightSwipe_->addAction([this](GestureRecognizer& g) {
        if (g.state() == GestureState::Ended)
            onRightSwipe();
    });
    addGestureRecognizer(rightSwipe_);
    label_ = Label::make(bounds());
    label_->setFont(Font::system(12));
    label_->setTextColor(Color::white(1));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    addSubview(label_);
}

void TWDrumsSwipeView::updateText(const std::string& text)
{
    if (label_)
        label_->setText(text);
}

void TWDrumsSwipeView::step(int by, int count)
{
    // In a level of five, 4 + 1 wraps to 0 and 0 - 1 wraps to 4.
    selected_ += by;
    if (selected_ >= count)
        selected_ = 0;
    else if (selected_ < 0)
        selected_ = count - 1;
}

// The count is read afresh on each step because the list may have changed; without a rotary the
// index still moves but nothing is selected.
void StyleSwipeView::stepStyles(int by)
{
    const auto rotary = controller();
    const auto files = rotary ? rotary->filesDelegate() : nullptr;
    step(by, files ? static_cast<int>(files->onTWDrumsFilesGetCategories().size()) : 0);
    if (rotary)
        rotary->selectCategoryAtIndex(selected_);
}

void SubstyleSwipeView::stepSubstyles(int by)
{
    const auto rotary = controller();
    const auto files = rotary ? rotary->filesDelegate() : nullptr;
    step(by, files ? static_cast<int>(files->onTWDrumsFilesGetSubcategories().size()) : 0);
    if (rotary)
        rotary->selectSubcategoryAtIndex(selected_);
}
