#include "Application/Sources/ExternalControl/Pages/BoardSettingsCell.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

using namespace Platform::UI;

namespace {
constexpr float kCellWidth = 320;
constexpr float kArrowSize = 44;
} // namespace

std::shared_ptr<BoardSettingsCell> BoardSettingsCell::make()
{
    auto cell = std::make_shared<BoardSettingsCell>();
    // Built at its width, so the arrow keeps its right margin as the row sizes it.
    cell->setFrame({0, 0, kCellWidth, kArrowSize});
    cell->contentView()->addSubview(cell->arrow_);
    // The label is made inside the content view, so only once the cell is owned.
    const auto label = cell->textLabel();
    label->setFont(Font::boldSystem(kFontSize));
    label->setTextColor(Color::white(1));
    label->setBackgroundColor(Color::clear());
    return cell;
}

BoardSettingsCell::BoardSettingsCell() : TableViewCell(kIdentifier), arrow_(ImageView::make())
{
    setSelectionStyle(CellSelectionStyle::Gray);
    setBackgroundColor(Color::white(0));

    auto& images = UXImagesPool::shared();
    arrow_->setImage(images.imageNamed("CNPresets_LightArrow"));
    arrow_->setHighlightedImage(images.imageNamed("CNPresets_DarkArrow"));
    arrow_->setContentMode(ContentMode::Center);
    arrow_->setFrame({kCellWidth - kArrowSize - 4, 0, kArrowSize, kArrowSize});
    arrow_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleTopMargin | kFlexibleBottomMargin);
}

void BoardSettingsCell::setName(const std::string& name)
{
    textLabel()->setText(name);
    arrow_->setHidden(name.empty());
}
