/*
 * Presents a modal text entry and sees it through to its removal. presentInView builds the entry,
 * fills it and makes it own itself through keepAlive_; the save button and the return key both
 * lead to accept, where done_ decides, and the cancel button leads to cancelEdit. Both ways end in
 * close, which sets closing_ and drops the focus, and keyboardDidHide then takes the view away and
 * gives up keepAlive_. Whatever runs after close must therefore hold its own reference.
 */
#include "Application/Sources/Presets/EditField.h"

#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

// Weak, so it never prolongs an entry's life: current() gives the entry presented last until that
// one is destroyed, then null.
std::weak_ptr<EditField>& currentEntry()
{
    static std::weak_ptr<EditField> entry;
    return entry;
}

} // namespace

// "onSave:" and "cancelEdit:" are also the selectors presentInView gives the buttons, so the two
// places must change together.
void EditField::registerClass(ClassRegistry& registry)
{
    registry.addClass<EditField>("EditField", "ViewController");
    registry.addOutlet("EditField", "titleField", &EditField::titleField);
    registry.addOutlet("EditField", "editText", &EditField::editText);
    registry.addOutlet("EditField", "saveButton", &EditField::saveButton);
    registry.addOutlet("EditField", "cancelButton", &EditField::cancelButton);
    registry.addOutlet("EditField", "plate", &EditField::plate_);
    registry.addAction<EditField>("EditField", "onSave:", &EditField::onSave);
    registry.addAction<EditField>("EditField", "cancelEdit:", &EditField::cancelEdit);
}

std::shared_ptr<EditField> EditField::current() { return currentEntry().lock(); }

void EditField::centrePlate()
{
    if (!plate_)
        return;
    const Rect whole = view()->bounds(), at = plate_->frame();
    const float dx = std::round((whole.width() - at.width()) / 2) - at.minX();
    // Vertically the plate only moves up: 200 high at y 300 in a view 480 high, it moves by
    // min(300, 280) - 300 = -20.
    const float dy = std::min(at.minY(), std::max(0.0f, whole.height() - at.height())) - at.minY();
    // Parts inside the plate move with it, so only the plate and direct children of the entry's
    // view are shifted; nested ones would move twice.
    for (const View::Ptr& part :
         {plate_, View::Ptr(titleField), View::Ptr(editText), View::Ptr(saveButton), View::Ptr(cancelButton)})
        if (part && (part == plate_ || part->superview() == view()))
            part->setFrame(part->frame().offsetBy(dx, dy));
}

std::shared_ptr<EditField> EditField::presentInView(Presentation presentation)
{
    auto entry = std::make_shared<EditField>(presentation.pad);
    entry->done_ = std::move(presentation.done);
    entry->cancel_ = std::move(presentation.cancel);
    entry->keepAlive_ = entry;
    currentEntry() = entry;

    const View::Ptr view = entry->view();
    Rect frame = presentation.parent ? presentation.parent->bounds() : view->frame();
    if (presentation.fourInch && !presentation.pad)
        frame.size.height = std::max(frame.size.height, view->frame().size.height + 88);
    view->setFrame(frame);
    if (presentation.parent)
        presentation.parent->addSubview(view);
    if (!entry->titleField)
        entry->titleField = Label::make({10, 10, frame.size.width - 20, 30});
    if (!entry->editText) {
        entry->editText = std::make_shared<TextField>();
        entry->editText->setFrame({10, 50, frame.size.width - 20, 31});
        view->addSubview(entry->editText);
    }
    entry->centrePlate();
    entry->titleField->setText(presentation.title);
    entry->editText->setText(presentation.defaultText.value_or(""));
    entry->editText->setPlaceholder(presentation.placeholder);
    entry->editText->setDelegate(entry);
    for (const auto& [button, selector] :
         {std::pair{entry->saveButton, "onSave:"}, std::pair{entry->cancelButton, "cancelEdit:"}})
        if (button)
            button->addTarget(entry, selector, kTouchUpInside);

    if (presentation.notices) {
        entry->keyboard_ = std::make_unique<UXKeyboard>(*presentation.notices);
        entry->keyboard_->bindToViewHeight(view);
        const std::weak_ptr<EditField> weak = entry;
        entry->hideObserver_ =
            presentation.notices->AddObserver(Window::kKeyboardDidHideNotice, [weak](const Platform::Notification&) {
                if (auto live = weak.lock())
                    live->keyboardDidHide();
            });
    }
    entry->editText->becomeFirstResponder();
    return entry;
}

void EditField::onSave(Control*) { accept(false); }

bool EditField::textFieldShouldReturn(TextField&)
{
    accept(true);
    return false;
}

// An empty result from done_ leaves the choice to the caller: the return key closes the entry, the
// save button leaves it open.
void EditField::accept(bool closeWithoutResult)
{
    if (closing_ || !done_)
        return;
    const auto alive = keepAlive_; // closing may let the entry go
    const std::optional<bool> result = done_(editText ? editText->text() : std::string());
    if (result.value_or(closeWithoutResult))
        close();
}

void EditField::cancelEdit(Control*)
{
    if (closing_)
        return;
    // close may release keepAlive_ at once, and cancel_ is a member read after it.
    const auto alive = keepAlive_;
    close();
    if (cancel_)
        cancel_();
}

void EditField::close()
{
    closing_ = true;
    Window* window = view()->window();
    const bool keyboardShown = window && window->isKeyboardShown() && keyboard_;
    if (editText)
        editText->resignFirstResponder();
    // Without a keyboard to wait for, the entry goes at once.
    if (!keyboardShown)
        keyboardDidHide();
}

void EditField::keyboardDidHide()
{
    // A keyboard that goes while the entry is still open must not remove it.
    if (!closing_)
        return;
    if (keyboard_)
        keyboard_->unbind();
    hideObserver_ = {};
    view()->removeFromSuperview();
    // Moved to a local so that the entry, if this was its last reference, is destroyed only when
    // the function ends and no member is used any more.
    auto self = std::move(keepAlive_);
}
