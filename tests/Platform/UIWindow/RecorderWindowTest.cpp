// The tablet's main screen in a real window under the private X server: a click on the
// recorder button opens the recorder, and a click on its metronome switch turns the click
// on, changing the picture only inside the switch; clicks on the copy/paste popover's Copy,
// then its Paste, put the armed track's render on the pasteboard and back into the track.

#include "Application/Sources/Recorder/CopyPasteViewController.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "DAW/DawTestFiles.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// Pixels per window point, given to the host, the clicks and the pixel box alike: a different
// value in one of them would put clicks or bounds in the wrong place.
constexpr float kWindowScale = 1.0f;

} // namespace

TEST(RecorderWindow, AClickOnTheRecorderButtonOpensItAndOneOnItsMetronomeSwitchTurnsTheClickOn)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    StartedMainScreen screen({.model = "pad"});
    auto& engine = screen.engine;
    auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "recorder");
    // The picture is dropped; the call runs the loop for 400 ms so that the window is mapped and
    // painted before xdotool aims at it.
    UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main->showRecorderButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return main->recorder->isRecorderVisible(); }, 5s)) << "the recorder shows";
    const auto& metronome = main->recorder->metronomeButton;
    ASSERT_NE(metronome, nullptr);
    // The switch has to start off, or the click below would not be what turns it on.
    ASSERT_EQ(metronome->value(), 0.0f);
    // Taken once the recorder is open, so that its opening is not part of the difference measured
    // below.
    const Image shown = UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *metronome, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return engine.getMetronomeActive() == 1; }, 5s));
    EXPECT_EQ(metronome->value(), 1.0f);
    const Image on = UiWindowTest::capture(loop, host);

    const auto d = UiWindowTest::compare(shown, on);
    // This check has to come with the four bounds: with no differing pixel, minX stays at 1 << 30
    // and maxX at -1, which would pass them all.
    EXPECT_GT(d.count, 0u) << "the switch lit";
    const Rect box = metronome->convertRectTo(metronome->bounds(), nullptr);
    // Rounding outwards admits pixels the switch covers only in part: edges at 10.4 and 50.2 would
    // allow columns 10 to 51.
    EXPECT_GE(d.minX, static_cast<int>(std::floor(box.minX() * kWindowScale)));
    EXPECT_GE(d.minY, static_cast<int>(std::floor(box.minY() * kWindowScale)));
    EXPECT_LE(d.maxX, static_cast<int>(std::ceil(box.maxX() * kWindowScale)));
    EXPECT_LE(d.maxY, static_cast<int>(std::ceil(box.maxY() * kWindowScale)));
}

TEST(RecorderWindow, ClicksOnThePopoversCopyThenPastePutTheArmedTracksRenderBackIntoIt)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    // The pasteboard is shared by the whole process, so it is emptied here, for the later check to
    // prove the copy, and again at the end, for the tests that follow.
    Pasteboard::general().clear();
    // Declared before the screen, whose engine keeps a bare pointer to it, so that it is destroyed
    // after the screen.
    RecorderTest::FakeRecorderStudio studio;
    StartedMainScreen screen({.model = "pad", .prepareEngine = [&studio](TestSupport::UI::FakeAppEngine& e) {
                                  e.recorderStudio = &studio;
                              }});
    auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "recorder-copy-paste");
    UiWindowTest::capture(loop, host);
    UiWindowTest::click(host, *main->showRecorderButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return main->recorder->isRecorderVisible(); }, 5s));
    auto& recorder = *main->recorder;
    ASSERT_NE(recorder.copypastePopoverButton, nullptr);
    studio.tracks[0].armed = true;
    // Opens the popover, clicks the button the member pointer names and waits until the popover
    // has closed, so the next call starts from the same state. The view controller is read only
    // once the popover is visible.
    const auto popoverCommand = [&](const std::shared_ptr<Button> CopyPasteViewController::*command) {
        UiWindowTest::capture(loop, host);
        UiWindowTest::click(host, *recorder.copypastePopoverButton, kWindowScale);
        ASSERT_TRUE(loop.RunUntil(
            [&] { return recorder.copypastePopover && recorder.copypastePopover->isPopoverVisible(); }, 5s));
        // Lets the popover settle, since the click goes to where the button's centre is at that
        // moment.
        UiWindowTest::capture(loop, host);
        UiWindowTest::click(host, *((*recorder.copypasteViewController).*command), kWindowScale);
        ASSERT_TRUE(loop.RunUntil([&] { return !recorder.copypastePopover->isPopoverVisible(); }, 5s));
    };

    popoverCommand(&CopyPasteViewController::copyButton);
    // Copy has asked the studio for one bounce. The test now plays the studio's part: it writes
    // the file first, then reports the bounce done through the delegate.
    ASSERT_EQ(studio.callsStarting("BounceTo").size(), 1u);
    // The studio's render of track 1: a second of a 1 kHz tone, then its end.
    std::vector<float> tone(44100);
    // 44100 samples at 44100 Hz make one second; a cycle takes 44.1 samples, so the first peak,
    // 0.5, falls near sample 11.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 44100));
    const auto render = screen.engine.home.Private() / "bouncingForCopy.wav";
    std::filesystem::create_directories(render.parent_path());
    ASSERT_TRUE(DawTest::WriteWav(render, {tone}, 16));
    ASSERT_NE(studio.delegate, nullptr);
    studio.delegate->OnBounceTracksDone();
    // Waits for the progress to close as well, so that the Paste click does not come while it is
    // still open.
    ASSERT_TRUE(loop.RunUntil([&] { return recorder.canPaste() && !recorder.uiTask()->progressOpened(); }, 5s));
    EXPECT_FALSE(Pasteboard::general().items().empty());

    popoverCommand(&CopyPasteViewController::pasteButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !studio.callsStarting("DocumentReplaceTrack").empty(); }, 10s))
        << "the pasted take replaces the armed track";
    // rfind from position 0 tests for a prefix; the space after the 0 makes the whole argument 0,
    // the index of the track armed above.
    EXPECT_EQ(studio.callsStarting("DocumentReplaceTrack")[0].rfind("DocumentReplaceTrack 0 ", 0), 0u);
    Pasteboard::general().clear();
}
