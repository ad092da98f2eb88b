/*
 * Builds a table row's parts on demand and paints its state. The content view and the label are
 * made the first time they are asked for, and layoutSubviews fits whichever of them exist to the
 * cell's current bounds. The setters just store a value and ask for a redraw; draw then reads the
 * stored values.
 */
#include "Platform/UI/Containers/TableViewCell.h"

#include "Platform/UI/Constants.h"

#include <algorithm>

namespace Platform::UI {

namespace {
const Color kBlueSelection = Color::rgba(0.02f, 0.45f, 0.93f);
const Color kGraySelection = Color::white(0.85f);
constexpr float kLabelInset = 10;
} // namespace

std::shared_ptr<TableViewCell> TableViewCell::make(const std::string& reuseIdentifier)
{
    return std::make_shared<TableViewCell>(reuseIdentifier);
}

TableViewCell::TableViewCell(std::string reuseIdentifier) : reuseIdentifier_(std::move(reuseIdentifier)) {}

View::Ptr TableViewCell::contentView()
{
    if (!content_) {
        content_ = View::make(bounds());
        content_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        // Index 0 puts the content view ahead of subviews the cell already has in the list,
        // however late it is first asked for.
        insertSubview(content_, 0);
    }
    return content_;
}

std::shared_ptr<Label> TableViewCell::textLabel()
{
    if (!label_) {
        label_ = Label::make(Rect());
        contentView()->addSubview(label_);
        setNeedsLayout();
        // Run at once, so the caller gets a label that already has its frame instead of the empty
        // rectangle it was made with.
        layoutSubviews();
    }
    return label_;
}

void TableViewCell::setSelected(bool on)
{
    selected_ = on;
    setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool on)
{
    highlighted_ = on;
    setNeedsDisplay();
}

void TableViewCell::setSelectionStyle(CellSelectionStyle style)
{
    selectionStyle_ = style;
    setNeedsDisplay();
}

void TableViewCell::setSeparatorColor(std::optional<Color> color)
{
    separator_ = color;
    setNeedsDisplay();
}

// Text, selection style and separator colour stay as the last row left them, so whoever fills the
// cell must set those again.
void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
    setAlpha(1);
}

// A cell 320 wide gives a label at x 10, 300 wide; one 15 wide would give -5, which is held at 0.
void TableViewCell::layoutSubviews()
{
    const Size size = bounds().size;
    if (content_)
        content_->setFrame(Rect(Point{}, size));
    // The label keeps its inset whatever size the cell had when the label was made.
    if (label_)
        label_->setFrame(Rect(kLabelInset, 0, std::max(0.0f, size.width - 2 * kLabelInset), size.height));
}

void TableViewCell::draw(Canvas& canvas)
{
    View::draw(canvas);
    if ((selected_ || highlighted_) && selectionStyle_ != CellSelectionStyle::None)
        canvas.fillRect(bounds(), selectionStyle_ == CellSelectionStyle::Blue ? kBlueSelection : kGraySelection);
    // Drawn after the selection fill, so the line stays visible on a selected row.
    if (separator_) {
        const float line = 1.0f / Constants::kScreenScale; // one pixel
        canvas.fillRect(Rect(bounds().origin.x, bounds().maxY() - line, bounds().size.width, line), *separator_);
    }
}

} // namespace Platform::UI
