#pragma once
// One slot of the rig on screen: a stomp slot (engine sections 1 to 4) or the amp slot (5).
// It shows the front panel of the model in its section, lets the player pick another model
// from a selector (a strip on a phone, a list in a popover on a tablet), forwards every
// control change of the panel to the engine, and keeps the instant-value display (tablet)
// or the level strip (phone) linked to the control last touched. The amp and stomp units
// supply the model lists, the names and the panels. Main thread only.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class IMainViewController;
class ProductUI;
class StompAmpModule;
class UnitLevelViewController;
class UnitSelectorButton;
class UXButton;

namespace Platform::UI {
class ClassRegistry;
}

class UnitViewController : public Platform::UI::ViewController, public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr double kSelectDelaySeconds = 0.1;
    static constexpr float kSelectorBand = 33;
    // A 4-inch phone's page: the height of the page scroller every unit stands in.
    static constexpr float kUnitHeightOn4Inch = 454;

    UnitViewController();
    ~UnitViewController() override;
    std::string className() const override { return "UnitViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The section, where the unit's view goes in the main screen, and the edition and device
    // facts; the layout is "Unit<section>", with "iPad_" before it on a tablet.
    void initUnit(int section, Platform::UI::Point offset, std::shared_ptr<const ProductUI> product);
    int engineSection() const { return section_; }
    const ProductUI& product() const { return *product_; }
    const std::shared_ptr<const ProductUI>& productPointer() const { return product_; }
    // Not retained.
    void setMainViewController(const std::shared_ptr<IMainViewController>& main) { main_ = main; }
    std::shared_ptr<IMainViewController> mainViewController() const { return main_.lock(); }

    // ---- hooks of the amp and stomp units
    virtual std::vector<int> stompAmpSortedList() const { return {}; }
    // Indexed by model; empty past the table.
    virtual std::string stompAmpSelectorButtonName(int) const { return {}; }
    virtual std::string stompAmpSelectorTitle(int) const { return {}; }
    virtual bool itemRequiresDravelLogo(int) const { return false; }
    // Null when the model has no panel.
    virtual std::shared_ptr<StompAmpModule> createViewControllerForModule(int) const { return nullptr; }
    // The panel shown for a model without one: null keeps the panel shown now.
    virtual std::shared_ptr<StompAmpModule> panelForModelWithoutPanel() const { return nullptr; }
    virtual void bypassTouched() {}

    // ---- models
    void selectStompAmp(int model);
    void selectDefaultStompAmp();
    void engineStompAmpToControl();
    virtual void engineValuesToControls();
    virtual void attachUnitView(int model);
    // The position of a model in the list; 0 when absent.
    int reverseStompAmpSortedIndex(int model) const;
    void selectorTouched(int model);
    void delayedSelectorTouched(int model);
    void openPopoverSelector();
    bool popoverControllerShouldDismissPopover(Platform::UI::PopoverController&) override;

    // ---- the panel's road to the engine
    void focusedStompAmpControl(const std::shared_ptr<UXButton>& control);
    void focusedChangeToControl(const std::shared_ptr<UXButton>& control);
    void touchedStompAmpBypass(const std::shared_ptr<UXButton>& bypass);
    void reflectModuleBypass(bool bypassed);
    void tiltChanged(float tilt);
    void onMidiGuiParameterChanged(int parameter);
    void onMidiGuiParameterAutomated(int parameter);

    // ---- the phone strip
    void scrollerGoToButtonUnitPositionAnimated(bool animated);
    void scrollerPositionAtSelectedAnimated(bool animated);
    void scrollerGoLeft();
    void scrollerGoRight();
    int stompScrollButtonUnitPos() const { return unitPos_; }

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<StompAmpModule>& moduleViewController() const { return module_; }
    const std::shared_ptr<UnitLevelViewController>& levelAndBypass() const { return levelAndBypass_; }
    const std::shared_ptr<UXSelector>& stompAmpSelector() const { return selector_; }
    const std::shared_ptr<Platform::UI::ScrollView>& stompSelectorScroll() const { return scroll_; }
    const std::shared_ptr<Platform::UI::View>& stompContainerView() const { return container_; }
    const std::shared_ptr<UnitSelectorButton>& popoverOpener() const { return popoverOpener_; }
    const std::shared_ptr<Platform::UI::PopoverController>& popover() const { return popover_; }
    const std::shared_ptr<Platform::UI::ActivityIndicator>& activityIndicator() const { return activityIndicator_; }
    // The main screen's spinner takes the place of the layout's own.
    void setActivityIndicator(std::shared_ptr<Platform::UI::ActivityIndicator> indicator)
    {
        activityIndicator_ = std::move(indicator);
    }
    Platform::UI::Point unitOffset() const { return offset_; }

protected:
    bool isPad() const;
    // The new panel's knob0 becomes the instant link.
    void linkInstantValueToFirstKnob();

private:
    void attachStompSelector();
    void applyStompAmpSelectorLook(int position, int model);
    void showActivity(bool on);
    void reflectBypassMirror();
    std::shared_ptr<UnitViewController> self();

    int unitPos_ = 0;
    int section_ = 0;
    Platform::UI::Point offset_;
    std::shared_ptr<const ProductUI> product_;
    std::string nib_;
    std::shared_ptr<UXSelector> selector_;
    std::shared_ptr<StompAmpModule> module_;
    std::shared_ptr<UnitLevelViewController> levelAndBypass_;
    std::shared_ptr<Platform::UI::ScrollView> scroll_;
    std::shared_ptr<Platform::UI::ActivityIndicator> activityIndicator_;
    std::shared_ptr<Platform::UI::PopoverController> popover_;
    std::shared_ptr<UnitSelectorButton> popoverOpener_;
    std::shared_ptr<Platform::UI::ViewController> popoverContent_;
    std::shared_ptr<Platform::UI::View> levelViewContainer_;
    std::weak_ptr<IMainViewController> main_;
    std::shared_ptr<Platform::UI::View> container_;
    NXDelayedCalls delayed_;
};
