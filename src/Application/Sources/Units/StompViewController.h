#pragma once
// The rig slot of a stomp box (sections 1 to 4): the stomps the edition and the slot offer,
// their names, the stomp panels, and the bypass from the phone's level strip. Model 11 is
// the empty slot; a model without a panel shows the empty slot's.

#include "Application/Sources/Units/UnitViewController.h"

class StompViewController : public UnitViewController {
public:
    std::string className() const override { return "StompViewController"; }

    std::vector<int> stompAmpSortedList() const override;
    std::string stompAmpSelectorButtonName(int model) const override;
    std::string stompAmpSelectorTitle(int model) const override;
    bool itemRequiresDravelLogo(int model) const override;
    std::shared_ptr<StompAmpModule> createViewControllerForModule(int model) const override;
    std::shared_ptr<StompAmpModule> panelForModelWithoutPanel() const override;
    void bypassTouched() override;
    void attachUnitView(int model) override;
    void viewDidLoad() override;

    // One of the standard line's three phone editions.
    bool isPhoneNonDravel() const;
    const std::shared_ptr<Platform::UI::ImageView>& stompBackground() const { return stompBackground_; }

private:
    std::shared_ptr<Platform::UI::ImageView> stompBackground_;
};
