/*
 * Builds a dimmed panel once, lays out its text and buttons, and carries a press to its listeners.
 * show runs build, adds the panel to the window and lays it out; the layout asks the subclass's
 * placeBox for the box and fills in the title and wrapped message. Each button's tag is its index,
 * which buttonPressed hands to dismissWithClickedButtonIndex, the one place that removes the panel
 * and reports.
 */
#include "Platform/UI/Modals/ModalPanel.h"

#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/Window.h"

namespace Platform::UI {

namespace {
const Color kBoxColor = Color::white(0.96f);
const Color kButtonColor = Color::rgba(0.0f, 0.48f, 1.0f);
constexpr float kLineHeight = 22;
} // namespace

ModalPanel::ModalPanel(std::string title, std::string message, std::vector<std::string> titles, int cancelIndex)
    : title_(std::move(title)), message_(std::move(message)), titles_(std::move(titles)), cancelIndex_(cancelIndex)
{
    setBackgroundColor(Color::white(0, Constants::kDimmingAlpha));
}

std::string ModalPanel::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < numberOfButtons() ? titles_[static_cast<std::size_t>(index)] : std::string();
}

// Buttons exist only after build, so this gives null for a valid index until the panel is first
// shown, while buttonTitleAtIndex already answers.
std::shared_ptr<Button> ModalPanel::buttonAtIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Runs once; a panel shown again keeps its box and buttons. It can't be done in the constructor,
// since shared_from_this needs a shared_ptr that already owns the panel.
void ModalPanel::build()
{
    if (box_)
        return;
    box_ = View::make();
    box_->setBackgroundColor(kBoxColor);
    addSubview(box_);
    if (!title_.empty()) {
        titleLabel_ = Label::make(Rect(), title_);
        titleLabel_->setFont(Font::boldSystem(17));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        box_->addSubview(titleLabel_);
    }
    const auto self = shared_from_this();
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::make();
        button->setTitle(titles_[static_cast<std::size_t>(i)]);
        button->setTitleColor(kButtonColor);
        button->setTitleFont(i == cancelIndex_ ? Font::boldSystem(17) : Font::system(17));
        button->setTag(i);
        button->addTarget(self, "buttonPressed:", kTouchUpInside);
        box_->addSubview(button);
        buttons_.push_back(button);
    }
}

void ModalPanel::layoutSubviews()
{
    if (!box_)
        return;
    // The box's width decides how the message breaks, and the lines its height.
    const float title = titleLabel_ ? kLineHeight : 0;
    // First pass, with one line guessed for the message, just to learn the box's width; the second
    // call gives the true height. With a title and three lines that is 22 + 66 + 12 = 100.
    placeBox(*box_, buttons_, title + (message_.empty() ? 0 : kLineHeight) + kMargin);
    const float width = box_->bounds().size.width - 2 * kMargin;
    wrapMessage(width);
    placeBox(*box_, buttons_, title + kLineHeight * static_cast<float>(messageLines_.size()) + kMargin);
    // Half of the margin counted in the text height goes above the first label, which leaves the
    // other half below the last: in a height of 100 the labels run from 6 to 94.
    float y = kMargin * 0.5f;
    std::vector<std::shared_ptr<Label>> labels = messageLines_;
    if (titleLabel_)
        labels.insert(labels.begin(), titleLabel_);
    for (const auto& label : labels) {
        label->setFrame(Rect(kMargin, y, width, kLineHeight));
        y += kLineHeight;
    }
}

// Fills each line greedily with words. It starts by removing the labels of the last layout, so
// repeated layouts don't pile up text. An empty message makes no labels.
void ModalPanel::wrapMessage(float width)
{
    for (const auto& label : messageLines_)
        label->removeFromSuperview();
    messageLines_.clear();
    const Font font = Font::system(14);
    std::string line;
    const auto addLine = [&] {
        auto label = Label::make(Rect(), line);
        label->setFont(font);
        label->setTextAlignment(TextAlignment::Center);
        box_->addSubview(label);
        messageLines_.push_back(label);
        line.clear();
    };
    std::size_t at = 0;
    while (at < message_.size()) {
        const std::size_t space = message_.find(' ', at);
        const std::string word = message_.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? message_.size() : space + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line is closed only when it holds something, so a word wider than the box gets a line
        // of its own, unbroken, and no empty line comes before it.
        if (!line.empty() && font.widthOf(longer) > width)
            addLine();
        line = line.empty() ? word : line + " " + word;
    }
    if (!line.empty())
        addLine();
}

// build must come first, because layoutSubviews does nothing without a box.
void ModalPanel::show(Window& window)
{
    build();
    window.addInterfaceLayer(std::static_pointer_cast<View>(shared_from_this()));
    layoutSubviews();
}

// An index without a button is ignored, as is any press before the first show.
void ModalPanel::pressButton(int index)
{
    if (auto button = buttonAtIndex(index))
        button->sendActionsForControlEvents(kTouchUpInside);
}

void ModalPanel::buttonPressed(Control* sender)
{
    if (sender)
        dismissWithClickedButtonIndex(sender->tag());
}

// The index is reported as given, with no range check. The panel is already off its superview when
// the listeners run, so isVisible is false to them.
void ModalPanel::dismissWithClickedButtonIndex(int index)
{
    const auto self = shared_from_this(); // alive through the calls below
    removeFromSuperview();
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonAtIndex(*this, index);
    if (clicked_)
        clicked_(index);
}

} // namespace Platform::UI
