/*
 * Checks how the settings panel moves values between its controls, the engine, the stored defaults
 * and the short summary shown on the other panels. Stored values are read and corrected on
 * opening; after that a picker choice counts once Done is pressed, while Cancel sends the engine
 * the old value again. The reference field and the sensitivity slider apply their values without a
 * picker. The helpers act through the same taps and callbacks a user would cause, and the fake
 * engine's list shows what was sent and in which order.
 */
#include "PitchwiseTestScreen.h"

#include "Platform/UI/Navigation/NavigationBar.h"

using namespace Platform::UI;
using PitchwiseTest::Screen;
using Settings = PitchwiseSettingsViewController;

namespace {

// Opening reads the stored settings, so a test that wants its own values must write them to
// screen.defaults before this call.
Settings& openSettings(Screen& screen)
{
    screen.open().displaySettings();
    return screen.settings();
}

// Turns the open wheel to a row and presses Done or Cancel on the sheet's bar.
void choose(Screen& screen, Settings& settings, int row, bool done)
{
    ASSERT_TRUE(settings.pickerShown());
    // Reports the row through the picker's callback without moving the wheel itself.
    settings.didSelectRow(*settings.pickerView(), row, 0);
    const auto& bar = settings.pickerBar();
    // The buttons need their frames before the centre of one can be worked out for the tap.
    bar->layoutIfNeeded();
    const auto button = done ? bar->rightButton() : bar->leftButton();
    ASSERT_TRUE(button);
    screen.host.tap(screen.centreOf(*button));
    EXPECT_FALSE(settings.pickerShown());
}

// Replaces the field's text key by key and leaves it in editing, so the caller decides how the
// entry ends. An empty text just clears the field. The ASSERTs return from this helper only, not
// from the test that called it.
void type(Screen& screen, TextField& field, const std::string& text)
{
    screen.host.tap(screen.centreOf(field));
    ASSERT_TRUE(field.isEditing());
    // The tap may have set the caret anywhere, and deleting backwards from the middle would leave
    // the text behind it.
    field.setCaret(field.text().size());
    for (std::size_t n = field.text().size(); n > 0; --n)
        field.deleteBackward();
    ASSERT_EQ(field.text(), "");
    // One character at a time, so the field can refuse a single one and keep the rest.
    for (const char c : text)
        field.insertText(std::string(1, c));
}

} // namespace

TEST(PitchwiseSettings, AFirstStartStoresTheDefaultsAndAppliesThemInOrder)
{
    Screen screen;
    auto& settings = openSettings(screen);
    const auto& d = *screen.defaults;
    // Both numbers are rows in a list. The root keys start at A, so 3 is C. Transpositions start
    // at -6 semitones, so row 6 is no shift, and the engine is sent 0 below and not 6.
    EXPECT_EQ(d.IntegerForKey(Settings::kRootKeyKey), 3);
    EXPECT_EQ(d.IntegerForKey(Settings::kTranspositionKey), 6);
    EXPECT_FLOAT_EQ(d.FloatForKey(Settings::kReferenceKey), 440.0f);
    EXPECT_FLOAT_EQ(d.FloatForKey(Settings::kSensitivityKey), 0.25f);
    // The temperament is the exception: Equal, row 0, is in force and is sent to the engine, but
    // nothing is stored for it yet.
    EXPECT_FALSE(d.KeyExists(Settings::kTemperamentKey));
    EXPECT_EQ(settings.getSettingsText(), "EQU(C)");
    EXPECT_EQ(screen.live().currentSettingsLabel->text(), "EQU(C)");
    const auto applied = screen.calls("setPitchwise");
    ASSERT_GE(applied.size(), 5u);
    // Only the first five calls are compared, as more with the same prefix may follow. The size
    // check above keeps begin() + 5 inside the list.
    const std::vector<std::string> first(applied.begin(), applied.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::string>{"setPitchwiseSensitivity 0.25", "setPitchwiseReference 440",
                                               "setPitchwiseTemperament 0", "setPitchwiseRootKey 3",
                                               "setPitchwiseTransposition 0"}));
    EXPECT_EQ(settings.temperamentLabel->text(), "Equal");
    EXPECT_EQ(settings.transpositionLabel->text(), "C (0)");
    EXPECT_EQ(settings.referenceTextField->text(), "440.00");
    EXPECT_EQ(settings.volumeInLabel->text(), "+10");
}

