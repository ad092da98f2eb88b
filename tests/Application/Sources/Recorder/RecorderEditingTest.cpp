// The recorder's editing half on a scripted studio: copy of the armed track through a render
// task onto the pasteboard, the paste question, the bounce to track 1 and its task's ends
// (start failures, replacement failures, cancel), the tablet's copy/paste popover, the
// project browser's frame, and the export of a drum render.

#include "Application/Sources/Recorder/CopyPasteViewController.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "DAW/DawTestFiles.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "RecorderFixture.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

using namespace RecorderTest;
namespace fs = std::filesystem;
using Platform::UI::Pasteboard;

// Matches a whole recorded call with its arguments, unlike callsStarting, which selects by the
// beginning.
bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A recorder with bare bounce and paste buttons put in by hand, the pasteboard it copies to, and
// helpers that stand in for the bounce thread and for the user's answers. Tests of the laid-out
// buttons use RecorderScreen directly, because this constructor replaces two of them.
struct Editing {
    explicit Editing(bool tablet = false) : r(tablet)
    {
        Pasteboard::general().clear();
        r.recorder->bounceButton = std::make_shared<UXRowButton>();
        r.recorder->mpPasteButton = std::make_shared<UXButton>();
        r.recorder->updatePasteButton(false);
    }
    ~Editing()
    {
        Pasteboard::general().clear();
        // The folders may never have been created, so errors are dropped and not thrown from the
        // destructor.
        std::error_code ignored;
        fs::remove_all(r.engine.home.Private(), ignored);
        fs::remove_all(r.engine.home.Documents(), ignored);
    }
    fs::path privateFile(const char* name) const { return r.engine.home.Private() / name; }
    // The render a task asked for, as the bounce thread would have left it.
    void writeRender(const char* name, int frames) const
    {
        // The name must be the one the task asked for, since the task looks for its render there.
        // A failed assertion leaves only this helper, not the calling test.
        fs::create_directories(privateFile(name).parent_path());
        ASSERT_TRUE(DawTest::WriteWav(privateFile(name), {TestSupport::Sine(440.0, 0.5, frames)}, 16));
    }
    // Calls whoever listens to the studio at that moment. During a render that is the task; after
    // it has ended or been cancelled it is the recorder's own listener, which lets a test deliver
    // a late event too.
    void report(void (MultiTraxListener::*what)())
    {
        ASSERT_NE(r.studio.delegate, nullptr);
        (r.studio.delegate->*what)();
        // Gives work put off by the callback, such as an alert that follows the closing view, time
        // to run before the test looks.
        r.host.advance(0.05);
    }
    // The number is the index in the alert's button list: for "Cancel", "Bounce" a 0 cancels and a
    // 1 goes ahead. It applies to every later alert until it is set again.
    void answer(int button)
    {
        r.alerts.setAnswerPolicy([button](const Platform::Alert&) { return std::optional<int>(button); });
    }
    bool listenerIsTheRecorders() const { return r.studio.delegate == &r.recorder->multiTraxEvents(); }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& alert : r.alertsShown())
            out.push_back(alert.message);
        return out;
    }
    // Must stay first: the file manager refers to this screen's home folder, and the pasteboard to
    // the file manager.
    RecorderScreen r;
    NXFileManager files{r.engine.home};
    UXAudioPasteboard pasteboard{files};
};

