#pragma once
// The rig slot of the amp (section 5): the amps the edition offers, their names and panels,
// the amp's bypass from the phone's level strip, and the cabinet and microphone controls
// with their two pictures beside the panel. A model without a panel keeps the panel shown.
// A phone has no room beside the panel: the panel and the two pictures are two pages of a
// scroll view that the player swipes, so the pictures never cover a control of the panel.

#include "Application/Sources/Units/UnitViewController.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/ImageView.h"

class AmpTrimViewController;
class CabViewController;

class AmpViewController : public UnitViewController {
public:
    // The one amp whose panel reaches past the unit: the main screen's amp picture gives way.
    static constexpr int kOpenFrontAmp = 23;

    AmpViewController();
    ~AmpViewController() override;
    std::string className() const override { return "AmpViewController"; }

    std::vector<int> stompAmpSortedList() const override;
    std::string stompAmpSelectorButtonName(int model) const override;
    std::string stompAmpSelectorTitle(int model) const override;
    std::shared_ptr<StompAmpModule> createViewControllerForModule(int model) const override;
    void bypassTouched() override;
    void attachUnitView(int model) override;
    void engineValuesToControls() override;
    void viewDidLoad() override;

    const std::shared_ptr<CabViewController>& cabViewController() const { return cab_; }
    const std::shared_ptr<Platform::UI::ImageView>& cabIcon() const { return cabIcon_; }
    const std::shared_ptr<Platform::UI::ImageView>& micIcon() const { return micIcon_; }
    const std::shared_ptr<Platform::UI::View>& micContainerView() const { return micContainer_; }
    const std::shared_ptr<Platform::UI::View>& cabSelectorBlackBar() const { return blackBar_; }
    // The phone's two pages, the amp panel and the cabinet with its microphone; nil on a tablet.
    const std::shared_ptr<Platform::UI::ScrollView>& ampCabScrollView() const { return pages_; }
    enum class PhonePage { Amp, Cabinet };
    void showPhonePage(PhonePage page, bool animated);
    // Held for whoever presents the trims; no model list opens it.
    const std::shared_ptr<AmpTrimViewController>& trimViewController() const { return trims_; }

private:
    bool isArtistEdition() const;
    // Moves the panel's area and the two pictures onto the pages, which reach down to the
    // cabinet strip.
    void layOutPhonePages(float stripTop);

    std::shared_ptr<CabViewController> cab_;
    std::shared_ptr<Platform::UI::ScrollView> pages_;
    std::shared_ptr<Platform::UI::View> blackBar_;
    std::shared_ptr<Platform::UI::ImageView> cabIcon_, micIcon_;
    std::shared_ptr<Platform::UI::View> micContainer_;
    std::shared_ptr<AmpTrimViewController> trims_;
};