TEST(PitchwiseSettings, DoneAppliesAndStoresTheChoiceAndCancelPutsBackWhatWasInForce)
{
    Screen screen;
    auto& settings = openSettings(screen);
    // Under Equal the root key cannot be chosen.
    EXPECT_FALSE(settings.rootKeyEnabled());
    // Called directly, past the disabled button, so the handler itself has to refuse.
    settings.rootKeyPressed(nullptr);
    EXPECT_FALSE(settings.pickerShown());

    screen.engine.calls.clear();
    settings.temperamentPressed(nullptr);
    // Any temperament other than Equal frees the root key, which is why this choice has to come
    // before the next one.
    choose(screen, settings, 6, true);
    settings.rootKeyPressed(nullptr);
    choose(screen, settings, 4, true);
    EXPECT_EQ(screen.calls("setPitchwise"),
              (std::vector<std::string>{"setPitchwiseTemperament 6", "setPitchwiseRootKey 4"}));
    EXPECT_EQ(screen.defaults->IntegerForKey(Settings::kTemperamentKey), 6);
    EXPECT_EQ(screen.defaults->IntegerForKey(Settings::kRootKeyKey), 4);
    EXPECT_EQ(settings.getSettingsText(), "YNG(C#)");
    EXPECT_EQ(settings.temperamentLabel->text(), "Young");
    EXPECT_EQ(settings.rootKeyLabel->text(), "C#");

    screen.engine.calls.clear();
    settings.temperamentPressed(nullptr);
    choose(screen, settings, 3, false);
    // Exactly one call: turning the wheel to row 3 sent nothing, and Cancel sent the 6 that was in
    // force.
    EXPECT_EQ(screen.calls("setPitchwise"), std::vector<std::string>{"setPitchwiseTemperament 6"});
    EXPECT_EQ(settings.temperamentLabel->text(), "Young");
    EXPECT_EQ(screen.defaults->IntegerForKey(Settings::kTemperamentKey), 6);
    EXPECT_EQ(settings.getSettingsText(), "YNG(C#)");

    settings.transpositionPressed(nullptr);
    choose(screen, settings, 8, true);
    settings.temperamentPressed(nullptr);
    choose(screen, settings, 4, true);
    settings.rootKeyPressed(nullptr);
    choose(screen, settings, 0, true);
    // Row 8 is 8 - 6 = +2 semitones, written as T.D in front of the temperament. With no shift
    // that part is left out, as in YNG(C#) above. Root key row 0 is A.
    EXPECT_EQ(settings.getSettingsText(), "T.D  KRN(A)");
    EXPECT_EQ(screen.calls("setPitchwiseTransposition").back(), "setPitchwiseTransposition 2");
    // The other panels show the new summary when they come back.
    screen.tuner->setLiveMode();
    EXPECT_EQ(screen.live().currentSettingsLabel->text(), "T.D  KRN(A)");
}

