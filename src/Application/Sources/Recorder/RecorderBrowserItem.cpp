#include "Application/Sources/Recorder/RecorderBrowserItem.h"

#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;

void RecorderBrowserItem::registerClass(ClassRegistry& registry)
{
    registry.addClass<RecorderBrowserItem>(kClassName, "UXCustomTableElementViewController");
}

void RecorderBrowserItem::loadView()
{
    auto root = View::make({0, 0, 320, kHeight});
    docName = std::make_shared<Label>();
    docName->setFrame({12, 0, 260, kHeight});
    docName->setTextColor(Color::white(1));
    previewing = std::make_shared<ActivityIndicator>();
    previewing->setFrame({280, 12, 20, 20});
    root->addSubview(docName);
    root->addSubview(previewing);
    setView(root);
}

void RecorderBrowserItem::elementDidLoad()
{
    view();
    const auto name = elementArrayObject();
    const auto* text = std::any_cast<std::string>(&name);
    docName->setText(text ? *text : std::string());
    view()->setBackgroundColor(Color::white(isSelected() ? kSelectedWhite : 0));
}
