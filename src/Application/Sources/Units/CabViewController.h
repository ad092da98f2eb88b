#pragma once
// The cabinet and microphone of the amp section: a strip (phone) or popover list (tablet) of
// the cabinets the edition offers, a two-item microphone list (tablet), and the two pictures
// the amp unit places beside its panel. The cabinet is parameter 12 of section 5 and the
// microphone parameter 13, each holding the index itself (0.0, 1.0, ...). Main thread only.

#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProductUI;
class UnitSelectorButton;

namespace Platform::UI {
class ClassRegistry;
}

class CabViewController : public Platform::UI::ViewController, public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr const char* kLayoutName = "CabViewController";

    CabViewController();
    ~CabViewController() override;
    std::string className() const override { return "CabViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void setProduct(std::shared_ptr<const ProductUI> product) { product_ = std::move(product); }

    // The edition's cabinets in selector order: labels, indexes, pictures.
    std::vector<std::string> cabsObjectButtonNames() const;
    std::vector<int> cabSelectorRemapper() const;
    std::vector<std::string> cabIconNames() const;

    void cabSelectorTouched(int cabinet);
    void micSelectorTouched(int microphone);
    void adjustCabSelectorButtonImages();
    void adjustMicSelectorButtonImages();
    void updateMicImage(Platform::UI::ImageView* view) const;
    void handleCabIconTap();
    void handleMicTap();
    // A drag of the controller's microphone picture: moves it, writes nothing.
    void handleMicDrag(Platform::UI::GestureState state, Platform::UI::Point translation);
    void engineValuesToControls();
    void openCabPopoverSelector();
    void openMicPopoverSelector();
    bool popoverControllerShouldDismissPopover(Platform::UI::PopoverController&) override;

    void scrollerGoLeft();
    void scrollerGoRight();
    void scrollerPositionAtSelected();
    void scrollerGoToButtonUnitPosition();

    // Not retained: the amp unit owns them.
    void setExternalCabIcon(const std::shared_ptr<Platform::UI::ImageView>& view);
    void setExternalMicIcon(const std::shared_ptr<Platform::UI::ImageView>& view);
    // Told once a chosen cabinet is written, so the owner can bring its picture into view.
    void setCabinetChosenHandler(std::function<void()> handler) { cabinetChosen_ = std::move(handler); }

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<UXSelector>& cabSelector() const { return cabSelector_; }
    const std::shared_ptr<UXSelector>& micSelector() const { return micSelector_; }
    const std::shared_ptr<Platform::UI::ScrollView>& cabSelectorScrollView() const { return cabScroll_; }
    const std::shared_ptr<UnitSelectorButton>& cabPopoverOpener() const { return cabOpener_; }
    const std::shared_ptr<UnitSelectorButton>& micPopoverOpener() const { return micOpener_; }
    const std::shared_ptr<Platform::UI::ImageView>& micImageView() const { return micImageView_; }
    int cabScrollButtonUnitPos() const { return unitPos_; }

private:
    bool isPad() const;
    const std::string& edition() const;
    void attachExternalIcon(const std::shared_ptr<Platform::UI::ImageView>& icon, void (CabViewController::*onTap)());
    void fillCabSelector();
    void fillMicSelector();
    void showCabinetPicture(int cabinet);
    void updateMicPicturesAndOpener();
    int selectedVisiblePosition() const;
    std::shared_ptr<Platform::UI::PopoverController>
    present(const std::shared_ptr<UnitSelectorButton>& opener,
            const std::shared_ptr<Platform::UI::ViewController>& content, const std::shared_ptr<UXSelector>& selector);

    std::shared_ptr<const ProductUI> product_;
    std::shared_ptr<UnitSelectorButton> cabOpener_, micOpener_;
    std::shared_ptr<Platform::UI::ScrollView> cabScroll_;
    std::weak_ptr<Platform::UI::ImageView> externalCabIcon_, externalMicIcon_;
    std::shared_ptr<UXSelector> cabSelector_, micSelector_;
    std::vector<std::string> cabIconsName_;
    int unitPos_ = 0;
    std::shared_ptr<Platform::UI::PopoverController> cabPopover_, micPopover_;
    std::shared_ptr<Platform::UI::ViewController> cabSelViewController_, micSelViewController_;
    std::shared_ptr<Platform::UI::ImageView> cabImageView_, micImageView_;
    Platform::UI::Point micPanPoint_;
    std::function<void()> cabinetChosen_;
};
