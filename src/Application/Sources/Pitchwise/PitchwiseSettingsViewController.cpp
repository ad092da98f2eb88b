/*
 * Holds the tuner's settings, reading them from the defaults, pushing them to the container and
 * writing changes back. Temperament, root key and transposition share one picker sheet:
 * pickerType_ says which of the three is open, and openValue and lastOpenValue give its current
 * and earlier value. A turn of the wheel changes the member alone; Done sends it to the tuner and
 * stores it, Cancel puts the earlier value back. The reference and the sensitivity have no such
 * step and are applied and stored as soon as they are entered.
 */
#include "Application/Sources/Pitchwise/PitchwiseSettingsViewController.h"

#include "Application/Sources/Pitchwise/PitchwiseSettingsText.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/PickerRowStyle.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Views/BarButtonItem.h"

#include <cmath>

using namespace Platform::UI;
using namespace Pitchwise;

namespace {

const Color kEnabledText = Color::white(1), kDisabledText = Color::white(1, 0.35f);

} // namespace

// Without defaults from the caller the settings live in an in-memory store that goes with this
// object. scratch_ must be declared before defaults_, because members are initialised in
// declaration order and defaults_ may refer to it.
PitchwiseSettingsViewController::PitchwiseSettingsViewController(Platform::UserDefaults* defaults)
    : ViewController("PitchwiseSettingsViewController"),
      scratch_(defaults ? nullptr : Platform::UserDefaults::InMemory()), defaults_(defaults ? *defaults : *scratch_)
{
    reloadSettings();
}

// The timer's block captures this, so it must not fire once the object is gone.
PitchwiseSettingsViewController::~PitchwiseSettingsViewController() { meterInTimer_.stop(); }

void PitchwiseSettingsViewController::reloadSettings()
{
    // Settings of the wrong kind fall back as if absent; the temperament's absence means Equal.
    if (!defaults_.HoldsNumber(kRootKeyKey))
        defaults_.SetInteger(kRootKeyKey, kDefaultRootKey);
    if (!defaults_.HoldsNumber(kTranspositionKey))
        defaults_.SetInteger(kTranspositionKey, kNoTransposition);
    if (!defaults_.HoldsNumber(kReferenceKey))
        defaults_.SetFloat(kReferenceKey, kDefaultReference);
    if (!defaults_.HoldsNumber(kSensitivityKey))
        defaults_.SetFloat(kSensitivityKey, kDefaultSensitivity);
    // An index out of range is clamped in the member, while the stored number stays as it is.
    temperament_ = clampTemperament(defaults_.IntegerForKey(kTemperamentKey));
    rootKey_ = clampRootKey(defaults_.IntegerForKey(kRootKeyKey));
    transposition_ = clampTransposition(defaults_.IntegerForKey(kTranspositionKey));
    const float reference = defaults_.FloatForKey(kReferenceKey);
    // An unusable reference falls back to 440 and is not pulled to the nearer end: 1200 gives 440,
    // not 999.
    reference_ = std::isfinite(reference) && reference >= 1 && reference <= 999 ? reference : kDefaultReference;
    const float sensitivity = defaults_.FloatForKey(kSensitivityKey);
    // Finite values are clamped, so 1.7 becomes 1; NaN and infinity take the default, 0.25.
    sensitivity_ = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.0f, 1.0f) : kDefaultSensitivity;
    // Without a container, as may be the case during construction, the values are read but there
    // is no tuner to send them to.
    if (!container_)
        return;
    container_->setTunerSensitivity(sensitivity_);
    container_->setTunerReferenceValue(reference_);
    container_->setTunerTemperament(temperament_);
    container_->setTunerRootKey(rootKey_);
    // The member holds a list index and the tuner takes semitones: index 8 is sent as +2.
    container_->setTunerTransposition(transpositionSemitones(transposition_));
}

std::string PitchwiseSettingsViewController::getSettingsText() const
{
    return settingsSummary(temperament_, rootKey_, transposition_);
}

// ---------------------------------------------------------------- labels