TEST(RecorderCopy, RendersTheArmedTrackAloneAndPutsItOnThePasteboardInPiecesOfAtMostFiveMiB)
{
    Editing e;
    e.r.recorder->hitCopy();
    EXPECT_TRUE(e.r.studio.callsStarting("BounceTo").empty()) << "no armed track, nothing happens";
    EXPECT_EQ(e.r.recorder->uiTask(), nullptr);

    // Arms the third track; its zero-based index is the number at the end of the expected BounceTo
    // call.
    e.r.studio.tracks[2].armed = true;
    e.r.recorder->hitCopy();
    const auto render = e.privateFile("bouncingForCopy.wav");
    EXPECT_EQ(e.r.studio.callsStarting("BounceTo"), std::vector<std::string>{"BounceTo " + render.string() + " 2"});
    ASSERT_NE(e.r.recorder->uiTask(), nullptr);
    EXPECT_TRUE(e.r.recorder->uiTask()->progressOpened());
    EXPECT_EQ(e.r.recorder->progressViewController->titleLabel->text(), "Copying audio");
    EXPECT_TRUE(contains(e.r.engine.calls, "resetDspEngine")) << "no tail of what the rig played last";
    EXPECT_TRUE(contains(e.r.engine.calls, "stop")) << "the audio stops under the progress view";
    EXPECT_FALSE(e.listenerIsTheRecorders());

    // Twelve mebibytes of 16-bit mono: three pieces, the last a part one.
    e.writeRender("bouncingForCopy.wav", 6 * 1024 * 1024 + 1000);
    // Forgets the calls made at the start, so the "play" expected below can come only from the end
    // of the task.
    e.r.engine.calls.clear();
    e.report(&MultiTraxListener::OnBounceTracksDone);
    const auto& items = Pasteboard::general().items();
    ASSERT_EQ(items.size(), 3u);
    std::size_t bytes = 0;
    for (const auto& item : items) {
        EXPECT_LE(item.at(Pasteboard::kGenericAudioType).size(), UXAudioPasteboard::kPieceBytes);
        bytes += item.at(Pasteboard::kGenericAudioType).size();
    }
    // The pieces add up to the whole file, header included. Its 6292456 frames of two bytes make
    // 12584912 bytes, so two full pieces of 5242880 leave about 2 MiB for the third.
    EXPECT_EQ(bytes, fs::file_size(render));
    EXPECT_TRUE(e.r.recorder->canPaste());
    EXPECT_TRUE(e.r.recorder->mpPasteButton->isEnabled()) << "paste is enabled at once, the mixer page hidden";
    EXPECT_FALSE(e.r.recorder->uiTask()->progressOpened());
    EXPECT_TRUE(contains(e.r.engine.calls, "play"));
    EXPECT_TRUE(e.listenerIsTheRecorders());
    EXPECT_TRUE(contains(e.r.studio.calls, "SetBounceMode 0 0"));
    EXPECT_TRUE(e.messages().empty());
}

TEST(RecorderCopy, OnAPhoneCopyAndPasteFollowTheMixerPageEachTimeItShowsOrHides)
{
    Editing e;
    auto& recorder = *e.r.recorder;
    recorder.mpCopyButton = std::make_shared<UXButton>();
    // Reads both buttons afresh at each call and returns copy first, then paste.
    const auto enabled = [&recorder] {
        return std::pair{recorder.mpCopyButton->isEnabled(), recorder.mpPasteButton->isEnabled()};
    };
    e.r.showPhoneMixer();
    EXPECT_EQ(enabled(), std::pair(true, false)) << "nothing to paste yet";
    // Setting the switch only changes its value; the page follows when the handler is called, as
    // it would be after a tap. The same pairing is used for the master switch below.
    recorder.mpMixerButton->setValue(0);
    recorder.hitMixer();
    EXPECT_EQ(enabled(), std::pair(false, false));

    // A copy made with the mixer page hidden enables paste at once.
    e.r.studio.tracks[1].armed = true;
    recorder.hitCopy();
    e.writeRender("bouncingForCopy.wav", 1000);
    e.report(&MultiTraxListener::OnBounceTracksDone);
    // Paste stays usable while copy does not: finishing a copy updates the paste button without
    // regard to the hidden page.
    EXPECT_EQ(enabled(), std::pair(false, true));

    e.r.showPhoneMixer();
    EXPECT_EQ(enabled(), std::pair(true, true));
    recorder.mpMasterButton->setValue(1);
    recorder.hitMaster();
    EXPECT_EQ(enabled(), std::pair(false, false)) << "the master page hides the mixer page";

    // Coming back to the recorder with its mixer switch on shows the page and its buttons.
    recorder.recorderVisible(false);
    recorder.mpMasterButton->setValue(0);
    recorder.hitMaster();
    // Only the value is set here and hitMixer is not called, so it is recorderVisible(true) that
    // has to read the switch and bring the page back.
    recorder.mpMixerButton->setValue(1);
    recorder.recorderVisible(true);
    EXPECT_TRUE(recorder.isMixerVisible());
    EXPECT_EQ(enabled(), std::pair(true, true));
}

