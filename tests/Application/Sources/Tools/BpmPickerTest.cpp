/*
 * Checks the BPM picker at two levels: its static tempo-to-row and phone-frame calculations are
 * compared with tables, and a live picker is driven through a fake engine, wheel selections and
 * real taps. The live tests share PickerScreen, which builds engine, host window, layout loader
 * and picker in the order they depend on each other. A tempo scripted into the engine reaches the
 * wheels only through refreshBpmValue, so the tests call that before reading or turning them. What
 * the picker reports on closing ends up in RecordingDelegate's list.
 */
#include "Application/Sources/Tools/BpmPickerViewController.h"

#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Platform::UI;

namespace {

class RecordingDelegate final : public BpmPickerDelegate {
public:
    // Appends rather than overwrites, so a tempo reported twice would show up as a second entry.
    void didSelectBPM(float bpm) override { selected.push_back(bpm); }
    std::vector<float> selected;
};

// The picker loaded strictly from its generated layout over a phone's window.
struct PickerScreen {
    explicit PickerScreen(const std::string& model = "phone") : host(model)
    {
        // The registry is shared by the whole process while a PickerScreen is built many times;
        // the static local makes the registration run once.
        static const bool registered = [] {
            registerWidgetClasses(ClassRegistry::shared());
            BpmPickerViewController::registerClass(ClassRegistry::shared());
            return true;
        }();
        (void)registered;
        // Every line the loader reports becomes a test failure, so a layout problem cannot pass
        // unnoticed.
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        // Installed before the first call of picker->view(), because the view is built from the
        // layout through this loader.
        LayoutLoader::install(&loader);
        picker->setDelegate(delegate);
        host.window().addSubview(picker->view());
        picker->view()->setFrame(BpmPickerViewController::phoneFrame(host.window().profile().screenSize().height));
    }
    // The installed pointer refers to a member. The destructor body runs before members are
    // destroyed, so the global is cleared while the loader still exists.
    ~PickerScreen() { LayoutLoader::install(nullptr); }

    // Declaration order matters: the loader takes the address of images, and the picker comes last
    // so that it is destroyed before the engine, host and loader.
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host;
    ImageStore images{{generatedResources() / "images"}, false};
    LayoutLoader loader{{generatedResources() / "layouts"}, &images, true};
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<BpmPickerViewController> picker = std::make_shared<BpmPickerViewController>();
};

} // namespace