void PitchwiseSettingsViewController::refreshLabels()
{
    if (temperamentLabel)
        temperamentLabel->setText(kTemperaments[static_cast<std::size_t>(temperament_)].name);
    // The root key stays readable in grey when it has no effect on the choice made; rootKeyPressed
    // then opens no picker.
    if (rootKeyLabel) {
        rootKeyLabel->setText(kRootKeys[static_cast<std::size_t>(rootKey_)]);
        rootKeyLabel->setTextColor(rootKeyEnabled() ? kEnabledText : kDisabledText);
    }
    if (transpositionLabel)
        transpositionLabel->setText(Pitchwise::transpositionLabel(transposition_));
    // Shows the value in force with two decimals, such as "440.00".
    if (referenceTextField)
        referenceTextField->setText(referenceText(reference_));
    refreshSensitivity();
}

// Kept apart from refreshLabels so that moving the slider does not rewrite the reference field.
void PitchwiseSettingsViewController::refreshSensitivity()
{
    if (volumeInLabel)
        volumeInLabel->setText(sensitivityLabel(sensitivity_));
    if (volumeInMeter)
        volumeInMeter->setValue(sensitivity_);
}

// ---------------------------------------------------------------- the picker sheet

void PitchwiseSettingsViewController::temperamentPressed(Control*)
{
    endReferenceEditing();
    displayPicker(PickerType::Temperament, "Temperament");
}

void PitchwiseSettingsViewController::rootKeyPressed(Control*)
{
    // Editing ends first, even if no picker follows, so that a typed reference is committed and
    // the keyboard leaves.
    endReferenceEditing();
    if (rootKeyEnabled())
        displayPicker(PickerType::RootKey, "Root Key");
}

void PitchwiseSettingsViewController::transpositionPressed(Control*)
{
    endReferenceEditing();
    displayPicker(PickerType::Transposition, "Transposition");
}

// Returns a reference, so that Cancel can write through it to whichever setting is open.
int& PitchwiseSettingsViewController::openValue()
{
    switch (pickerType_) {
    case PickerType::RootKey: return rootKey_;
    case PickerType::Transposition: return transposition_;
    case PickerType::Temperament: break;
    }
    // Temperament leaves the switch and returns here, which gives the function a result on every
    // path.
    return temperament_;
}

int PitchwiseSettingsViewController::lastOpenValue() const
{
    switch (pickerType_) {
    case PickerType::RootKey: return lastRootKey_;
    case PickerType::Transposition: return lastTransposition_;
    case PickerType::Temperament: break;
    }
    return lastTemperament_;
}

void PitchwiseSettingsViewController::displayPicker(PickerType type, const char* title)
{
    // A second press while the sheet is up is ignored; it would otherwise overwrite the values
    // Cancel goes back to.
    if (!isViewLoaded() || pickerShown())
        return;
    // Remembers the three values before the wheel can change one of them; Cancel reads them
    // through lastOpenValue.
    lastTemperament_ = temperament_;
    lastRootKey_ = rootKey_;
    lastTransposition_ = transposition_;
    // Set before the wheel reloads, because the row count and the titles depend on it.
    pickerType_ = type;
    pickerItem_.title = title;
    pickerBar_->setItems({&pickerItem_});
    const View::Ptr panel = view();
    const float h = panel->bounds().height();
    blockerView_->setFrame(panel->bounds());
    // The wheel sits at the panel's bottom edge with the bar right above it. The blocker covers
    // the panel's bounds, so these frames can be worked out from the panel's height.
    pickerView_->setFrame(Rect(0, h - kPickerHeight, 320, kPickerHeight));
    pickerBackgroundView_->setFrame(pickerView_->frame());
    pickerBar_->setFrame(Rect(0, h - kPickerHeight - kBarHeight, 320, kBarHeight));
    panel->addSubview(blockerView_);
    // The one wheel serves three lists, so its rows are fetched anew, then styled, and then the
    // current value is selected without animation.
    pickerView_->reloadAllComponents();
    styleRows();
    pickerView_->selectRow(lastOpenValue(), 0, false);
}

