#include "Application/Sources/DrumsMachine/Gui/TWDrumsBpmPicker.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsButton.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace UI = Platform::UI;

namespace {

struct TempoTold : TWDrumsBpmPickerDelegate {
    void didSelectBPM(float bpm) override { chosen.push_back(bpm); }
    float currentBPM() override { return current; }
    void bpmPickerDidClose(TWDrumsBpmPicker&) override { ++closed; }
    float current = 120;
    std::vector<float> chosen;
    int closed = 0;
};

struct PickerScene {
    TestSupport::UI::Host host{"pad"};
    std::shared_ptr<TempoTold> told = std::make_shared<TempoTold>();
    std::shared_ptr<TWDrumsBpmPicker> picker = std::make_shared<TWDrumsBpmPicker>(true);
    PickerScene()
    {
        picker->setDelegate(told);
        host.window().addSubview(picker->view());
    }
    std::pair<int, int> rows() const
    {
        return {picker->thePicker()->selectedRowInComponent(0), picker->thePicker()->selectedRowInComponent(1)};
    }
};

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
    EXPECT_EQ(wheels.numberOfRowsInComponent(0), 186);
    EXPECT_EQ(wheels.numberOfRowsInComponent(1), 10);
    EXPECT_EQ(s.picker->titleForRow(wheels, 0, 0), "55");
    EXPECT_EQ(s.picker->titleForRow(wheels, 185, 0), "240");
    EXPECT_EQ(s.picker->titleForRow(wheels, 5, 1), "  5");
    EXPECT_EQ(s.picker->widthForComponent(wheels, 1), 100.0f);
    EXPECT_EQ(s.picker->preferredContentSize(), (UI::Size{320, 218}));
    for (int component = 0; component < 2; ++component) {
        const auto labels = labelsOf(wheels.wheel(component));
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
    s.picker->thePicker()->selectRow(5, 1, false);
    s.picker->didSelectRow(*s.picker->thePicker(), 5, 1);
    EXPECT_FLOAT_EQ(s.picker->newBpm(), 120.5f);
    EXPECT_EQ(s.picker->title(), "BPM 120.5");
    s.picker->closeAndCancel();
    EXPECT_TRUE(s.told->chosen.empty());
    EXPECT_EQ(s.told->closed, 1);
    EXPECT_EQ(s.picker->view()->superview(), nullptr);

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
    EXPECT_EQ(s.picker->contentView()->center(), rest);
    EXPECT_GT(s.picker->contentView()->presentedCenter().y, rest.y + 100);
    s.host.advance(0.1);
    EXPECT_GT(s.picker->dimView()->presentedAlpha(), 0);
    EXPECT_LT(s.picker->dimView()->presentedAlpha(), 0.5f);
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
    EXPECT_EQ(blink->frame(), UI::Rect(4, 3, 60, 50));
    EXPECT_TRUE(blink->isHidden());
    EXPECT_FALSE(blink->isUserInteractionEnabled());

    loop->setBlink(true);
    std::vector<bool> shown;
    for (int k = 0; k < 4; ++k) {
        shown.push_back(!blink->isHidden());
        host.advance(0.4);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    loop->setBlink(false);
    EXPECT_TRUE(blink->isHidden());
    host.advance(2);
    EXPECT_TRUE(blink->isHidden());
}
