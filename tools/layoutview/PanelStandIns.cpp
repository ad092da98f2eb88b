#include "PanelStandIns.h"

#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <vector>

namespace LayoutView {

namespace {

using namespace Platform::UI;

class StompAmpModuleStandIn : public StandInOwner {
public:
    std::string className() const override { return "StompAmpModule"; }
};
class AmpBaseStandIn : public StompAmpModuleStandIn {
public:
    std::string className() const override { return "AmpBase"; }
};
class UnitViewControllerStandIn : public StandInOwner {
public:
    std::string className() const override { return "UnitViewController"; }
};

class SelectorButtonStandIn : public View {
public:
    std::string className() const override { return "UnitSelectorButton"; }
};

template <typename T>
void addIfAbsent(ClassRegistry& registry, const std::string& name, const std::string& parent)
{
    if (!registry.create(name))
        registry.addClass<T>(name, parent);
}

void addOutlets(ClassRegistry& registry, const std::string& owner, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        if (!registry.hasOutlet(owner, name))
            registry.addOutlet(owner, name, [name](Platform::UI::Responder& target, const View::Ptr& view) {
                auto* typed = dynamic_cast<StandInOwner*>(&target);
                if (!typed)
                    return false;
                typed->outlets[name] = view;
                return true;
            });
}

void addActions(ClassRegistry& registry, const std::string& owner, const std::vector<std::string>& selectors)
{
    for (const auto& selector : selectors)
        if (!registry.findAction(owner, selector))
            registry.addAction(owner, selector, [](Platform::UI::Responder& target, Control*) {
                if (auto* typed = dynamic_cast<StandInOwner*>(&target))
                    ++typed->actions;
            });
}

} // namespace

void registerPanelStandIns(ClassRegistry& registry)
{
    static const bool widgets = (registerWidgetClasses(registry), true);
    (void)widgets;
    // The screens already built register their own classes.
    static const bool screens = (PitchwiseViewController::registerClasses(registry), true);
    (void)screens;
    addIfAbsent<StompAmpModuleStandIn>(registry, "StompAmpModule", "ViewController");
    addIfAbsent<AmpBaseStandIn>(registry, "AmpBase", "StompAmpModule");
    addIfAbsent<UnitViewControllerStandIn>(registry, "UnitViewController", "ViewController");
    addIfAbsent<SelectorButtonStandIn>(registry, "UnitSelectorButton", "View");

    std::vector<std::string> panelOutlets = {"onOffSwitch", "onOffLed"};
    for (int i = 0; i < 16; ++i)
        panelOutlets.push_back("knob" + std::to_string(i));
    for (int i = 0; i < 7; ++i)
        panelOutlets.push_back("switch" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        panelOutlets.push_back("slider" + std::to_string(i));
    addOutlets(registry, "StompAmpModule", panelOutlets);
    addOutlets(registry, "AmpBase", {"knobsThumb", "ampBody", "tonewellLogo", "brandLogo"});
    addActions(registry, "StompAmpModule", {"onKnob:", "onButton:", "onSlider:"});
    addOutlets(registry, "UnitViewController", {"activityIndicator", "popoverOpener", "levelViewContainer"});
    addActions(registry, "UnitViewController", {"scrollerGoLeft", "scrollerGoRight"});
}

} // namespace LayoutView