void PitchwiseSettingsViewController::styleRows()
{
    // Transposition rows carry a name and an offset, and are set to the left; the other lists are
    // centred.
    if (pickerView_)
        PickerRowStyle::apply(*pickerView_, 0,
                              pickerType_ == PickerType::Transposition ? TextAlignment::Left : TextAlignment::Center);
}

// Taking the blocker away removes the wheel and the bar too, as they are its subviews. The labels
// are then redrawn from the members, whether the choice was kept or undone.
void PitchwiseSettingsViewController::hidePicker()
{
    if (blockerView_)
        blockerView_->removeFromSuperview();
    refreshLabels();
}

// Sends just the setting whose picker is open; the other two have not changed.
void PitchwiseSettingsViewController::applyOpenValue()
{
    if (!container_)
        return;
    switch (pickerType_) {
    case PickerType::Temperament: container_->setTunerTemperament(temperament_); break;
    case PickerType::RootKey: container_->setTunerRootKey(rootKey_); break;
    case PickerType::Transposition: container_->setTunerTransposition(transpositionSemitones(transposition_)); break;
    }
}

void PitchwiseSettingsViewController::pickerDonePressed(Control*)
{
    if (!pickerShown())
        return;
    applyOpenValue();
    // Indexed by the number of pickerType_, so the keys must stand in the order of PickerType:
    // temperament, root key, transposition.
    static constexpr const char* keys[] = {kTemperamentKey, kRootKeyKey, kTranspositionKey};
    defaults_.SetInteger(keys[static_cast<int>(pickerType_)], openValue());
    hidePicker();
}

void PitchwiseSettingsViewController::pickerCancelPressed(Control*)
{
    if (!pickerShown())
        return;
    // Restores the member first, since applyOpenValue reads it to tell the tuner.
    openValue() = lastOpenValue();
    applyOpenValue();
    hidePicker();
}

int PitchwiseSettingsViewController::numberOfRowsInComponent(PickerView&, int)
{
    // Has to name the same list as titleForRow and didSelectRow for each picker type.
    switch (pickerType_) {
    case PickerType::RootKey: return static_cast<int>(kRootKeys.size());
    case PickerType::Transposition: return static_cast<int>(kTranspositions.size());
    case PickerType::Temperament: break;
    }
    return static_cast<int>(kTemperaments.size());
}

std::string PitchwiseSettingsViewController::titleForRow(PickerView&, int row, int)
{
    switch (pickerType_) {
    case PickerType::RootKey: return kRootKeys[static_cast<std::size_t>(clampRootKey(row))];
    case PickerType::Transposition:
        // Row 8 reads "D   +2".
        return std::string(kTranspositions[static_cast<std::size_t>(clampTransposition(row))]) + "   " +
               transpositionOffset(row);
    case PickerType::Temperament: break;
    }
    return kTemperaments[static_cast<std::size_t>(clampTemperament(row))].name;
}

std::optional<float> PitchwiseSettingsViewController::widthForComponent(PickerView&, int)
{
    // Gives the wheel's one column the panel's full width, once there is a view to measure.
    return isViewLoaded() ? std::optional<float>(view()->bounds().width()) : std::nullopt;
}

// The tuner and the store are left alone here; pickerDonePressed brings them up to date.
void PitchwiseSettingsViewController::didSelectRow(PickerView&, int row, int)
{
    switch (pickerType_) {
    case PickerType::Temperament: temperament_ = clampTemperament(row); break;
    case PickerType::RootKey: rootKey_ = clampRootKey(row); break;
    case PickerType::Transposition: transposition_ = clampTransposition(row); break;
    }
}

// ---------------------------------------------------------------- the reference field

bool PitchwiseSettingsViewController::shouldChangeCharactersInRange(TextField& field, TextRange range,
                                                                    const std::string& replacement)
{
    // Checks the form of the text alone; the range from 1 to 999 is checked in commitReference.
    return referenceAcceptsEdit(field.text(), range.location, range.length, replacement);
}

