/*
 * Keeps a message line whose label text is its only state: displayMessage sets opacity from the
 * text, and isDisplayingMessage tests the text alone, so no separate flag can disagree.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsMessageView.h"

using namespace Platform::UI;

std::shared_ptr<TWDrumsMessageView> TWDrumsMessageView::make(const Rect& frame)
{
    auto view = std::make_shared<TWDrumsMessageView>();
    view->setFrame(frame);
    view->setUserInteractionEnabled(false);
    view->messageLabel_ = Label::make(view->bounds());
    view->messageLabel_->setFont(Font::system(11));
    view->messageLabel_->setTextColor(Color::white(1));
    view->messageLabel_->setTextAlignment(TextAlignment::Center);
    view->messageLabel_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    view->addSubview(view->messageLabel_);
    // Starts transparent, in step with a label that has been given no text.
    view->setAlpha(0);
    return view;
}

void TWDrumsMessageView::displayMessage(const std::string& text)
{
    setAlpha(text.empty() ? 0.0f : 1.0f);
    // Only a changed text is written to the label, whereas the alpha is set on each call.
    if (messageLabel_->text() != text)
        messageLabel_->setText(text);
}

bool TWDrumsMessageView::isDisplayingMessage() const { return !messageLabel_->text().empty(); }