TEST(PitchwiseSettings, TranspositionsAtTheEndsOfTheList)
{
    Screen screen;
    auto& settings = openSettings(screen);
    // The first and last of the twelve rows, 0 - 6 = -6 and 11 - 6 = +5, would show an offset that
    // is wrong by one.
    for (const auto& [row, label, semitones] : {std::tuple{0, "F# (-6)", "setPitchwiseTransposition -6"},
                                                std::tuple{11, "F (+5)", "setPitchwiseTransposition 5"}}) {
        settings.transpositionPressed(nullptr);
        choose(screen, settings, row, true);
        EXPECT_EQ(settings.transpositionLabel->text(), label);
        EXPECT_EQ(screen.calls("setPitchwiseTransposition").back(), semitones);
    }
    settings.transpositionPressed(nullptr);
    // The wheel's rows are worded differently from the label: the same shift reads "F#   -6" here
    // and "F# (-6)" there.
    EXPECT_EQ(settings.titleForRow(*settings.pickerView(), 0, 0), "F#   -6");
    EXPECT_EQ(settings.titleForRow(*settings.pickerView(), 7, 0), "C#   +1");
    EXPECT_EQ(settings.pickerView()->selectedRowInComponent(0), 11); // opens on the value in force
}

TEST(PitchwiseSettings, ThePickerSheetCoversThePanel)
{
    Screen screen;
    auto& settings = openSettings(screen);
    settings.transpositionPressed(nullptr);
    const float h = settings.view()->bounds().height();
    EXPECT_EQ(settings.blockerView()->frame(), settings.view()->bounds());
    ASSERT_TRUE(settings.blockerView()->backgroundColor());
    EXPECT_FLOAT_EQ(settings.blockerView()->backgroundColor()->a, 0.3f);
    EXPECT_FLOAT_EQ(settings.blockerView()->backgroundColor()->r, 0);
    // The wheel fills the bottom 216 points and the 44-point bar sits directly on top of it, hence
    // 216 + 44 = 260 from the bottom.
    EXPECT_EQ(settings.pickerView()->frame(), Rect(0, h - 216, 320, 216));
    EXPECT_EQ(settings.pickerBar()->frame(), Rect(0, h - 260, 320, 44));
    EXPECT_EQ(settings.pickerBar()->titleLabel()->text(), "Transposition");
    EXPECT_EQ(settings.pickerView()->numberOfRowsInComponent(0), 12);
    EXPECT_FLOAT_EQ(settings.pickerView()->rowHeight(), 40);
    EXPECT_FLOAT_EQ(settings.pickerView()->wheel(0)->contentSize().height, 12 * 40);
    // The sheet keeps touches from the panel beneath.
    screen.host.tap(screen.centreOf(*settings.referenceTextField));
    // The tap was aimed at the field's own centre, so without the blocker in front it would have
    // begun an entry.
    EXPECT_FALSE(settings.referenceTextField->isEditing());
}

TEST(PitchwiseSettings, TheReferenceFallsBackTo440OutsideOneTo999)
{
    Screen screen;
    auto& settings = openSettings(screen);
    auto& field = *settings.referenceTextField;
    type(screen, field, "1200");
    field.insertReturn();
    EXPECT_FALSE(field.isEditing());
    // The fallback is written as "440", without the two decimals the field shows after opening.
    EXPECT_EQ(field.text(), "440");
    EXPECT_EQ(screen.calls("setPitchwiseReference").back(), "setPitchwiseReference 440");

    type(screen, field, "432.5");
    field.insertReturn();
    EXPECT_EQ(screen.calls("setPitchwiseReference").back(), "setPitchwiseReference 432.5");
    EXPECT_FLOAT_EQ(screen.defaults->FloatForKey(Settings::kReferenceKey), 432.5f);

    type(screen, field, "432.501");
    EXPECT_EQ(field.text(), "432.50"); // a third decimal is refused
    // Another control ends the entry too.
    type(screen, field, "");
    settings.temperamentPressed(nullptr);
    EXPECT_EQ(field.text(), "440");
    EXPECT_EQ(screen.calls("setPitchwiseReference").back(), "setPitchwiseReference 440");
}

