/*
 * Fills the shared class registry with the rig screens and makes panels from it by name.
 * createPanel first goes through ensureClassesRegistered, which does the registration a single
 * time per process and adds the general widgets if they are absent.
 */
#include "Application/Sources/Units/RigScreenClasses.h"

#include "Application/Sources/Amps/AmpPanelClasses.h"
#include "Application/Sources/Stomps/StompPanelClasses.h"
#include "Application/Sources/Units/AmpTrimViewController.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Application/Sources/Units/CabViewController.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Units/StompViewController.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

namespace RigScreens {

void registerClasses(Platform::UI::ClassRegistry& registry)
{
    StompAmpModule::registerClass(registry);
    UnitViewController::registerClass(registry);
    registry.addClass<StompViewController>("StompViewController", "UnitViewController");
    registry.addClass<AmpViewController>("AmpViewController", "UnitViewController");
    UnitLevelViewController::registerClass(registry);
    UnitSelectorButton::registerClass(registry);
    CabViewController::registerClass(registry);
    AmpTrimViewController::registerClass(registry);
    AmpPanels::registerClasses(registry);
    StompPanels::registerClasses(registry);
}

void ensureClassesRegistered()
{
    // The initialiser runs once even when callers race. Nothing inside it may construct a class
    // whose constructor calls this function, as StompAmpModule's does, because re-entering a
    // static's initialisation is undefined.
    static const bool registered = [] {
        auto& registry = Platform::UI::ClassRegistry::shared();
        // UXKnob is the probe for the whole widget set: if it can be created, the widgets are
        // taken as registered.
        if (!registry.create("UXKnob"))
            registerWidgetClasses(registry);
        registerClasses(registry);
        return true;
    }();
    (void)registered;
}

std::shared_ptr<StompAmpModule> createPanel(const std::string& className)
{
    ensureClassesRegistered();
    auto panel = std::dynamic_pointer_cast<StompAmpModule>(Platform::UI::ClassRegistry::shared().create(className));
    return panel;
}

} // namespace RigScreens
