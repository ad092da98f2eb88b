/*
 * Builds a table row once from fixed subviews and refills it for each news item. make constructs
 * the cell and then runs build, which creates the texts, buttons and separator lines; show and
 * layoutSubviews use those views without checking them, so build has to come first. show replaces
 * texts and tags and asks for a layout, and layoutSubviews then recentres the content.
 */
#include "MTK/GlobalMenu/NewsCell.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

using namespace Platform::UI;

namespace {

// A news button: its title inside a thin white frame with rounded corners.
class OutlinedButton final : public Button {
public:
    static constexpr float kCornerRadius = 4;

    void draw(Canvas& canvas) override
    {
        Button::draw(canvas);
        Path frame;
        // A stroke of width 1 is centred on its path, so the half-point inset keeps its outer half
        // inside the bounds. An 80 by 40 button gets a 79 by 39 path.
        frame.addRoundedRect(bounds().insetBy(0.5f, 0.5f), kCornerRadius);
        canvas.strokePath(frame, Color::white(1), 1);
    }
};

std::shared_ptr<TextView> MakeText(const Rect& frame, const Font& font, Color color)
{
    auto text = TextView::make(frame);
    text->setFont(font);
    text->setTextColor(color);
    text->setBackgroundColor(Color::clear());
    text->setEditable(false);
    text->setScrollEnabled(false);
    return text;
}

std::shared_ptr<Button> MakeButton(const Rect& frame, const std::shared_ptr<Responder>& target,
                                   const std::string& selector)
{
    auto button = std::make_shared<OutlinedButton>();
    button->setFrame(frame);
    button->setTitleColor(Color::white(1), kStateNormal);
    button->setTitleColor(Color::white(1), kStateHighlighted);
    button->addTarget(target, selector, kTouchUpInside);
    return button;
}

View::Ptr Line(float y, Color color)
{
    auto line = View::make(Rect(0, y, 320, 1));
    line->setBackgroundColor(color);
    line->setAutoresizingMask(kFlexibleWidth);
    return line;
}

} // namespace

std::shared_ptr<NewsCell> NewsCell::make(const std::shared_ptr<Responder>& target)
{
    auto cell = std::make_shared<NewsCell>();
    cell->build(target);
    return cell;
}

void NewsCell::build(const std::shared_ptr<Responder>& target)
{
    setFrame(Rect(0, 0, 320, kRowHeight));
    contentView()->setBackgroundColor(Color::white(0.2f));
    setSelectionStyle(CellSelectionStyle::None);
    title_ = MakeText(Rect(10, 10, 300, 60), Font::boldSystem(16), Color::white(1));
    message_ = MakeText(Rect(10, 70, 300, 120), Font::system(16), Color::white(0.67f));
    left_ = MakeButton(Rect(60, 180, 80, 40), target, "leftButtonPressed:");
    right_ = MakeButton(Rect(180, 180, 80, 40), target, "rightButtonPressed:");
    // The View::Ptr conversions give the braced list a single element type, which the loop needs
    // to deduce it.
    for (const View::Ptr& view : {Line(0, Color::white(0)), Line(1, Color::white(0.44f)), View::Ptr(title_),
                                  View::Ptr(message_), View::Ptr(left_), View::Ptr(right_)})
        contentView()->addSubview(view);
}

void NewsCell::show(const NewsItemData& item, int row)
{
    title_->setText(item.title);
    message_->setText(item.message);
    left_->setTitle(item.urlMessage);
    right_->setTitle(item.closeMessage);
    // Both buttons take the new row on each call, so a cell shown again for another row does not
    // keep the old tag.
    left_->setTag(row);
    right_->setTag(row);
    setNeedsLayout();
}

void NewsCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const float half = bounds().width() / 2;
    title_->setCenter({half, 40});
    message_->setCenter({half, 110});
    // The pair spans 200 points with a gap of 40 in the middle. At width 320 half is 160 and the
    // buttons start at 60 and 180, as in build; at width 400 they start at 100 and 220.
    left_->setFrame(Rect(half - 100, 180, 80, 40));
    right_->setFrame(Rect(half + 20, 180, 80, 40));
}
