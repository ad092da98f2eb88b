/*
 * Declares the panel that holds the tuner's five stored settings and acts as data source and
 * delegate for its own picker and as delegate for its text field. One picker serves three lists:
 * pickerType_ records which list is meant, since the picker callbacks carry only a row and a
 * component. Each of the three listed settings has a current and a last value, while the reference
 * and the sensitivity have a current value alone. The container has to be set before
 * reloadSettings runs, or the values are read without reaching the tuner.
 */
#pragma once
// The full tuner's settings: temperament, its root key, a transposition, the reference
// pitch of A4 and the input sensitivity. It keeps them in the user defaults, applies them
// to the tuner through the container and writes the summary the other panels show. The
// three lists open as a one-wheel sheet over the panel; nothing is applied before Done, and
// Cancel puts back what was in force.

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Containers/PickerViewDataSource.h"
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextFieldDelegate.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/NavigationItem.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

namespace Platform {
class UserDefaults;
}

class PitchwiseViewController;

class PitchwiseSettingsViewController : public Platform::UI::ViewController,
                                        public Platform::UI::PickerViewDataSource,
                                        public Platform::UI::PickerViewDelegate,
                                        public Platform::UI::TextFieldDelegate {
public:
    enum class PickerType { Temperament = 0, RootKey = 1, Transposition = 2 };
    // Saved values are found by these strings, so changing one would leave a user's stored setting
    // behind under the old key.
    static constexpr const char* kTemperamentKey = "pitchwise_temperament";
    static constexpr const char* kRootKeyKey = "pitchwise_rootKey";
    static constexpr const char* kTranspositionKey = "pitchwise_transposition";
    static constexpr const char* kReferenceKey = "pitchwise_reference";
    static constexpr const char* kSensitivityKey = "pitchwise_sensitivity";
    static constexpr float kPickerHeight = 216, kBarHeight = 44, kRowHeight = 40, kBlockerAlpha = 0.3f;
    // 0.04 seconds between meter readings makes 25 a second.
    static constexpr double kMeterSeconds = 0.04;

    // Without a store the settings last for this run only.
    explicit PitchwiseSettingsViewController(Platform::UserDefaults* defaults = nullptr);
    // Defined out of line because scratch_ is a unique_ptr to UserDefaults, which is only
    // forward-declared here; deleting it needs the full type.
    ~PitchwiseSettingsViewController() override;
    std::string className() const override { return "PitchwiseSettingsViewController"; }

    // The pointer is not owned. The container passes itself in its constructor and nullptr in its
    // destructor, because this panel may outlive it.
    void setTunerViewController(PitchwiseViewController* container) { container_ = container; }

    // Writes the defaults of absent keys, reads all five and, with a container, applies them.
    void reloadSettings();
    // The container hands this text on to the studio panel, which asks for it again each time it
    // is about to appear.
    std::string getSettingsText() const;

    int currentTemperament() const { return temperament_; }
    int currentRootKey() const { return rootKey_; }
    int currentTransposition() const { return transposition_; }
    float currentReference() const { return reference_; }
    float inputSensitivity() const { return sensitivity_; }
    // Only temperament 0 disables the root key. currentRootKey returns rootKey_ either way, so a
    // caller that cares must ask both.
    bool rootKeyEnabled() const { return temperament_ != 0; }

    // ---- actions
    void temperamentPressed(Platform::UI::Control* sender);
    void rootKeyPressed(Platform::UI::Control* sender);
    void transpositionPressed(Platform::UI::Control* sender);
    void sensitivityTouched(Platform::UI::Control* sender);
    void pickerCancelPressed(Platform::UI::Control* sender);
    void pickerDonePressed(Platform::UI::Control* sender);

    // ---- the picker sheet
    bool pickerShown() const { return blockerView_ && blockerView_->superview() != nullptr; }
    PickerType pickerType() const { return pickerType_; }
    const std::shared_ptr<Platform::UI::PickerView>& pickerView() const { return pickerView_; }
    const std::shared_ptr<Platform::UI::NavigationBar>& pickerBar() const { return pickerBar_; }
    const Platform::UI::View::Ptr& blockerView() const { return blockerView_; }
    int numberOfComponentsInPickerView(Platform::UI::PickerView&) override { return 1; }
    int numberOfRowsInComponent(Platform::UI::PickerView&, int component) override;
    std::string titleForRow(Platform::UI::PickerView&, int row, int component) override;
    std::optional<float> widthForComponent(Platform::UI::PickerView&, int component) override;
    void didSelectRow(Platform::UI::PickerView&, int row, int component) override;

    // ---- the reference field
    bool shouldChangeCharactersInRange(Platform::UI::TextField& field, Platform::UI::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(Platform::UI::TextField& field) override;
    void textFieldDidEndEditing(Platform::UI::TextField& field) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Outlets.
    std::shared_ptr<UXLevelCursor> sensitivitySlider;
    std::shared_ptr<UXLevel> meterIn, volumeInMeter;
    std::shared_ptr<Platform::UI::Label> volumeInLabel, temperamentLabel, rootKeyLabel, transpositionLabel,
        systemInfoLabel;
    std::shared_ptr<Platform::UI::TextField> referenceTextField;

private:
    void displayPicker(PickerType type, const char* title);
    void hidePicker();
    void styleRows();
    // Returns a reference, so the caller can write the setting in place; lastOpenValue returns a
    // copy.
    int& openValue();
    int lastOpenValue() const;
    void applyOpenValue();
    void refreshLabels();
    void refreshSensitivity();
    void endReferenceEditing();
    void commitReference();

    // Declared ahead of defaults_ because members are initialised in declaration order: the store
    // must exist before the reference can bind to it.
    std::unique_ptr<Platform::UserDefaults> scratch_;
    // Kept as a reference, so a store given to the constructor must live at least as long as this
    // panel.
    Platform::UserDefaults& defaults_;
    PitchwiseViewController* container_ = nullptr;
    int temperament_ = 0, rootKey_ = 0, transposition_ = 0;
    // Held apart from the current values so that Cancel still has something to put back after the
    // wheel has moved.
    int lastTemperament_ = 0, lastRootKey_ = 0, lastTransposition_ = 0;
    float reference_ = 0, sensitivity_ = 0;
    PickerType pickerType_ = PickerType::Temperament;
    std::shared_ptr<Platform::UI::PickerView> pickerView_;
    std::shared_ptr<Platform::UI::NavigationBar> pickerBar_;
    Platform::UI::NavigationItem pickerItem_;
    Platform::UI::View::Ptr pickerBackgroundView_, blockerView_;
    // Members are destroyed in reverse order, so the timer, being last, goes before the views and
    // values above it.
    Platform::Timer meterInTimer_;
};
