/*
 * Drives the tempo picker and the drum screen's buttons on a test host whose clock moves when a
 * test calls advance, so delays, blinks and slides can be checked at exact moments. The picker
 * asks its delegate for the current tempo, turns it into two wheel rows and hands a tempo back
 * when it is closed with saving. The button tests put a view in the host's window where touches or
 * timers matter, then read back labels, alphas and colours. Some buttons dim or decorate their
 * superview, so those tests give them a holder first.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsBpmPicker.h"
#include "Application/Sources/DrumsMachine/Gui/TWAngledButton.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsButton.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenButtons.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace UI = Platform::UI;

namespace {

// Stands in for the screen behind the picker: current is what the picker reads on refresh, while
// chosen and closed pile up what it reports and are not reset between closes.
struct TempoTold : TWDrumsBpmPickerDelegate {
    void didSelectBPM(float bpm) override { chosen.push_back(bpm); }
    float currentBPM() override { return current; }
    void bpmPickerDidClose(TWDrumsBpmPicker&) override { ++closed; }
    float current = 120;
    std::vector<float> chosen;
    int closed = 0;
};

// Members are destroyed in reverse order, so the picker and its delegate go before the host whose
// window shows the picker's view.
struct PickerScene {
    TestSupport::UI::Host host{"pad"};
    std::shared_ptr<TempoTold> told = std::make_shared<TempoTold>();
    std::shared_ptr<TWDrumsBpmPicker> picker = std::make_shared<TWDrumsBpmPicker>(true);
    PickerScene()
    {
        picker->setDelegate(told);
        host.window().addSubview(picker->view());
    }
    // The first number is the row of the whole-beat wheel and the second that of the tenths; both
    // are row indexes, not beats, so 120.0 reads as 65 and 0.
    std::pair<int, int> rows() const
    {
        return {picker->thePicker()->selectedRowInComponent(0), picker->thePicker()->selectedRowInComponent(1)};
    }
};

// Walks the tree depth first, adding a label before the labels inside it. The view must not be
// null, since its subviews are read without a check.
std::vector<std::shared_ptr<UI::Label>> labelsOf(const UI::View::Ptr& view)
{
    std::vector<std::shared_ptr<UI::Label>> labels;
    if (auto label = std::dynamic_pointer_cast<UI::Label>(view))
        labels.push_back(label);
    for (const auto& child : view->subviews())
        for (const auto& label : labelsOf(child))
            labels.push_back(label);
    return labels;
}

} // namespace

TEST(DrumTempoPicker, WheelsOfWholeBeatsAndTenthsInWhiteBoldRows)
{
    PickerScene s;
    auto& wheels = *s.picker->thePicker();
    ASSERT_EQ(wheels.numberOfComponents(), 2);
    // One row per whole tempo from 55 to 240, both included: 240 - 55 + 1 = 186.
    EXPECT_EQ(wheels.numberOfRowsInComponent(0), 186);
    EXPECT_EQ(wheels.numberOfRowsInComponent(1), 10);
    EXPECT_EQ(s.picker->titleForRow(wheels, 0, 0), "55");
    EXPECT_EQ(s.picker->titleForRow(wheels, 185, 0), "240");
    EXPECT_EQ(s.picker->titleForRow(wheels, 5, 1), "  5");
    EXPECT_EQ(s.picker->widthForComponent(wheels, 1), 100.0f);
    EXPECT_EQ(s.picker->preferredContentSize(), (UI::Size{320, 218}));
    for (int component = 0; component < 2; ++component) {
        const auto labels = labelsOf(wheels.wheel(component));
        // Without this an empty wheel would run the loop below zero times and pass unchecked.
        ASSERT_FALSE(labels.empty());
        for (const auto& label : labels) {
            EXPECT_EQ(label->bounds().size, (UI::Size{80, 40}));
            EXPECT_EQ(label->textColor(), UI::Color::white(1));
            EXPECT_EQ(label->textAlignment(), component == 0 ? UI::TextAlignment::Right : UI::TextAlignment::Left);
        }
    }
}

TEST(DrumTempoPicker, OpensOnTheCurrentTempoAndReportsOnlyWhatIsSaved)
{
    struct Case {
        float current;
        int whole, tenth;
        const char* title;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Whole rows count from 55, so 99.7 gives 99 - 55 = 44 and tenth 7. A tempo off the wheels
    // stops at the nearest end, 300 at rows 185 and 9 and 20 at rows 0 and 0, yet the title keeps
    // the delegate's value. NaN has no nearest row and falls back to 120.
    for (const Case c :
         {Case{120.0f, 65, 0, "BPM 120.0"}, Case{99.7f, 44, 7, "BPM 99.7"}, Case{240.5f, 185, 5, "BPM 240.5"},
          Case{300.0f, 185, 9, "BPM 300.0"}, Case{20.0f, 0, 0, "BPM 20.0"}, Case{nan, 65, 0, "BPM 120.0"}}) {
        SCOPED_TRACE(c.current);
        PickerScene s;
        s.told->current = c.current;
        s.picker->refreshBpmValue();
        EXPECT_EQ(s.rows(), std::make_pair(c.whole, c.tenth));
        EXPECT_EQ(s.picker->title(), c.title);
    }

    PickerScene s;
    s.picker->refreshBpmValue();
    // The wheel is moved first and the picker is then told by hand. Row 65 still stands for 120
    // beats, and row 5 of the tenths adds 0.5.
    s.picker->thePicker()->selectRow(5, 1, false);
    s.picker->didSelectRow(*s.picker->thePicker(), 5, 1);
    EXPECT_FLOAT_EQ(s.picker->newBpm(), 120.5f);
    EXPECT_EQ(s.picker->title(), "BPM 120.5");
    s.picker->closeAndCancel();
    EXPECT_TRUE(s.told->chosen.empty());
    EXPECT_EQ(s.told->closed, 1);
    EXPECT_EQ(s.picker->view()->superview(), nullptr);

    // Cancelling took the view out of its superview, so it is put back for a second close. The
    // 120.5 picked earlier is still held.
    s.host.window().addSubview(s.picker->view());
    s.picker->closeAndSave();
    EXPECT_EQ(s.told->chosen, std::vector<float>{120.5f});
    EXPECT_EQ(s.told->closed, 2);
}

TEST(DrumTempoPicker, OpeningSlidesTheContentUpOverADarkeningBackground)
{
    PickerScene s;
    const UI::Point rest = s.picker->contentView()->center();
    s.picker->animate();
    // The centre is already at its final place when the slide begins; the presented centre, what
    // is drawn at this moment, starts more than 100 points lower.
    EXPECT_EQ(s.picker->contentView()->center(), rest);
    EXPECT_GT(s.picker->contentView()->presentedCenter().y, rest.y + 100);
    s.host.advance(0.1);
    EXPECT_GT(s.picker->dimView()->presentedAlpha(), 0);
    EXPECT_LT(s.picker->dimView()->presentedAlpha(), 0.5f);
    // The clock now stands at 0.21 seconds, past the end of the animation, whereas at 0.1 the
    // dimming was still on its way to 0.5.
    s.host.advance(0.11);
    EXPECT_EQ(s.picker->contentView()->presentedCenter(), rest);
    EXPECT_FLOAT_EQ(s.picker->dimView()->presentedAlpha(), 0.5f);
}

TEST(DrumButtons, ADisableBeforeTheDelayedEnableLandsKeepsTheHolderDim)
{
    TestSupport::UI::Host host{"pad"};
    auto holder = UI::View::make(UI::Rect(0, 0, 60, 60));
    auto button = std::make_shared<TWDrumsButton>();
    host.window().addSubview(holder);
    holder->addSubview(button);

    button->disableButton();
    EXPECT_FALSE(button->isButtonEnabled());
    EXPECT_FLOAT_EQ(holder->alpha(), 0.3f);
    button->enableButtonDelayed();
    EXPECT_TRUE(button->isButtonEnabled()) << "touches come back at once";
    EXPECT_FLOAT_EQ(holder->alpha(), 0.3f);
    host.advance(0.2);
    // Only 0.2 seconds have passed, so the enable has not yet reached the holder. The second that
    // follows runs well past the 0.41 that suffices below, so an enable left pending would show up
    // as an alpha of 1.
    button->disableButton();
    host.advance(1);
    EXPECT_FLOAT_EQ(holder->alpha(), 0.3f);
    EXPECT_FALSE(button->isButtonEnabled());

    button->enableButtonDelayed();
    host.advance(0.41);
    EXPECT_FLOAT_EQ(holder->alpha(), 1);
    button->changeButtonStatus(false);
    EXPECT_FLOAT_EQ(holder->alpha(), 0.3f);
    button->changeButtonStatus(true);
    EXPECT_FLOAT_EQ(holder->alpha(), 1);
}

TEST(DrumButtons, TheLoopButtonBlinksEveryFourTenthsWhileTold)
{
    TestSupport::UI::Host host{"pad"};
    auto holder = UI::View::make(UI::Rect(0, 0, 60, 50));
    auto loop = TWDrumsLoopButton::make(UI::Rect(4.6f, 3.2f, 40, 40));
    host.window().addSubview(holder);
    holder->addSubview(loop);
    loop->awakeFromLayout();
    const auto& blink = loop->blinkView();
    ASSERT_TRUE(blink);
    EXPECT_FALSE(blink->image().isNull()) << "the blinking image is painted with the artwork";
    // The origin loses its fraction, 4.6 to 4 and 3.2 to 3, and the size is 60 by 50, larger than
    // the button's own 40 by 40.
    EXPECT_EQ(blink->frame(), UI::Rect(4, 3, 60, 50));
    EXPECT_TRUE(blink->isHidden());
    EXPECT_FALSE(blink->isUserInteractionEnabled());

    loop->setBlink(true);
    std::vector<bool> shown;
    // Samples are taken before the clock moves, so the four stand for 0, 0.4, 0.8 and 1.2 seconds.
    // After the last advance, at 1.6, the pattern has the view showing again, which gives
    // setBlink(false) something to hide.
    for (int k = 0; k < 4; ++k) {
        shown.push_back(!blink->isHidden());
        host.advance(0.4);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    loop->setBlink(false);
    EXPECT_TRUE(blink->isHidden());
    // Two seconds hold five periods of 0.4, an odd number, so a blink still running would leave
    // the view showing.
    host.advance(2);
    EXPECT_TRUE(blink->isHidden());
}

TEST(DrumButtons, TheTapTempoButtonShowsItsTempoOverBpmAndTap)
{
    TestSupport::UI::Host host{"pad"};
    auto holder = UI::View::make(UI::Rect(20, 20, 60, 70));
    auto tap = TWDrumsTapTempoButton::make(UI::Rect(2.7f, 3.4f, 56, 56));
    host.window().addSubview(holder);
    holder->addSubview(tap);
    tap->setTitle("TAP");
    tap->awakeFromLayout();
    tap->setTitleLook(UI::Font::boldSystem(20), UI::Color::white(0.6f), UI::Color::rgba(1, 0.6f, 0.1f));
    EXPECT_EQ(tap->titleForState(UI::kStateNormal), "") << "the labels stand in for the title";
    EXPECT_EQ(tap->bpmLabel()->frame(), UI::Rect(2, 2, 60, 60));
    EXPECT_EQ(tap->bpmLbl()->text(), "BPM");
    EXPECT_EQ(tap->bpmLbl()->font().name(), "system-bold");
    EXPECT_FLOAT_EQ(tap->bpmLbl()->font().size(), 9);
    EXPECT_EQ(tap->bpmLbl()->frame(), UI::Rect(2, 17, 60, 14));
    EXPECT_EQ(tap->tapLbl()->text(), "TAP");
    EXPECT_FLOAT_EQ(tap->tapLbl()->font().size(), 12);
    EXPECT_EQ(tap->tapLbl()->frame(), UI::Rect(2, 55, 60, 10));
    EXPECT_EQ(tap->bpmLabel()->superview(), holder);
    tap->displayBpm("120");
    EXPECT_EQ(tap->bpmLabel()->text(), "120");
    EXPECT_EQ(tap->bpmLabel()->textColor(), UI::Color::white(1));

    // In the window the button covers about 23 to 79 on both axes, so this point hits it. The
    // number's label, from 22 to 82, covers the same spot and must not keep the touch from the
    // button.
    host.press({40, 40});
    EXPECT_EQ(tap->bpmLabel()->textColor(), UI::Color::rgba(1, 0.6f, 0.1f));
    EXPECT_EQ(tap->tapLbl()->textColor(), UI::Color::rgba(1, 0.6f, 0.1f));
    host.release({40, 40});
    EXPECT_EQ(tap->bpmLbl()->textColor(), UI::Color::white(0.6f));
}

TEST(DrumButtons, AnAngledTitleTurnsAndLightsWhilePressed)
{
    TestSupport::UI::Host host{"pad"};
    auto button = std::make_shared<TWAngledButton>();
    button->setFrame(UI::Rect(100, 100, 80, 30));
    button->setTitle("LOOP");
    host.window().addSubview(button);
    button->awakeFromLayout();
    button->setTitleLook(UI::Font::boldSystem(12), UI::Color::white(0.5f), UI::Color::white(1));
    const auto& label = button->angledTitleLabel();
    EXPECT_EQ(label->text(), "LOOP");
    EXPECT_EQ(button->titleForState(UI::kStateNormal), "");
    EXPECT_FALSE(label->isUserInteractionEnabled());
    // A quarter turn has cosine 0 and sine 1, the a and b of the transform. The offset moves the
    // label from the middle of the 80 by 30 button, (40, 15), to (43, 13).
    button->setAngle(90, {3, -2});
    EXPECT_NEAR(label->transform().a, 0, 1e-5);
    EXPECT_NEAR(label->transform().b, 1, 1e-5);
    EXPECT_EQ(label->center(), (UI::Point{43, 13}));

    EXPECT_EQ(label->textColor(), UI::Color::white(0.5f));
    host.press({140, 115});
    EXPECT_EQ(label->textColor(), UI::Color::white(1));
    host.release({140, 115});
    EXPECT_EQ(label->textColor(), UI::Color::white(0.5f));

    auto toggle = std::make_shared<TWAngledSwitch>();
    toggle->setFrame(UI::Rect(0, 0, 40, 40));
    toggle->awakeFromLayout();
    toggle->setTitleLook(UI::Font::boldSystem(12), UI::Color::white(0.5f), UI::Color::white(1));
    toggle->setValue(1);
    EXPECT_EQ(toggle->angledTitleLabel()->textColor(), UI::Color::white(1));
    toggle->setValue(0);
    EXPECT_EQ(toggle->angledTitleLabel()->textColor(), UI::Color::white(0.5f));
}

TEST(DrumButtons, TheEffectButtonStepsThroughTheDevicesEffects)
{
    struct Case {
        bool pad;
        // The last name and type repeat the first, so the loop also checks that the steps wrap
        // round. Both lists must be the same length, as types is read by the index of names.
        std::vector<std::string> names;
        std::vector<int> types;
    };
    for (const auto& c : {Case{true, {"SEND 1", "SEND 2", "VOLUME", "SEND 1"}, {1, 2, 0, 1}},
                          Case{false, {"REVERB", "VOLUME", "REVERB"}, {1, 0, 1}}}) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        TestSupport::UI::Host host{"pad"};
        auto fx = TWAngledButton::make<TWDrumsFxButton>(UI::Rect(0, 0, 80, 30));
        host.window().addSubview(fx);
        fx->setEffects(c.pad);
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            EXPECT_EQ(fx->angledTitleLabel()->text(), c.names[k]);
            EXPECT_EQ(fx->getSelectedFxType(), c.types[k]);
            host.tap({40, 15});
        }
    }
}

TEST(DrumButtons, TheTransportShowsItsPositionAndStateAndTheRoundButtonItsDisc)
{
    auto transport = TWDrumsTransportButton::make(UI::Rect(0, 0, 120, 30));
    EXPECT_EQ(TWDrumsTransportButton::progressText(12, 3), "12:3");
    transport->setTransportProgress(TWDrumsTransportButton::progressText(1, 4));
    EXPECT_EQ(transport->progressLabel()->text(), "1:4");
    transport->setTransportStatus(true);
    EXPECT_TRUE(transport->statusImageView()->isHighlighted());
    EXPECT_FLOAT_EQ(transport->toggleSwitch()->value(), 1);
    transport->setTransportStatus(false);
    EXPECT_FALSE(transport->statusImageView()->isHighlighted());
    EXPECT_FLOAT_EQ(transport->toggleSwitch()->value(), 0);
    transport->transportButtonDisable();
    EXPECT_FALSE(transport->toggleSwitch()->isUserInteractionEnabled());

    struct Case {
        float width, buttonWidth, disc;
    };
    // The expected discs fit the width squared over the button's width: 60 x 60 / 40 = 90 and 40 x
    // 40 / 80 = 20, while equal widths give the width itself.
    for (const Case c : {Case{50, 50, 50}, Case{60, 40, 90}, Case{40, 80, 20}}) {
        auto round = TWDrumsCircularButton::make(UI::Rect(0, 0, c.width, c.width), UI::Rect(0, 0, c.buttonWidth, 20));
        EXPECT_FLOAT_EQ(round->discDiameter(), c.disc);
        EXPECT_FALSE(round->button()->backgroundImageForState(UI::kStateNormal).isNull());
        EXPECT_FALSE(round->button()->backgroundImageForState(UI::kStateHighlighted).isNull());
    }

    TWDrumsBottomBar bar;
    auto mask = UI::View::make();
    bar.setMask(mask);
    bar.showMask();
    EXPECT_FALSE(mask->isHidden());
    bar.hideMask();
    EXPECT_TRUE(mask->isHidden());
}
