/*
 * Puts the MIDI learn overlay on the headless host and checks both ways it can leave the screen.
 * Each test builds an Overlay, which lays the view over the main view, then moves virtual time,
 * taps or calls the overlay directly. The outcome is read from the view's superview, from the
 * count of close callbacks and from the fake engine's list of calls. A success leaves after a
 * delay and a cancel leaves at once, and either way the owner has to be told exactly once.
 */
#include "Application/Sources/ExternalControl/Pages/MidiLiveAssociation.h"

#include "ExternalControlScreen.h"

#include <algorithm>

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;

namespace {

// The overlay placed over the main view as the main screen places it.
struct Overlay : ExternalControlScreen {
    explicit Overlay(bool tablet)
        : ExternalControlScreen(tablet), overlay(std::make_shared<MidiLiveAssociation>(tablet))
    {
        // The callback captures this, so an Overlay has to stay where it was built and must not be
        // copied.
        overlay->setOnClose([this] { ++closes; });
        const auto view = overlay->view();
        main->view()->addSubview(view);
        view->setFrame(main->view()->bounds());
    }
    bool engineWasCalled(const std::string& call) const
    {
        return std::find(engine.calls.begin(), engine.calls.end(), call) != engine.calls.end();
    }
    std::shared_ptr<MidiLiveAssociation> overlay;
    int closes = 0;
};

} // namespace

TEST(MidiLiveAssociation, WaitsThenConfirmsInOrangeAndGoesHalfASecondLater)
{
    Overlay screen(false);
    auto& overlay = *screen.overlay;
    EXPECT_EQ(overlay.opInProgressLabel->text(), "Waiting...");
    EXPECT_FALSE(overlay.mpIcon->isHighlighted());
    EXPECT_FALSE(overlay.mpIcon->image().isNull()) << "the learn icon comes with the artwork";
    const Rect ground = overlay.mpGrayView->bounds();
    EXPECT_EQ(overlay.mpNotificationView->center(), (Point{ground.midX(), ground.midY()}));

    screen.host.advance(3);
    EXPECT_EQ(overlay.opInProgressLabel->text(), "Waiting...") << "waiting has no end of its own";
    overlay.hideTimed();
    EXPECT_EQ(overlay.opInProgressLabel->text(), "Control received!");
    EXPECT_EQ(overlay.opInProgressLabel->textColor(), Color::rgba(1.0f, 0.7f, 0.3f, 1.0f));
    EXPECT_TRUE(overlay.mpIcon->isHighlighted());
    // The two steps straddle the half second: at 0.49 the view is still up, at 0.51 it is gone.
    screen.host.advance(0.49);
    EXPECT_NE(overlay.view()->superview(), nullptr);
    EXPECT_EQ(screen.closes, 0);
    screen.host.advance(0.02);
    EXPECT_EQ(overlay.view()->superview(), nullptr);
    EXPECT_EQ(screen.closes, 1);
    screen.host.advance(2);
    EXPECT_EQ(screen.closes, 1) << "told once";
    EXPECT_TRUE(screen.engine.calls.empty()) << "a success cancels nothing";
}

TEST(MidiLiveAssociation, ATapOnTheGreyCancelsTheParameterLearnBeforeTheGlobalOneAndGoesAtOnce)
{
    struct Case {
        bool parameterLearn, settingLearn;
        const char* cancelled; // none: nothing is cancelled
    };
    // With both learns active the whole call list must be midiLearnCancel alone, so a second
    // cancel for the setting would fail the comparison. The last case has no learn running: the
    // overlay still closes, with no call to the engine.
    for (const Case& c : {Case{true, false, "midiLearnCancel"}, Case{true, true, "midiLearnCancel"},
                          Case{false, true, "midiSettingLearnCancel"}, Case{false, false, nullptr}}) {
        SCOPED_TRACE(std::string(c.parameterLearn ? "parameter" : "-") + (c.settingLearn ? " global" : " -"));
        Overlay screen(true);
        screen.engine.learnActive = c.parameterLearn;
        screen.engine.settingLearnActive = c.settingLearn;
        screen.tapAt({20, 20});
        if (c.cancelled)
            EXPECT_EQ(screen.engine.calls, std::vector<std::string>{c.cancelled});
        else
            EXPECT_TRUE(screen.engine.calls.empty());
        EXPECT_EQ(screen.overlay->view()->superview(), nullptr);
        EXPECT_EQ(screen.closes, 1);
    }
}

TEST(MidiLiveAssociation, ACancelAfterTheSuccessLeavesNoLateRemoval)
{
    Overlay screen(false);
    screen.overlay->hideTimed();
    // Gives the cancel a learn to end, as hideTimed() has already started its half second.
    screen.engine.settingLearnActive = true;
    screen.overlay->onCancel();
    EXPECT_EQ(screen.closes, 1);
    // One second outlasts the delay begun by hideTimed(); a removal still pending would raise the
    // count to 2.
    screen.host.advance(1);
    EXPECT_EQ(screen.closes, 1);
}

TEST(MidiLiveAssociation, OnATabletTheGreyGroundIsTheWholeScreenCentred)
{
    Overlay screen(true);
    const auto& overlay = *screen.overlay;
    EXPECT_EQ(overlay.mpGrayView->frame(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(overlay.mpNotificationView->center(), (Point{512, 384}));
}