struct StartCase {
    const char* name;
    bool forCopy;
    const char* message;
};

class RenderThatCannotStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(RenderThatCannotStart, SaysSoReleasesTheBounceButtonAndOpensNoProgressView)
{
    Editing e;
    // A copy without an armed track returns before it creates a task, so one has to be armed for
    // the start to be tried at all.
    e.r.studio.tracks[0].armed = true;
    e.r.studio.bounceStarts = false;
    e.r.recorder->bounceButton->setValue(1);
    if (GetParam().forCopy)
        e.r.recorder->hitCopy();
    else
        e.r.recorder->continueBounceStart();
    e.r.host.advance(0.05);
    EXPECT_EQ(e.messages(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(e.r.recorder->bounceButton->value(), 0);
    // The task object exists even after a failed start, but its view never opened. The audio is
    // therefore not stopped either, and there is nothing to resume.
    EXPECT_FALSE(e.r.recorder->uiTask()->progressOpened());
    EXPECT_FALSE(contains(e.r.engine.calls, "stop"));
    EXPECT_TRUE(e.listenerIsTheRecorders());
}

INSTANTIATE_TEST_SUITE_P(Tasks, RenderThatCannotStart,
                         ::testing::Values(StartCase{"Copy", true, "Error bouncing track. Disk full or other error."},
                                           StartCase{"Bounce", false,
                                                     "Error starting track bounce. Disk full or other error."}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(RecorderBounce, AsksFirstAndOnAnotherPhonePageStartsOnlyOnceTheScrollToTheRecorderEnds)
{
    Editing e;
    // The recorder is not the page in view, so after the answer it has to ask the screen to scroll
    // there and wait for the result.
    e.r.screen.pageSelected = false;
    e.answer(1);
    e.r.recorder->hitBounce();
    e.r.host.advance(0.2);
    ASSERT_EQ(e.r.alertsShown().size(), 1u);
    EXPECT_EQ(e.r.alertsShown()[0].message, "Bounce all tracks to track 1? \n Warning: this operation can't be undone");
    EXPECT_EQ(e.r.alertsShown()[0].buttons, (std::vector<std::string>{"Cancel", "Bounce"}));
    EXPECT_TRUE(contains(e.r.screen.calls, "selectRecorderPageThen"));
    EXPECT_TRUE(e.r.studio.callsStarting("BounceTracks").empty());

    ASSERT_TRUE(e.r.screen.scrollEnded);
    // Plays the end of the scroll by calling what the recorder handed to the screen; true means
    // the recorder's page was reached. Only now may the render start.
    e.r.screen.scrollEnded(true);
    EXPECT_EQ(e.r.studio.callsStarting("BounceTracks"),
              std::vector<std::string>{"BounceTracksNoMasterCompAndEqTo " + e.privateFile("bouncing.wav").string()});
    EXPECT_EQ(e.r.recorder->progressViewController->titleLabel->text(), "Processing audio");
}

TEST(RecorderBounce, AScrollThatEndsOnAnotherPageReleasesTheButtonAndStartsNothing)
{
    Editing e;
    e.r.screen.pageSelected = false;
    e.answer(1);
    // Pressed beforehand, as a tap would leave it, so that its release can be seen.
    e.r.recorder->bounceButton->setValue(1);
    e.r.recorder->hitBounce();
    e.r.host.advance(0.2);
    ASSERT_TRUE(e.r.screen.scrollEnded);
    e.r.screen.scrollEnded(false);
    EXPECT_EQ(e.r.recorder->bounceButton->value(), 0);
    EXPECT_TRUE(e.r.studio.callsStarting("BounceTracks").empty());
}

TEST(RecorderBounce, CancelInTheQuestionReleasesTheButtonAndStartsNothing)
{
    Editing e;
    e.answer(0);
    e.r.recorder->bounceButton->setValue(1);
    e.r.recorder->hitBounce();
    e.r.host.advance(0.2);
    EXPECT_EQ(e.r.recorder->bounceButton->value(), 0);
    EXPECT_TRUE(e.r.studio.callsStarting("BounceTracks").empty());
}

// replaceSucceeds is what the scripted studio will answer, replaced is the outcome expected. They
// differ when the render is missing or empty, because the studio is then never asked.
struct EndCase {
    const char* name;
    int renderFrames; // -1: no file
    bool replaceSucceeds;
    bool replaced;
};

class BounceEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(BounceEnd, ReplacesTheTracksOnlyWithARenderThatHoldsAudioAndLosesNothingOtherwise)
{
    const auto& c = GetParam();
    Editing e;
    // Audio on two tracks and a lowered fader give the bounce something to lose, so a failure that
    // touched the project would show.
    e.r.studio.tracks[3].data = e.r.studio.tracks[5].data = true;
    e.r.studio.tracks[5].volume = 0.2f;
    e.r.studio.replaceSucceeds = c.replaceSucceeds;
    e.r.recorder->continueBounceStart();
    // With -1 no file is written at all, while 0 writes a valid WAV without a single frame. Both
    // have to count as a failed render.
    if (c.renderFrames >= 0)
        e.writeRender("bouncing.wav", c.renderFrames);
    e.report(&MultiTraxListener::OnBounceTracksDone);

    // The replacement is tried for any render with frames, including the case in which it then
    // fails; success is judged by the lines that follow.
    EXPECT_EQ(!e.r.studio.callsStarting("ReplaceAllTracksWith").empty(), c.renderFrames > 0);
    EXPECT_EQ(contains(e.r.studio.calls, "ResetUndoManager"), c.replaced) << "only success clears the history";
    EXPECT_EQ(e.r.studio.tracks[3].data, !c.replaced);
    // A successful bounce puts the fader back to its default of 0.7273, and any failure leaves it
    // at the 0.2 set above.
    EXPECT_FLOAT_EQ(e.r.studio.tracks[5].volume, c.replaced ? 0.7273f : 0.2f);
    EXPECT_EQ(e.messages(),
              c.replaced ? std::vector<std::string>{} : std::vector<std::string>{"Error finalizing track bounce."});
    EXPECT_TRUE(e.r.studio.callsStarting("SetDrumsMute").empty()) << "the studio gives the drums their mute back";
    EXPECT_TRUE(contains(e.r.studio.calls, "SetBounceMode 0 0"));
    EXPECT_FALSE(e.r.recorder->uiTask()->progressOpened());
    EXPECT_TRUE(e.listenerIsTheRecorders());
}

INSTANTIATE_TEST_SUITE_P(Renders, BounceEnd,
                         ::testing::Values(EndCase{"Replaced", 4410, true, true},
                                           EndCase{"ReplacementFails", 4410, false, false},
                                           EndCase{"RenderDeleted", -1, true, false},
                                           EndCase{"RenderWithoutFrames", 0, true, false}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(RecorderBounce, ACancelClosesOnceLeavesBounceModeAndTheEnginesFollowingErrorShowsNothing)
{
    Editing e;
    e.r.recorder->bounceButton->setValue(1);
    e.r.recorder->continueBounceStart();
    // Both logs are emptied after the start, so the comparisons below hold the complete and
    // ordered list of what the cancel does.
    e.r.engine.calls.clear();
    e.r.studio.calls.clear();
    e.r.recorder->uiTask()->abort();
    EXPECT_EQ(e.r.studio.calls,
              (std::vector<std::string>{"BounceTracksAbort", "SetBounceMode 0 0", "ReturnToRealtime"}));
    EXPECT_EQ(e.r.recorder->bounceButton->value(), 0);
    EXPECT_EQ(e.r.engine.calls, std::vector<std::string>{"play"});
    EXPECT_TRUE(e.listenerIsTheRecorders());
    // By now the studio's listener is the recorder's own again, so the late error goes there. It
    // may neither show a message nor start the audio a second time.
    e.report(&MultiTraxListener::OnBounceTracksError);
    EXPECT_TRUE(e.messages().empty());
    EXPECT_EQ(e.r.engine.calls, std::vector<std::string>{"play"});
}

TEST(RecorderBounce, AFailedRenderLeavesBounceModeAndSaysSoAfterTheViewCloses)
{
    Editing e;
    e.r.recorder->continueBounceStart();
    e.report(&MultiTraxListener::OnBounceTracksError);
    EXPECT_EQ(e.messages(), std::vector<std::string>{"Error starting track bounce. Disk full or other error."});
    EXPECT_TRUE(contains(e.r.studio.calls, "SetBounceMode 0 0"));
    EXPECT_FALSE(e.r.recorder->uiTask()->progressOpened());
    EXPECT_TRUE(e.listenerIsTheRecorders());
}

TEST(RecorderPaste, AsksBeforeReplacingAudioAndNoLeavesTheTrack)
{
    Editing e;
    // The question depends on both: the armed track is the target, and the audio on it is what
    // would be lost. An armed track without audio is pasted onto without asking.
    e.r.studio.tracks[1].armed = e.r.studio.tracks[1].data = true;
    e.answer(0);
    e.r.recorder->hitPaste();
    e.r.host.advance(0.2);
    ASSERT_EQ(e.r.alertsShown().size(), 1u);
    EXPECT_EQ(e.r.alertsShown()[0].message,
              "Audio on the selected track will be replaced and cannot be undone, continue?");
    EXPECT_EQ(e.r.alertsShown()[0].buttons, (std::vector<std::string>{"No", "Yes"}));
    // No call to the screen means the interface was never locked, so a refusal stops the paste
    // before any conversion begins.
    EXPECT_TRUE(e.r.screen.calls.empty());
    EXPECT_TRUE(e.r.studio.callsStarting("DocumentReplaceTrack").empty());
}

struct PasteCase {
    const char* name;
    std::string bytes; // empty: a WAV of a tone
    bool replaced;
};

// Each source is put on the pasteboard successfully, whatever its bytes are, so it is the
// conversion during the paste that must tell audio from anything else.
class PasteOntoAnEmptyTrack : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteOntoAnEmptyTrack, NeedsNoQuestionAndTakesOnlyAudioThatConvertsWhole)
{
    const auto& c = GetParam();
    Editing e;
    e.r.studio.tracks[4].armed = true;
    const auto source = e.r.engine.home.Private() / "source.wav";
    fs::create_directories(source.parent_path());
    if (c.bytes.empty()) {
        ASSERT_TRUE(DawTest::WriteWav(source, {TestSupport::Sine(1000.0, 0.5, 22050)}, 16));
    } else {
        std::ofstream(source, std::ios::binary) << c.bytes;
    }
    ASSERT_TRUE(e.pasteboard.copyAudioFile(source.string()));
    e.r.recorder->hitPaste();
    // Waits for the conversion to finish, then lets the host run so that its result reaches the
    // recorder. Without the advance the unlocking and the replacement might not have happened yet.
    e.r.recorder->waitForPasteConversion();
    e.r.host.advance(0.05);
    EXPECT_TRUE(e.r.alertsShown().empty());
    ASSERT_FALSE(e.r.screen.calls.empty());
    EXPECT_EQ(e.r.screen.calls.front(), "disableGuiForBounce 1") << "\"Optimizing...\" shows";
    EXPECT_EQ(e.r.screen.calls.back(), "disableGuiForBounce 0") << "then goes";
    // The converted take lies beside the pasteboard's file, with the suffix added to the complete
    // name, extension included.
    const auto take = fs::path(*e.pasteboard.pasteAudioFile()).string() + "_source.wav";
    EXPECT_EQ(e.r.studio.callsStarting("DocumentReplaceTrack"),
              c.replaced ? std::vector<std::string>{"DocumentReplaceTrack 4 " + take + " 1"}
                         : std::vector<std::string>{});
    if (!c.replaced) {
        EXPECT_FALSE(fs::exists(take)) << "a failed conversion leaves nothing behind";
    }
}

// HeaderOnly passes its length of 44 explicitly because the bytes contain zeros, at which a plain
// C string would end.
INSTANTIATE_TEST_SUITE_P(Pasteboards, PasteOntoAnEmptyTrack,
                         ::testing::Values(PasteCase{"Wav", "", true},
                                           PasteCase{"NotAudio", std::string(5000, 'x'), false},
                                           PasteCase{"HeaderOnly",
                                                     std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                                                                 "\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0",
                                                                 44),
                                                     false}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(RecorderPaste, AnEmptyPasteboardChangesNothingAndShowsNoSpinner)
{
    Editing e;
    e.r.studio.tracks[4].armed = true;
    e.r.recorder->hitPaste();
    // No conversion was started, so the wait has to return at once here.
    e.r.recorder->waitForPasteConversion();
    e.r.host.advance(0.05);
    EXPECT_TRUE(e.r.screen.calls.empty());
    EXPECT_TRUE(e.r.studio.callsStarting("DocumentReplaceTrack").empty());
}

TEST(RecorderPopover, OpensAboveItsButtonAndEachCommandClosesItFirst)
{
    Editing e(true);
    e.r.recorder->copypastePopoverButton = std::make_shared<UXSwitch>();
    e.r.studio.tracks[0].armed = true;
    // Copy, paste and bounce are called through member pointers in turn on one recorder, so the
    // popover must also be able to open again after each of them.
    for (auto command :
         {&RecorderViewController::hitCopy, &RecorderViewController::doPaste, &RecorderViewController::doBounceStart}) {
        e.r.recorder->copypastePopoverButton->setValue(1);
        e.r.recorder->hitCopyPastePopoverButton();
        const auto& popover = e.r.recorder->copypastePopover;
        ASSERT_TRUE(popover && popover->isPopoverVisible());
        EXPECT_EQ(popover->arrowDirection(), Platform::UI::kPopoverArrowDown);
        EXPECT_EQ(popover->contentViewController()->title(), "CopyPaste ViewController");
        // The box stands above the rectangle it points at.
        EXPECT_LE(popover->frame().maxY(), 675.0f);
        (e.r.recorder.get()->*command)();
        EXPECT_FALSE(popover->isPopoverVisible());
        EXPECT_EQ(e.r.recorder->copypastePopoverButton->value(), 0);
        // A command may leave a render task behind; it is ended here so the next pass does not
        // begin under an open progress view.
        if (e.r.recorder->uiTask())
            e.r.recorder->uiTask()->abort();
    }
}

TEST(RecorderPopover, ATapOutsideClosesItAndReleasesItsButton)
{
    Editing e(true);
    e.r.recorder->copypastePopoverButton = std::make_shared<UXSwitch>();
    e.r.recorder->copypastePopoverButton->setValue(1);
    e.r.recorder->hitCopyPastePopoverButton();
    // Lets the popover finish opening before the tap, and the second advance lets it finish
    // closing before the expectations.
    e.r.host.advance(1.0);
    e.r.host.tap({100, 100});
    e.r.host.advance(1.0);
    EXPECT_FALSE(e.r.recorder->copypastePopover->isPopoverVisible());
    EXPECT_EQ(e.r.recorder->copypastePopoverButton->value(), 0);
}

TEST(RecorderCopy, TheBrowsersCopyRendersTheMixUnderAFullScreenProgressViewOnATablet)
{
    Editing e(true);
    // No track is armed, and none is needed: this copy takes the mix of all tracks, whereas
    // hitCopy renders the armed one alone.
    e.r.recorder->didSelectCopy();
    EXPECT_EQ(
        e.r.studio.callsStarting("BounceTracks"),
        std::vector<std::string>{"BounceTracksNoMasterCompAndEqTo " + e.privateFile("bouncingForCopy.wav").string()});
    EXPECT_EQ(e.r.recorder->progressViewController->view()->frame(), (Platform::UI::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(e.r.recorder->progressViewController->titleLabel->text(), "Copying audio");
    e.writeRender("bouncingForCopy.wav", 4410);
    e.report(&MultiTraxListener::OnBounceTracksDone);
    EXPECT_TRUE(e.pasteboard.hasItemsToPaste());
    EXPECT_TRUE(e.r.studio.callsStarting("ReplaceAllTracksWith").empty()) << "a copy replaces nothing";
}

TEST(RecorderBrowser, OpensOnAPhoneBelowTheStatusBarAfterTheSongIsLetGoAndTheProjectSaved)
{
    Editing e;
    e.r.recorder->presentBrowserFromViewController(e.r.recorder, {10, 10, 30, 30});
    EXPECT_EQ(e.r.screen.calls, (std::vector<std::string>{"unselectSong"}));
    EXPECT_TRUE(contains(e.r.studio.calls, "DocumentSave"));
    const float height = e.r.main->view()->bounds().height();
    ASSERT_NE(e.r.recorder->browser, nullptr);
    // The top 23 points are left free and the height is shortened by as much, so the browser ends
    // exactly at the bottom of the main view: a view 480 high gives a browser of 457.
    EXPECT_EQ(e.r.recorder->browser->view()->frame(), (Platform::UI::Rect{0, 23, 320, height - 23}));
    EXPECT_EQ(e.r.recorder->browser->view()->superview(), e.r.main->view());
}

// The button counts through "Cancel", "Copy" and "File Sharing". The last two fields are what must
// hold afterwards: whether the render still exists and whether the pasteboard has something to
// paste.
struct ExportCase {
    const char* name;
    int button;
    bool refuses;
    bool fileStays;
    bool onPasteboard;
};

class DrumExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(DrumExport, DeletesTheRenderOnlyWhenCancelledOrSafelyCopied)
{
    const auto& c = GetParam();
    Editing e;
    // The render starts out in the documents folder, so choosing File Sharing only has to leave it
    // where it is.
    const auto render = e.r.engine.home.Documents() / "Song 1 drums.wav";
    fs::create_directories(render.parent_path());
    ASSERT_TRUE(DawTest::WriteWav(render, {TestSupport::Sine(100.0, 0.5, 4410)}, 16));
    if (c.refuses) // the pasteboard's copy cannot replace a folder that holds something
        fs::create_directories(fs::path(e.files.appUserTemporaryPath()) / "temp.wav" / "kept");
    e.answer(c.button);
    e.r.recorder->drumHost().onDrumEngineFileRenderedAtPath(nullptr, render.string());
    e.r.host.advance(0.2);
    ASSERT_FALSE(e.r.alertsShown().empty());
    EXPECT_EQ(e.r.alertsShown()[0].title, "Export Sequence");
    EXPECT_EQ(e.r.alertsShown()[0].buttons, (std::vector<std::string>{"Cancel", "Copy", "File Sharing"}));
    // After a refused copy the file must remain, since it is then the only copy of the render.
    EXPECT_EQ(fs::exists(render), c.fileStays);
    EXPECT_EQ(e.pasteboard.hasItemsToPaste(), c.onPasteboard);
    // Compared as an equality so it works both ways: the error must follow the export question
    // when the copy is refused, and must be absent in every other case. The question itself is the
    // first message.
    EXPECT_EQ(e.messages().size() == 2 && e.messages()[1] == "Errors copying to clipboard.", c.refuses);
}

INSTANTIATE_TEST_SUITE_P(Answers, DrumExport,
                         ::testing::Values(ExportCase{"Cancel", 0, false, false, false},
                                           ExportCase{"Copy", 1, false, false, true},
                                           ExportCase{"CopyRefused", 1, true, true, false},
                                           ExportCase{"FileSharing", 2, false, true, false}),
                         [](const auto& generated) { return std::string(generated.param.name); });

// Uses RecorderScreen without the Editing helper, so the buttons are the ones the layouts create.
// The pasteboard is therefore cleared by hand at both ends.
TEST(RecorderLayouts, TheEditingButtonsStandInBothLayoutsAndReachTheRecorder)
{
    Pasteboard::general().clear();
    {
        // A tablet: real taps on the browser button, on the popover button, then on its Copy.
        RecorderScreen pad(true);
        auto& recorder = *pad.recorder;
        ASSERT_TRUE(recorder.copypastePopoverButton && recorder.browserOpenButton);
        // The tap goes through the screen and not straight to the handler, so a button that is
        // covered or not connected would fail here.
        pad.tap(*recorder.browserOpenButton);
        ASSERT_NE(recorder.browser, nullptr) << "the browser opens";
        // The browser has to be gone before the next tap, or it would lie over the popover button.
        recorder.browser->onCloseBrowser();
        pad.host.advance(0.5);
        pad.studio.tracks[0].armed = true;
        pad.tap(*recorder.copypastePopoverButton);
        ASSERT_TRUE(recorder.copypastePopover && recorder.copypastePopover->isPopoverVisible());
        pad.tap(*recorder.copypasteViewController->copyButton);
        EXPECT_FALSE(recorder.copypastePopover->isPopoverVisible());
        EXPECT_EQ(pad.studio.callsStarting("BounceTo").size(), 1u);
        ASSERT_NE(recorder.uiTask(), nullptr);
        recorder.uiTask()->abort();
    }
    // A phone: the bottom bar under the pages holds them, each sending its command.
    RecorderScreen phone(false);
    auto& recorder = *phone.recorder;
    // Armed so that copy has a track to render, and holding audio so that paste has a reason to
    // ask its question.
    phone.studio.tracks[3].armed = phone.studio.tracks[3].data = true;
    const auto send = [&phone](const std::shared_ptr<UXButton>& button) {
        ASSERT_TRUE(button);
        EXPECT_EQ(button->superview(), phone.recorder->mpBottomBar);
        // Sends the touch event directly, so only the button's connection is tested here, together
        // with its place in the bottom bar, and not whether a finger would reach it.
        button->sendActionsForControlEvents(Platform::UI::kTouchUpInside);
        phone.host.advance(0.2);
    };
    send(recorder.mpCopyButton);
    EXPECT_EQ(phone.studio.callsStarting("BounceTo").size(), 1u);
    ASSERT_NE(recorder.uiTask(), nullptr);
    // Ends the copy and lets its view go before the next command. As the copy never finished, the
    // pasteboard is still empty, and the paste question is expected all the same.
    recorder.uiTask()->abort();
    phone.host.advance(1.0);
    send(recorder.mpPasteButton);
    send(recorder.bounceButton);
    std::vector<std::string> questions;
    for (const auto& alert : phone.alertsShown())
        questions.push_back(alert.message);
    // The list must match exactly and in this order, so the cancelled copy may not have added an
    // alert of its own.
    EXPECT_EQ(questions, (std::vector<std::string>{RecorderViewController::kPasteQuestion,
                                                   RecorderViewController::kBounceQuestion}));
    send(recorder.browserOpenButton);
    EXPECT_NE(recorder.browser, nullptr) << "the browser opens";
    Pasteboard::general().clear();
}

} // namespace