TEST(PitchwiseSettings, SensitivityShowsItsTrimAndADoubleTapResetsIt)
{
    Screen screen;
    auto& settings = openSettings(screen);
    auto& slider = *settings.sensitivitySlider;
    slider.setValue(0.02f);
    // The test calls the handler itself after setting the value, in place of a finger moving the
    // slider.
    settings.sensitivityTouched(&slider);
    EXPECT_EQ(settings.volumeInLabel->text(), "0");
    EXPECT_NEAR(screen.defaults->FloatForKey(Settings::kSensitivityKey), 0.02f, 1e-4f);
    // Compares the first 28 characters, which end after "0.02", because the value may carry
    // further digits once it has been through the slider.
    EXPECT_EQ(screen.calls("setPitchwiseSensitivity").back().substr(0, 28), "setPitchwiseSensitivity 0.02");
    // Taken after the slider was set, since the cap moves with the value. Converting to nullptr
    // gives window coordinates, which the host's taps use.
    const Rect cap = slider.convertRectTo(slider.capFrame(), nullptr);
    screen.host.tap({cap.midX(), cap.midY()});
    // Short enough for the two taps to count as one double tap.
    screen.host.advance(0.1);
    screen.host.tap({cap.midX(), cap.midY()});
    EXPECT_FLOAT_EQ(settings.inputSensitivity(), 0.25f);
    EXPECT_EQ(settings.volumeInLabel->text(), "+10");
    EXPECT_FLOAT_EQ(screen.defaults->FloatForKey(Settings::kSensitivityKey), 0.25f);
}

TEST(PitchwiseSettings, TheInputMeterShowsTheEnginesInputWhileThePanelIsShown)
{
    Screen screen;
    auto& settings = openSettings(screen);
    screen.engine.meters[0] = 0.5f;
    screen.host.advance(0.05);
    EXPECT_NEAR(settings.meterIn->value(), 0.5f, 0.05f);
    screen.tuner->setLiveMode();
    screen.engine.meters[0] = 1.0f;
    screen.host.advance(0.05);
    // The input doubled after the panel was left, yet the meter keeps its last reading: it is fed
    // only while the panel is on screen.
    EXPECT_NEAR(settings.meterIn->value(), 0.5f, 0.05f);
}

TEST(PitchwiseSettings, StoredSettingsOutsideTheirListsAreClampedAndKeptBetweenRuns)
{
    Screen screen;
    // Five unusable values, written before the panel opens: a temperament and a root key past
    // their lists, a transposition below zero, text for the reference and a sensitivity above 1.
    screen.defaults->SetInteger(Settings::kTemperamentKey, 9);
    screen.defaults->SetInteger(Settings::kRootKeyKey, 15);
    screen.defaults->SetInteger(Settings::kTranspositionKey, -3);
    screen.defaults->SetString(Settings::kReferenceKey, "loud");
    screen.defaults->SetFloat(Settings::kSensitivityKey, 7.0f);
    auto& settings = openSettings(screen);
    // Numbers go to the nearest end: root key 15 becomes the last row, Ab, and transposition -3
    // becomes row 0, F#. The reference cannot be read as a number and takes the default of 440
    // instead.
    EXPECT_EQ(settings.getSettingsText(), "T.F#  KLN(Ab)");
    EXPECT_FLOAT_EQ(settings.currentReference(), 440.0f);
    EXPECT_FLOAT_EQ(settings.inputSensitivity(), 1.0f);
    EXPECT_EQ(settings.temperamentLabel->text(), "Kellner");

    settings.temperamentPressed(nullptr);
    choose(screen, settings, 2, true);
    // Writes the values out, which the second store opened below depends on.
    ASSERT_TRUE(screen.defaults->Synchronize());
    // The next run reads what this one stored.
    auto again = Platform::UserDefaults::OpenStandard(screen.folders);
    // The controller is given a bare pointer, so the store declared above it has to outlive it.
    // The summary is asked for without showing the panel.
    PitchwiseSettingsViewController next(again.get());
    // The new temperament comes back together with the corrected root key and transposition, so
    // the clamped values hold in the next run as well.
    EXPECT_EQ(next.getSettingsText(), "T.F#  JST(Ab)");
}
