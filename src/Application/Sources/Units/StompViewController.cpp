/*
 * Supplies what is particular to a stomp slot on top of UnitViewController. The models on offer
 * come from the product class and the engine section, while names, titles and panel classes come
 * from a model's row in RigModels. On a phone, viewDidLoad prepares the page and the picture
 * behind the panel area, and attachUnitView shifts each panel to its place there.
 */
#include "Application/Sources/Units/StompViewController.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Units/UnitLevelViewController.h"

#include <algorithm>
#include <array>

using namespace Platform::UI;

bool StompViewController::isPhoneNonDravel() const
{
    // Built once, on the first call; an edition must match one of these names exactly.
    static const std::array<std::string, 3> editions{"tonewellfull", "tonewellle", "tonewellfree"};
    return std::find(editions.begin(), editions.end(), product().edition()) != editions.end();
}

std::vector<int> StompViewController::stompAmpSortedList() const
{
    return RigModels::stompList(product().productClass(), engineSection());
}

// An unknown model gets an empty name here, except in the phone editions, where the padded name is
// looked up without checking the row first.
std::string StompViewController::stompAmpSelectorButtonName(int model) const
{
    if (isPhoneNonDravel())
        return RigModels::paddedStompShortName(model);
    const auto* row = RigModels::stompRow(model);
    return row ? row->shortName : "";
}

std::string StompViewController::stompAmpSelectorTitle(int model) const
{
    const auto* row = RigModels::stompRow(model);
    return row ? row->title : "";
}

bool StompViewController::itemRequiresDravelLogo(int model) const
{
    // Both ends count: in a phone edition models 17 and 21 qualify, 16 and 22 do not.
    return isPhoneNonDravel() && model >= 17 && model <= 21;
}

std::shared_ptr<StompAmpModule> StompViewController::createViewControllerForModule(int model) const
{
    const auto* row = RigModels::stompRow(model);
    // Null for a model without a row, so callers must be ready for no panel.
    return row ? RigScreens::createPanel(row->panelClass) : nullptr;
}

std::shared_ptr<StompAmpModule> StompViewController::panelForModelWithoutPanel() const
{
    return createViewControllerForModule(RigModels::kEmptyStomp);
}

void StompViewController::bypassTouched()
{
    const auto& strip = levelAndBypass();
    // The strip, its switch or the panel may each be absent, and the touch is then dropped. Any
    // value other than 0 reaches the panel as bypassed.
    if (moduleViewController() && strip && strip->bypass())
        moduleViewController()->bypassWasTouched(strip->bypass()->value() != 0);
}

void StompViewController::attachUnitView(int model)
{
    // The base goes first, because the panel moved below is the one it leaves attached.
    UnitViewController::attachUnitView(model);
    const auto& panel = moduleViewController();
    if (!panel)
        return;
    // Only the origin is replaced; the panel keeps its own size.
    Rect frame = panel->view()->frame();
    if (isPad())
        frame.origin = {0, -7};
    else
        frame.origin = product().is4InchDisplay() ? Point{3, 40} : Point{3, -8};
    panel->view()->setFrame(frame);
}

void StompViewController::viewDidLoad()
{
    UnitViewController::viewDidLoad();
    if (isPad())
        return;
    if (product().is4InchDisplay()) {
        // The pedal stands lower on the taller page: the unit and its panel area take the
        // page's whole height, so neither the pedal's foot switch nor the strip's is cut.
        Rect whole = view()->frame();
        // Taken before the height is overwritten, as afterwards the difference would be 0 and the
        // panel area would not grow.
        const float taller = kUnitHeightOn4Inch - whole.height();
        whole.size.height = kUnitHeightOn4Inch;
        view()->setFrame(whole);
        Rect area = stompContainerView()->frame();
        area.size.height += taller;
        stompContainerView()->setFrame(area);
    }
    const Image picture = RigScreens::imageNamed(product().is4InchDisplay() ? "StompEmptyBackground4Inch.png"
                                                                            : "StompEmptyBackground.png");
    stompBackground_ = ImageView::make(picture);
    stompBackground_->setFrame({0, kSelectorBand, picture.size().width, picture.size().height});
    const auto& subviews = view()->subviews();
    const auto below = std::find(subviews.begin(), subviews.end(), stompContainerView());
    // Inserting at the container's own index puts the picture just behind it, so the panel is
    // drawn over the picture.
    view()->insertSubview(stompBackground_, static_cast<std::size_t>(below - subviews.begin()));
}
