/*
 * Lays out a table row once and refills it for each row it has to display. make builds the fixed
 * views, then show overwrites texts, images and arrow so that a reused cell follows its new row.
 * The news badge is created on first need and afterwards hidden rather than removed.
 */
#include "MTK/GlobalMenu/JSONMenuCell.h"

#include "MTK/GlobalMenu/GlobalMenuNewsCircle.h"
#include "MTK/Nxux/NXPathHelpers.h"

using namespace Platform::UI;

namespace {

const Color kLineGrey = Color::white(0.44f);

Image MenuImage(const std::filesystem::path& folder, const std::string& name)
{
    // A name that is not a plain file name gives an empty image and no file is read.
    if (!NXPath::isPlainFileName(name))
        return {};
    return Image::loadPng(folder / name, 1);
}

} // namespace

// A cell from the constructor alone has null views, so show needs one that came from here.
std::shared_ptr<JSONMenuCell> JSONMenuCell::make()
{
    auto cell = std::make_shared<JSONMenuCell>();
    cell->build();
    return cell;
}

// Frames assume a width of 320. On wider cells the masks stretch the title and both lines, while
// the arrow keeps its distance from the right edge.
void JSONMenuCell::build()
{
    setFrame(Rect(0, 0, 320, 44));
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::white(0.2f));
    setSelectionStyle(CellSelectionStyle::None);

    titleLabel_ = Label::make(Rect(87, 28, 193, 26));
    titleLabel_->setFont(Font::boldSystem(16));
    titleLabel_->setTextColor(Color::white(1));
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setAutoresizingMask(kFlexibleWidth);
    contentView()->addSubview(titleLabel_);

    thumbnail_ = ImageView::make();
    thumbnail_->setFrame(Rect(13, 5, 58, 63));
    thumbnail_->setAutoresizingMask(kFlexibleRightMargin);
    contentView()->addSubview(thumbnail_);

    arrow_ = ImageView::make();
    arrow_->setFrame(Rect(288, 28, 22, 22));
    arrow_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleBottomMargin);
    contentView()->addSubview(arrow_);

    auto black = View::make(Rect(0, 0, 320, 1));
    black->setBackgroundColor(Color::white(0));
    black->setAutoresizingMask(kFlexibleWidth);
    contentView()->addSubview(black);
    auto grey = View::make(Rect(0, 1, 320, 1));
    grey->setBackgroundColor(kLineGrey);
    grey->setAutoresizingMask(kFlexibleWidth);
    contentView()->addSubview(grey);
}

void JSONMenuCell::show(const ItemData& row, const std::filesystem::path& imageFolder, std::optional<int> newsCount)
{
    titleLabel_->setText(row.title);
    titleLabel_->sizeToFit();
    thumbnail_->setImage(MenuImage(imageFolder, row.thumbnail));
    arrow_->setHidden(!row.wantsArrow);
    if (row.wantsArrow)
        arrow_->setImage(MenuImage(imageFolder, "DisclosureArrow.png"));
    // No count means no badge; a count of 0 is still a count and is passed on.
    if (newsCount)
        showNewsCircle(*newsCount);
    else if (newsCircle_)
        newsCircle_->setHidden(true);
}

void JSONMenuCell::showNewsCircle(int count)
{
    if (!newsCircle_) {
        newsCircle_ = GlobalMenuNewsCircle::make(Rect(150, 25, 25, 25));
        contentView()->addSubview(newsCircle_);
    }
    newsCircle_->setNumNews(count);
}
