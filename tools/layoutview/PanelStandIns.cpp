#include "PanelStandIns.h"

#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <map>
#include <string>
#include <vector>

namespace LayoutView {

namespace {

using namespace Platform::UI;

// The amp panels' own outlets, kept by name until the amp panel base exists.
class AmpBaseStandIn : public StompAmpModule {
public:
    std::string className() const override { return "AmpBase"; }
    std::map<std::string, View::Ptr> outlets;
};

} // namespace

void registerPanelStandIns(ClassRegistry& registry)
{
    static const bool widgets = (registerWidgetClasses(registry), RigScreens::registerClasses(registry), true);
    (void)widgets;
    if (registry.create("AmpBase"))
        return;
    registry.addClass<AmpBaseStandIn>("AmpBase", "StompAmpModule");
    for (const std::string name : {"knobsThumb", "ampBody", "tonewellLogo", "brandLogo"})
        registry.addOutlet("AmpBase", name, [name](Responder& target, const View::Ptr& view) {
            auto* typed = dynamic_cast<AmpBaseStandIn*>(&target);
            if (!typed)
                return false;
            typed->outlets[name] = view;
            return true;
        });
}

} // namespace LayoutView
