/*
 * Fills in the rows of the preset lists and passes their taps on. A row finds its list through the
 * PresetsRowSource pointer in commonID, asks it for name, lock and edit state by elementIndex when
 * elementDidLoad runs, and sends delete and jump taps back with the same index. Subclasses call
 * the base version of viewDidLoad and elementDidLoad first, so the shared parts are in place
 * before they add their own. A row keeps no copy of its entry, so a change in the list shows only
 * once the row is loaded again.
 */
#include "Application/Sources/Presets/PresetsListRows.h"

#include <cstdio>

using namespace Platform::UI;

void PresetsVCPackItem::registerClasses(ClassRegistry& registry)
{
    registry.addClass<PresetsVCPackItem>("PresetsVCPackItem", "UXCustomTableElementViewController");
    registry.addClass<MasterPresetListItem>("MasterPresetListItem", "PresetsVCPackItem");
    registry.addClass<PresetsVCCategoriesItem>("PresetsVCCategoriesItem", "PresetsVCPackItem");
    registry.addClass<PresetsVCPresetsItem>("PresetsVCPresetsItem", "PresetsVCCategoriesItem");
    registry.addOutlet("PresetsVCPackItem", "title", &PresetsVCPackItem::title);
    registry.addOutlet("PresetsVCPackItem", "background", &PresetsVCPackItem::background);
    registry.addOutlet("PresetsVCPackItem", "selectArrow", &PresetsVCPackItem::selectArrow);
    registry.addOutlet("PresetsVCCategoriesItem", "deleteButton", &PresetsVCCategoriesItem::deleteButton);
    // The call is virtual, so on a preset row its own onSelect runs.
    registry.addAction("PresetsVCPackItem", "onSelect:", [](Responder& target, Control* sender) {
        if (auto* row = dynamic_cast<PresetsVCPackItem*>(&target))
            row->onSelect(sender);
    });
    registry.addAction<PresetsVCCategoriesItem>("PresetsVCCategoriesItem",
                                                "onDeleteCell:", &PresetsVCCategoriesItem::onDeleteCell);
    registry.addAction<PresetsVCPresetsItem>("PresetsVCPresetsItem",
                                             "onJumpFxCell:", &PresetsVCPresetsItem::onJumpFxCell);
}

PresetsRowSource* PresetsVCPackItem::source() const
{
    // std::any_cast needs the exact stored type, so the list must store a PresetsRowSource
    // pointer, not one to its own class. Other content gives null, which the callers check for.
    const auto* typed = std::any_cast<PresetsRowSource*>(&commonID);
    return typed ? *typed : nullptr;
}

void PresetsVCPackItem::viewDidLoad()
{
    if (background)
        background->addTarget(shared_from_this(), "onSelect:", kTouchUpInside);
}

std::string PresetsVCPackItem::rowTitle() const
{
    const PresetsRowSource* list = source();
    const std::string name = list ? list->rowName(elementIndex) : std::string();
    const char* unnamed = list ? list->unnamedTitle() : "";
    if (!name.empty() || *unnamed == '\0')
        return name;
    char text[64];
    // The list's title serves as the format and must take one int. Shown numbers start at 1, so
    // index 2 with "Preset %d" reads "Preset 3"; text beyond 63 characters is cut.
    std::snprintf(text, sizeof text, unnamed, elementIndex + 1);
    return text;
}

void PresetsVCPackItem::elementDidLoad()
{
    view();
    const bool selected = isSelected();
    if (title) {
        title->setTruncatesTail(true);
        title->setText(rowTitle());
        title->setTextColor(selected ? Color::white(0) : Color::white(1));
    }
    if (background)
        background->setValue(selected ? 1.0f : 0.0f);
    if (selectArrow)
        selectArrow->setValue(selected && lightsArrow() ? 1.0f : 0.0f);
}

void PresetsVCPackItem::onSelect(Control*) { selectCell(); }

void PresetsVCCategoriesItem::viewDidLoad()
{
    PresetsVCPackItem::viewDidLoad();
    if (deleteButton)
        deleteButton->addTarget(shared_from_this(), "onDeleteCell:", kTouchUpInside);
}

void PresetsVCCategoriesItem::elementDidLoad()
{
    PresetsVCPackItem::elementDidLoad();
    const PresetsRowSource* list = source();
    const bool editing = list && list->isEditing();
    const bool locked = list && list->rowLocked(elementIndex);
    if (selectArrow)
        selectArrow->setHidden(editing);
    // Each property is set for both cases, so a row loaded again after edit mode, or for another
    // entry, keeps nothing of its former look.
    if (deleteButton) {
        deleteButton->setHidden(!editing);
        deleteButton->setAlpha(editing && locked ? 0.5f : 1.0f);
        deleteButton->setUserInteractionEnabled(!(editing && locked));
    }
}

void PresetsVCCategoriesItem::onDeleteCell(Control*)
{
    if (PresetsRowSource* list = source())
        list->onDeleteRow(elementIndex);
}

void PresetsVCPresetsItem::viewDidLoad()
{
    PresetsVCCategoriesItem::viewDidLoad();
    // Here the arrow is a jump button in its own right; lightsArrow is false, so it does not light
    // with the selection.
    if (selectArrow)
        selectArrow->addTarget(shared_from_this(), "onJumpFxCell:", kTouchUpInside);
}

void PresetsVCPresetsItem::onSelect(Control*)
{
    if (!isSelected())
        selectCell();
}

void PresetsVCPresetsItem::onJumpFxCell(Control*)
{
    if (PresetsRowSource* list = source())
        list->onJumpRow(elementIndex);
}