TEST(BpmPicker, ATempoTurnsTheWheelsToItsWholeBeatsAndTenths)
{
    // The whole row is the beats minus 55 and the tenth row is the first decimal: 87.25 gives 87 -
    // 55 = 32 and 2. Note that 99.7f is stored slightly below 99.7 and must still give 7, while
    // 87.25 must not round up to 3. Above the range both wheels go to their last row, so 300 reads
    // as 240.9.
    const struct {
        float bpm;
        int whole, tenth;
    } cases[] = {{120.0f, 65, 0},
                 {87.25f, 32, 2},
                 {55.0f, 0, 0},
                 {240.0f, 185, 0},
                 {240.5f, 185, 5},
                 {99.7f, 44, 7},
                 // Outside the wheels: held at their ends; not a number: the default tempo.
                 {300.0f, 185, 9},
                 {10.0f, 0, 0},
                 {NAN, 65, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BpmPickerViewController::rowsForBpm(c.bpm), std::make_pair(c.whole, c.tenth)) << c.bpm;

    PickerScreen screen;
    screen.engine.scriptBpm(99.7f);
    screen.picker->refreshBpmValue();
    const auto& wheels = *screen.picker->thePicker;
    EXPECT_EQ(wheels.selectedRowInComponent(0), 44);
    EXPECT_EQ(wheels.selectedRowInComponent(1), 7);
    EXPECT_EQ(screen.picker->title(), "BPM 99.7");
}

TEST(BpmPicker, TheWheelsHoldEveryTempoInBoldRowsOf40Points)
{
    PickerScreen screen;
    screen.picker->refreshBpmValue();
    auto& wheels = *screen.picker->thePicker;
    EXPECT_EQ(wheels.numberOfRowsInComponent(0), 186);
    EXPECT_EQ(wheels.numberOfRowsInComponent(1), 10);
    EXPECT_FLOAT_EQ(wheels.rowHeight(), 40);
    EXPECT_EQ(screen.picker->titleForRow(wheels, 0, 0), "55");
    EXPECT_EQ(screen.picker->titleForRow(wheels, 185, 0), "240");
    EXPECT_EQ(screen.picker->titleForRow(wheels, 5, 1), "  5");
    // Each wheel's width is optional; value_or(0) turns a missing one into an ordinary failed
    // comparison.
    EXPECT_FLOAT_EQ(screen.picker->widthForComponent(wheels, 1).value_or(0), 320.0f / 3);
    for (int component = 0; component < 2; ++component) {
        // Walks the wheel's view tree with an explicit stack, so row labels are found at whatever
        // depth they lie. The first wheel needs 240 - 55 + 1 = 186 of them.
        std::vector<View::Ptr> pending = {wheels.wheel(component)};
        int rows = 0;
        while (!pending.empty()) {
            const View::Ptr at = pending.back();
            pending.pop_back();
            for (const auto& child : at->subviews())
                pending.push_back(child);
            if (auto label = std::dynamic_pointer_cast<Label>(at)) {
                ++rows;
                EXPECT_EQ(label->font().size(), 24);
                EXPECT_EQ(label->font().name(), "system-bold");
                EXPECT_EQ(label->textAlignment(), component == 0 ? TextAlignment::Right : TextAlignment::Left);
            }
        }
        EXPECT_EQ(rows, component == 0 ? 186 : 10);
    }
}

TEST(BpmPicker, DoneReportsTheDialledTempoAndCancelTheOpeningOne)
{
    for (const bool done : {true, false}) {
        PickerScreen screen;
        screen.engine.scriptBpm(120.0f);
        screen.picker->refreshBpmValue();
        auto& wheels = *screen.picker->thePicker;
        // The test places both wheels and then makes the didSelectRow call itself. Row 44 is 55 +
        // 44 = 99 beats and row 5 is five tenths, hence 99.5.
        wheels.selectRow(44, 0, false);
        wheels.selectRow(5, 1, false);
        screen.picker->didSelectRow(wheels, 5, 1);
        EXPECT_FLOAT_EQ(screen.picker->newBpm(), 99.5f);
        EXPECT_EQ(screen.picker->title(), "BPM 99.5");
        auto& bar = *screen.picker->navigationBar;
        // The buttons need their final frames before the tap position is worked out from them.
        bar.layoutIfNeeded();
        const auto button = done ? bar.rightButton() : bar.leftButton();
        ASSERT_TRUE(button);
        const Rect at = button->convertRectTo(button->bounds(), nullptr);
        screen.host.tap({at.midX(), at.midY()});
        // Cancel is not silent: it reports the tempo the picker opened with. Comparing the whole
        // list also rules out a second report.
        EXPECT_EQ(screen.delegate->selected, std::vector<float>{done ? 99.5f : 120.0f});
        EXPECT_FALSE(screen.picker->view()->superview());
        EXPECT_FLOAT_EQ(IKelvoAppEngine::shared().getBpm(), 120.0f); // the picker never sets the tempo
    }
}

TEST(BpmPicker, OnAPhoneTheWheelsStandAtTheFootOfTheScreen)
{
    // The frame's top is the screen height minus 568, so 480 gives -88.
    EXPECT_EQ(BpmPickerViewController::phoneFrame(568), Rect(0, 0, 320, 568));
    EXPECT_EQ(BpmPickerViewController::phoneFrame(480), Rect(0, -88, 320, 480));
    for (const auto& [model, bottom] : {std::pair{"phone", 568.0f}, std::pair{"phone35", 480.0f}}) {
        PickerScreen screen(model);
        const auto& wheels = *screen.picker->thePicker;
        // On the 480-point screen the frame itself ends at -88 + 480 = 392, yet the wheels must
        // reach 480, so they are measured in window coordinates rather than taken from the frame.
        // At 216 high they start at 264, where the bar has to end.
        const Rect shown = wheels.convertRectTo(wheels.bounds(), nullptr);
        EXPECT_FLOAT_EQ(shown.maxY(), bottom) << model;
        EXPECT_EQ(shown.height(), 216) << model;
        const auto& bar = *screen.picker->navigationBar;
        EXPECT_FLOAT_EQ(bar.convertRectTo(bar.bounds(), nullptr).maxY(), shown.minY()) << model;
    }
}
