/*
 * Links one row to the list that shows it, passing selection and model lookups through the weak
 * helper with elementIndex as the row. Once the list is gone, selecting does nothing and the
 * queries give false or empty.
 */
#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"

#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"
#include "Platform/UI/Layout/LayoutLoader.h"

void UXCustomTableElementViewController::loadView()
{
    setView(Platform::UI::LayoutLoader::shared().load(nibName(), *this).root);
}

void UXCustomTableElementViewController::selectCell()
{
    if (const auto list = helper.lock())
        list->setSelected(elementIndex);
}

void UXCustomTableElementViewController::selectCellNoAction()
{
    if (const auto list = helper.lock())
        list->setSelectedNoAction(elementIndex);
}

bool UXCustomTableElementViewController::isSelected() const
{
    const auto list = helper.lock();
    return list && list->selected() == elementIndex;
}

std::any UXCustomTableElementViewController::elementArrayObject() const
{
    const auto list = helper.lock();
    // The list's setCount does not consult this array, so an index past its end is possible.
    if (!list || elementIndex < 0 || static_cast<std::size_t>(elementIndex) >= list->arrayForElements().size())
        return {};
    return list->arrayForElements()[static_cast<std::size_t>(elementIndex)];
}