bool PitchwiseSettingsViewController::textFieldShouldReturn(TextField& field)
{
    // Giving up the focus ends the editing, and textFieldDidEndEditing then commits the entry.
    field.resignFirstResponder();
    return true;
}

void PitchwiseSettingsViewController::textFieldDidEndEditing(TextField&) { commitReference(); }

// Does nothing unless the field is being edited, so the press handlers can call it freely.
void PitchwiseSettingsViewController::endReferenceEditing()
{
    if (referenceTextField && referenceTextField->isEditing())
        referenceTextField->resignFirstResponder();
}

void PitchwiseSettingsViewController::commitReference()
{
    if (!referenceTextField)
        return;
    const auto typed = referenceFromEntry(referenceTextField->text());
    // An empty field, a lone "." or 1200 gives no value and sets the reference to 440.
    reference_ = typed.value_or(kDefaultReference);
    // A valid entry is left as typed; after a refused one the field must show the value now in
    // force.
    if (!typed)
        referenceTextField->setText("440");
    if (container_)
        container_->setTunerReferenceValue(reference_);
    defaults_.SetFloat(kReferenceKey, reference_);
}

// ---------------------------------------------------------------- sensitivity and meter

void PitchwiseSettingsViewController::sensitivityTouched(Control*)
{
    if (!sensitivitySlider)
        return;
    // Commits a reference still being typed before the slider's value is taken.
    endReferenceEditing();
    // The same limits as in reloadSettings, so the stored value reads back unchanged.
    sensitivity_ = std::clamp(sensitivitySlider->value(), 0.0f, 1.0f);
    if (container_)
        container_->setTunerSensitivity(sensitivity_);
    refreshSensitivity();
    defaults_.SetFloat(kSensitivityKey, sensitivity_);
}

void PitchwiseSettingsViewController::viewDidAppear(bool)
{
    // Polls the input level again and again while the screen is shown; viewDidDisappear stops it.
    meterInTimer_.start(kMeterSeconds, true, [this] {
        if (meterIn && container_)
            meterIn->setValue(container_->getInputMeter());
    });
}

void PitchwiseSettingsViewController::viewDidDisappear(bool) { meterInTimer_.stop(); }

// ---------------------------------------------------------------- life cycle

void PitchwiseSettingsViewController::viewDidLoad()
{
    // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so
    // the sheet is built here.
    auto self = std::static_pointer_cast<PitchwiseSettingsViewController>(shared_from_this());
    pickerView_ = PickerView::make(Rect(0, 0, 320, kPickerHeight));
    pickerView_->setRowHeight(kRowHeight);
    pickerView_->setDataSource(self);
    pickerView_->setDelegate(self);
    pickerBar_ = std::make_shared<NavigationBar>();
    pickerBar_->setBarStyle(BarStyle::Black);
    // The selector strings must equal the action names in registerClasses, which have no colon
    // either.
    pickerItem_.leftBarButtonItem = BarButtonItem::make("Cancel", BarButtonStyle::Plain, self, "pickerCancelPressed");
    pickerItem_.rightBarButtonItem = BarButtonItem::make("Done", BarButtonStyle::Done, self, "pickerDonePressed");
    pickerItem_.hidesBackButton = true;
    pickerBackgroundView_ = View::make();
    pickerBackgroundView_->setBackgroundColor(Color::rgba(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    blockerView_ = View::make();
    blockerView_->setBackgroundColor(Color::rgba(0, 0, 0, kBlockerAlpha));
    // The background is added first so that it lies behind the wheel; displayPicker gives both the
    // same frame.
    blockerView_->addSubview(pickerBackgroundView_);
    blockerView_->addSubview(pickerView_);
    blockerView_->addSubview(pickerBar_);
    if (sensitivitySlider) {
        // The slider gets its position here, from the setting loaded earlier; refreshSensitivity
        // updates the label and the meter but not the slider.
        sensitivitySlider->setValue(sensitivity_);
        sensitivitySlider->setDoubleTapSetsValue(kDefaultSensitivity);
    }
    if (referenceTextField)
        referenceTextField->setDelegate(self);
    refreshLabels();
}
