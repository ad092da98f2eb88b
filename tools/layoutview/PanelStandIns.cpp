#include "PanelStandIns.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Layout/LayoutProperty.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"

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

// A control that shows one image stretched over its bounds.
class ImageControlStandIn : public Control {
public:
    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override
    {
        if (key == "image")
            image_ = value.image();
        else if (key == "triggerValuesCount")
            value.integer();
        else
            return Control::applyLayoutProperty(key, value);
        return true;
    }
    void draw(Canvas& canvas) override
    {
        Control::draw(canvas);
        if (!image_.isNull())
            canvas.drawImage(image_, bounds());
    }

private:
    Image image_;
};
class KnobStandIn : public ImageControlStandIn {
public:
    std::string className() const override { return "UXKnob"; }
};
class KnobTriggerStandIn : public KnobStandIn {
public:
    std::string className() const override { return "UXKnobTrigger"; }
};
class FaderStandIn : public ImageControlStandIn {
public:
    std::string className() const override { return "UXKnobCursorVerticalBottom"; }
};
class SwitchStandIn : public Button {
public:
    std::string className() const override { return "UXSwitch"; }
};
class SelectorButtonStandIn : public View {
public:
    std::string className() const override { return "UnitSelectorButton"; }
};

template <typename T> void addIfAbsent(ClassRegistry& registry, const std::string& name, const std::string& parent)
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
    addIfAbsent<StompAmpModuleStandIn>(registry, "StompAmpModule", "ViewController");
    addIfAbsent<AmpBaseStandIn>(registry, "AmpBase", "StompAmpModule");
    addIfAbsent<UnitViewControllerStandIn>(registry, "UnitViewController", "ViewController");
    addIfAbsent<KnobStandIn>(registry, "UXKnob", "Control");
    addIfAbsent<KnobTriggerStandIn>(registry, "UXKnobTrigger", "UXKnob");
    addIfAbsent<FaderStandIn>(registry, "UXKnobCursorVerticalBottom", "Control");
    addIfAbsent<SwitchStandIn>(registry, "UXSwitch", "Button");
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
