#pragma once
// The foot controller's settings menu, pushed by the panel's "Setup": a row each for the
// global controls, the backlight, the external inputs and the pedals' calibration, each
// pushing its page, and a blank last row that does nothing. Rows are 117 points tall on a
// tablet and a quarter of the list on a phone.

#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewDataSource.h"
#include "Platform/UI/Containers/TableViewDelegate.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>

namespace Platform::UI {
class ClassRegistry;
} // namespace Platform::UI

class BoardSettingsViewController final : public Platform::UI::ViewController,
                                          public Platform::UI::TableViewDataSource,
                                          public Platform::UI::TableViewDelegate {
public:
    static constexpr const char* kClassName = "BoardSettingsViewController";
    static constexpr const char* kTitle = "Settings";
    static constexpr float kTabletRowHeight = 117;
    enum Row { kGlobalControlsRow, kBacklitRow, kExternalControlsRow, kCalibrationRow, kBlankRow, kRowCount };
    // The pages of the rows that have one, in the rows' order.
    using Pages = std::array<Platform::UI::ViewController::Ptr, kBlankRow>;

    // The view comes from the layout of the class's name.
    BoardSettingsViewController(bool tablet, Pages pages);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    std::optional<float> heightForRowAtIndexPath(Platform::UI::TableView& table, Platform::UI::IndexPath) override;
    void didSelectRowAtIndexPath(Platform::UI::TableView& table, Platform::UI::IndexPath path) override;

    const std::shared_ptr<Platform::UI::TableView>& tableView() const { return table_; }
    const Pages& pages() const { return pages_; }

private:
    const bool tablet_;
    const Pages pages_;
    std::shared_ptr<Platform::UI::View> tableFrame_;
    std::shared_ptr<Platform::UI::TableView> table_;
};
