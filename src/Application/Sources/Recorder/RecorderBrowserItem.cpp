/*
 * Registers the browser row with its outlets and, once the row has loaded, fills in its label and
 * background.
 */
#include "Application/Sources/Recorder/RecorderBrowserItem.h"

#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;

void RecorderBrowserItem::registerClass(ClassRegistry& registry)
{
    registry.addClass<RecorderBrowserItem>(kClassName, "UXCustomTableElementViewController");
    registry.addOutlet(kClassName, "docName", &RecorderBrowserItem::docName);
    registry.addOutlet(kClassName, "previewing", &RecorderBrowserItem::previewing);
}

void RecorderBrowserItem::elementDidLoad()
{
    view();
    const auto name = elementArrayObject();
    // Casting through a pointer yields null instead of throwing when the entry holds no
    // std::string; the label then gets empty text.
    const auto* text = std::any_cast<std::string>(&name);
    // A row whose layout lacks its label still shows its selection.
    if (docName)
        docName->setText(text ? *text : std::string());
    view()->setBackgroundColor(Color::white(isSelected() ? kSelectedWhite : 0));
}
