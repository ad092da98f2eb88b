/*
 * Builds one chooser row without its content: the constructor creates and styles the parts, and
 * make() sizes the cell before adding them to its content view. The icon and both texts stay unset
 * until the table's data source fills the row, so the same cell can be reused for another device.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlRootCell.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

using namespace Platform::UI;

namespace {
const Color kRowGrey = Color::white(0.2f);
const Color kRuleGrey = Color::white(0.5f);
constexpr float kCellWidth = 320;
} // namespace

std::shared_ptr<ExternalControlRootCell> ExternalControlRootCell::make()
{
    auto cell = std::make_shared<ExternalControlRootCell>();
    // Built at its width, so the flexible parts keep their margins as the row sizes it.
    cell->setFrame({0, 0, kCellWidth, kCellWidth});
    const auto content = cell->contentView();
    for (const View::Ptr& part : std::initializer_list<View::Ptr>{cell->image, cell->mainLabel, cell->descLabel,
                                                                  cell->arrow, cell->topLine, cell->midLine})
        content->addSubview(part);
    return cell;
}

// The positions assume a 320-wide cell. The name runs from x = 80 to 280, which leaves 40 at the
// right; its flexible width keeps both margins, so a cell 400 wide gives a label 280 wide. The
// arrow has a flexible right margin instead and stays at x = 272.
ExternalControlRootCell::ExternalControlRootCell()
    : TableViewCell(kIdentifier), image(ImageView::make()), mainLabel(Label::make({80, 10, 200, 40})),
      descLabel(Label::make({10, 70, 300, 120})), topLine(View::make({0, 0, kCellWidth, 1})),
      midLine(View::make({0, 60, kCellWidth, 1})), arrow(Button::make({272, 8, 44, 44}))
{
    setSelectionStyle(CellSelectionStyle::Gray);
    setBackgroundColor(kRowGrey);

    image->setFrame({10, 10, 50, 40});
    image->setContentMode(ContentMode::Center);
    mainLabel->setBackgroundColor(Color::clear());
    mainLabel->setTextColor(Color::white(1));
    mainLabel->setAutoresizingMask(kFlexibleWidth);
    descLabel->setBackgroundColor(Color::clear());
    descLabel->setTextColor(Color::white(2.0f / 3.0f));
    descLabel->setAutoresizingMask(kFlexibleWidth);
    descLabel->setFont(Font::system(15));

    auto& images = UXImagesPool::shared();
    arrow->setImage(images.imageNamed("CNPresets_LightArrow"), kStateNormal);
    arrow->setImage(images.imageNamed("CNPresets_DarkArrow"), kStateSelected);
    // With its own touches off, a tap on the arrow counts as a tap on the row and selects it.
    arrow->setUserInteractionEnabled(false);
    arrow->setAutoresizingMask(kFlexibleRightMargin);

    for (const auto& rule : {topLine, midLine})
        rule->setBackgroundColor(kRuleGrey);
    topLine->setAutoresizingMask(kFlexibleBottomMargin);
}
