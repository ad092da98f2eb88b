/*
 * Loads the layout with a short-lived owner, walks the root's subviews and hands over the first
 * match, detached from the loaded tree.
 */
#include "Application/Sources/DrumsMachine/Gui/ObjectFinder.h"

#include "Application/Sources/DrumsMachine/Gui/DrumScreenClasses.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

View::Ptr ObjectFinder::objectOfType(const std::string& className)
{
    auto& registry = ClassRegistry::shared();
    DrumScreens::registerClasses(registry);
    const auto owner = std::make_shared<ObjectFinder>();
    const auto loaded = LayoutLoader::shared().load(kLayoutName, *owner);
    for (const auto& object : loaded.root->subviews())
        if (registry.isKindOf(object->className(), className)) {
            // Held by its own pointer first, since object refers into the subview list that the
            // removal changes.
            View::Ptr found = object;
            found->removeFromSuperview();
            return found;
        }
    return nullptr;
}
