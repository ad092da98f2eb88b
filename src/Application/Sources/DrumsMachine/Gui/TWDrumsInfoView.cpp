/*
 * Builds the panel and switches its labels between pattern information and messages. Two
 * independent means hide the labels: messages use the hidden flag, the snare uses alpha, so the
 * end of a snare animation does not bring back labels that a message still covers. updateInfo and
 * displayMessage both go through followMessage, which derives the flag from the message line's
 * text.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsInfoView.h"

#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/Animator.h"

using namespace Platform::UI;

std::shared_ptr<TWDrumsInfoView> TWDrumsInfoView::make(const Rect& frame, bool fourInchOrPad)
{
    auto view = std::make_shared<TWDrumsInfoView>();
    view->setFrame(frame);
    const float w = frame.width();
    view->beatHilite_ = ImageView::make();
    if (fourInchOrPad) {
        view->beatHilite_->setImage(LayoutLoader::shared().imageNamed("DrumGlow-568h"));
        view->beatHilite_->setFrame(Rect(0, 1, 138, 115));
    } else {
        view->beatHilite_->setFrame(view->bounds());
    }
    view->beatHilite_->setAlpha(0);
    view->addSubview(view->beatHilite_);
    // Each label is 4 points taller than its font: size 12 at y 30 spans 30 to 46, clear of the
    // next label at 48.
    auto label = [&](float y, float size) {
        auto l = Label::make(Rect(4, y, w - 8, size + 4));
        l->setFont(Font::system(size));
        l->setTextColor(Color::white(1));
        l->setTextAlignment(TextAlignment::Center);
        view->addSubview(l);
        return l;
    };
    view->styleLabel_ = label(14, 10);
    view->subStyleLabel_ = label(30, 12);
    view->patternLabel_ = label(48, 14);
    view->messageView_ = TWDrumsMessageView::make(Rect(4, frame.height() - 24, w - 8, 18));
    view->addSubview(view->messageView_);
    return view;
}

void TWDrumsInfoView::setInfoHidden(bool hidden)
{
    for (const auto& label : {styleLabel_, subStyleLabel_, patternLabel_})
        label->setHidden(hidden);
}

void TWDrumsInfoView::followMessage() { setInfoHidden(messageView_->isDisplayingMessage()); }

void TWDrumsInfoView::updateInfo(const DrumMachineFile::Ptr& file, int, int)
{
    // Comes before the file check, so a call without a file still brings the labels into line with
    // the message and overrides an earlier showInfo or hideInfo.
    followMessage();
    if (!file)
        return;
    // The names are read upwards from the pattern: its parent is the substyle, its grandparent the
    // style. A missing level blanks its label.
    const auto substyle = file->parent();
    const auto style = substyle ? substyle->parent() : nullptr;
    styleLabel_->setText(style ? style->displayName() : std::string());
    subStyleLabel_->setText(substyle ? substyle->displayName() : std::string());
    patternLabel_->setText(file->displayName());
}

void TWDrumsInfoView::displayMessage(const std::string& text)
{
    messageView_->displayMessage(text);
    // Must follow the text change, because it asks the message line whether it now holds text.
    followMessage();
}

void TWDrumsInfoView::showInfo() { setInfoHidden(false); }
void TWDrumsInfoView::hideInfo() { setInfoHidden(true); }

void TWDrumsInfoView::onMagicSnareAnimationStarts(MagicSnare&)
{
    messageView_->setHidden(true);
    beatHilite_->setHidden(true);
    for (const auto& label : {styleLabel_, subStyleLabel_, patternLabel_})
        label->setAlpha(0);
}

void TWDrumsInfoView::onMagicSnareAnimationStops(MagicSnare&)
{
    messageView_->setHidden(false);
    beatHilite_->setHidden(true);
    Animator::animate(
        kFadeInSeconds,
        [&] {
            beatHilite_->setHidden(false);
            for (const auto& label : {styleLabel_, subStyleLabel_, patternLabel_})
                label->setAlpha(1.0f);
        },
        {}, AnimationCurve::EaseOut);
}
