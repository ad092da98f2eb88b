// The project browser's export menu and its targets, past a scripted render that writes a
// real WAV: the menu's choices, the masked progress panel and its meter, the real M4A
// encoder, the e-mail through a recorded mail program, the loopback FTP server and the
// upload service's loopback mock, and every cancel and failure closing the panel.

#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderMixMail.h"
#include "Application/Sources/Recorder/RecorderMixSender.h"
#include "Application/Sources/Sharing/ServiceNotSetUp.h"
#include "DAW/DawTestFiles.h"
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "RecorderFixture.h"
#include "SharingServer/SoundCloudMock.h"
#include "Support/Net/FtpFixture.h"
#include "Support/Net/RecordingCommand.h"
#include "Support/UI/FakeSharing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace RecorderTest;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Task = RecorderBrowser::Task;
using Sender = RecorderMixSender;
using TestSupport::FtpFixture;

// Binary mode keeps the bytes exactly as stored, which the upload comparisons depend on. A file
// that cannot be opened gives an empty string, just as an empty one does.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sets up a recorder screen with one openable project, "Song", and an open browser. Tests start an
// export, play the studio's part with finishRender or report, then pump the main loop until the
// export ends. The folders are emptied before and after, so no mix from one test is found by the
// next.
struct Exporting {
    explicit Exporting(SoundCloudService upload = {}, bool tablet = false)
        : r(tablet), sharing(r.engine, r.alerts, r.engine.home.Private() / "credentials.json", std::move(upload))
    {
        std::error_code ignored;
        // The error code form keeps a folder that does not exist yet from throwing.
        fs::remove_all(documents(), ignored);
        fs::remove_all(temporary(), ignored);
        fs::create_directories(documents() / "Song");
        r.studio.openable.insert("Song");
        r.studio.documentName = "Song";
        r.studio.workingFolder = r.recorder->workingFolder();
        // The mask is reached through static functions, so each fixture has to point it at its own
        // main view controller before an export puts a mask up.
        UXTouchMask::assignMainViewController(r.main);
        // On a tablet the recorder makes the browser and shows it in a popover; on a phone the
        // test makes one and places it in the main view.
        if (tablet) {
            r.recorder->presentBrowserFromViewController(r.recorder, {900, 700, 40, 40});
            browser = r.recorder->browser;
        } else {
            browser = std::make_shared<RecorderBrowser>(r.recorder, false);
            browser->presentInMainView({0, 23, 320, 400});
        }
        // Button 1 answers every alert unless a test chooses otherwise.
        answer(1);
        // Opening the browser may already have called the studio; from here on, the recorded calls
        // belong to the test.
        r.studio.calls.clear();
    }
    // The body runs before the members are destroyed, so the engine can still name the folders to
    // remove.
    ~Exporting()
    {
        std::error_code ignored;
        fs::remove_all(documents(), ignored);
        fs::remove_all(temporary(), ignored);
    }
    fs::path documents() const { return r.engine.home.Documents(); }
    fs::path temporary() const { return r.engine.home.Private() / "temporary"; }
    fs::path wav() const { return documents() / "Song mix.wav"; }
    fs::path m4a() const { return temporary() / "Song mix.m4a"; }
    // Replaces the earlier policy and holds for each later alert, not just the next one.
    void answer(int button)
    {
        r.alerts.setAnswerPolicy([button](const Platform::Alert&) { return std::optional<int>(button); });
    }
    // An alert with a title reads "title: message", one without reads as its message alone, so a
    // single list of strings can check both kinds in the order shown.
    Names messages() const
    {
        Names out;
        for (const auto& alert : r.alertsShown())
            out.push_back(alert.title.empty() ? alert.message : alert.title + ": " + alert.message);
        return out;
    }
    bool rendered() const { return !r.studio.callsStarting("BounceTracksTo").empty(); }
    // What the studio does for a render that ends well: one second of a 440 Hz tone.
    void finishRender()
    {
        // 44100 samples at 44100 a second last one second. Sample 25 is 440 * 25 / 44100 = 0.249
        // of a turn into the wave, so it lies close to the peak of 0.5.
        std::vector<float> tone(44100);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100.0f);
        // The file has to be in place before the done report, because the browser looks for the
        // mix when that report arrives. A failed assertion leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(DawTest::WriteWav(wav(), {tone, tone}, 16));
        report(&MultiTraxListener::OnBounceTracksDone);
    }
    // The studio's reports reach the main loop first.
    void report(void (MultiTraxListener::*what)())
    {
        // The recorder must have registered as the studio's delegate, which starting a render
        // does; without it there is nobody to report to.
        ASSERT_NE(r.studio.delegate, nullptr);
        (r.studio.delegate->*what)();
        r.host.advance(0.001);
    }
    // Runs the main loop (the encoder's steps, the network's answers) until the condition
    // holds or a real-time bound passes.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // The bound is measured in real time, since the virtual clock moves only when this loop
        // advances it and could not notice a stalled server.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            // Each pass moves the virtual clock by one sixtieth of a second, then sleeps for a
            // real millisecond so that server threads and sockets get time to work.
            r.host.advance(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Suits only exports that finish with an alert. After a silent cancel the second condition
    // stays false and the wait runs to its bound.
    bool ended()
    {
        return pumpUntil([this] { return browser->task() == Task::None && !r.alertsShown().empty(); });
    }
    UserInterfaceTaskViewController& panel() { return *r.recorder->taskProgressView(); }
    std::string panelText() { return panel().titleLabel->text() + " / " + panel().mainDescription->text(); }

    RecorderScreen r;
    // The upload service's mock answers in plain HTTP on the loopback address.
    bool loopbackAllowed = [this] {
        // Members are initialised in declaration order, so this setting is stored after the engine
        // exists and before the sharing services are built. Moving the member below sharing would
        // break that order.
        r.engine.userDefaults().SetString("httpPlainHosts", "127.0.0.1");
        return true;
    }();
    TestSupport::UI::FakeSharing sharing;
    std::shared_ptr<RecorderBrowser> browser;
};

struct MenuCase {
    bool m4a;
    Names methods;
};

// E-mail and SoundCloud send an encoded mix, so both drop out when M4A encoding is unavailable,
// while the others keep their order. Cancel stays last: index 5 of six buttons, or 3 of four.
TEST(RecorderBrowserExportMenu, OffersTheTargetsInOrderAndEachPressRendersForItsTarget)
{
    for (const auto& c : {MenuCase{true, {"File Sharing", "E-mail", "Song", "FTP", "SoundCloud", "Cancel"}},
                          MenuCase{false, {"File Sharing", "Song", "FTP", "Cancel"}}}) {
        Exporting e;
        // Set before onExport, which builds the sheet from the facts that hold at that moment.
        e.r.engine.mixFacts.m4aEncoding = c.m4a;
        e.browser->onExport();
        const auto sheet = e.browser->exportSheet();
        ASSERT_NE(sheet, nullptr);
        // The fake main screen stands in no window: the sheet is shown in the test's.
        sheet->show(e.r.host.window());
        EXPECT_EQ(sheet->title(), "Export Method");
        Names shown;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            shown.push_back(sheet->buttonTitleAtIndex(i));
        EXPECT_EQ(shown, c.methods);
        EXPECT_EQ(sheet->cancelButtonIndex(), static_cast<int>(c.methods.size()) - 1);
        sheet->pressButton(sheet->cancelButtonIndex());
        EXPECT_FALSE(e.rendered()) << "Cancel renders nothing";
        // A cancelled sheet must not block the next one: the second export builds its own, and its
        // button 0 starts a render for File Sharing.
        e.browser->onExport();
        e.browser->exportSheet()->show(e.r.host.window());
        e.browser->exportSheet()->pressButton(0);
        EXPECT_EQ(e.browser->task(), Task::FileSharing);
        EXPECT_TRUE(e.rendered());
    }
}

// Taps go through the window rather than straight to the handlers, so a button that is covered or
// not connected fails here.
TEST(RecorderBrowserLayout, OnATabletTheBarsButtonsReachTheBrowserThroughRealTaps)
{
    Exporting e({}, true);
    auto& b = *e.browser;
    ASSERT_TRUE(b.playButton && b.deleteButton && b.duplicateButton && b.exportButton && b.closeButton);
    EXPECT_EQ(b.table()->superview(), b.listArea) << "the list stands above the bar";
    e.r.tap(*b.playButton);
    EXPECT_TRUE(e.r.studio.playing);
    EXPECT_EQ(b.playButton->value(), 1.0f);
    e.r.tap(*b.playButton);
    EXPECT_FALSE(e.r.studio.playing);
    // Both questions now get button 0 instead of the fixture's 1; the test checks only that each
    // question is asked, in the order of the taps.
    e.answer(0);
    e.r.tap(*b.deleteButton);
    e.r.tap(*b.duplicateButton);
    e.r.host.advance(0.5);
    EXPECT_EQ(e.messages(), (Names{"Delete \"Song\" ?", "Duplicate \"Song\" ?"}));
    e.r.tap(*b.exportButton);
    const auto sheet = b.exportSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    sheet->pressButton(sheet->cancelButtonIndex());
    EXPECT_FALSE(e.rendered());
    // Held before the tap so that its visibility can still be read once the browser has closed it.
    const auto popover = b.popover();
    e.r.tap(*b.closeButton);
    EXPECT_FALSE(popover->isPopoverVisible());
}

// For file sharing the render is the whole job, so 40 percent shows as 0.4. E-mail still has to
// encode, so the render fills only the lower half of the meter: 40 / 100 / 2 = 0.2.
TEST(RecorderBrowserExportPanel, TheRenderShowsOnThePanelAndTheMeterHalvesForTheTargetsThatEncode)
{
    // E-mail export refuses to start without a mail program, so a recorded one stands ready even
    // though the cancel comes before it is needed.
    const TestSupport::RecordingCommand mail("xdg-email", 0);
    for (const auto& [start, meter] :
         {std::pair{&RecorderBrowser::doExportFileSharing, 0.4f}, std::pair{&RecorderBrowser::doExportEmail, 0.2f}}) {
        Exporting e;
        (e.browser.get()->*start)();
        ASSERT_TRUE(e.browser->panelOpen());
        EXPECT_EQ(e.panel().view()->superview(), e.r.main->view());
        ASSERT_NE(UXTouchMask::currentMask(), nullptr);
        EXPECT_EQ(UXTouchMask::currentMask()->superview(), e.r.main->view()) << "the interface is masked";
        EXPECT_EQ(e.panelText(), "Processing audio / Your mix is being exported.");
        e.r.studio.delegate->OnBounceTracksProgress(40.0f);
        e.r.host.advance(0.001);
        EXPECT_FLOAT_EQ(e.panel().progressMeter->progress(), meter);
        // The panel's own cancel button stops the render, and nothing is said.
        e.panel().cancelButton->sendActionsForControlEvents(Platform::UI::kTouchUpInside);
        EXPECT_FALSE(e.browser->panelOpen());
        EXPECT_EQ(e.panel().view()->superview(), nullptr);
        EXPECT_EQ(UXTouchMask::currentMask(), nullptr);
        EXPECT_EQ(e.r.studio.callsStarting("BounceTracksAbort").size(), 1u);
        // The studio may still report an error for the render just aborted. The three seconds that
        // follow show that this raises no "mixdown failed" alert.
        e.r.studio.delegate->OnBounceTracksError();
        e.r.host.advance(3.0);
        EXPECT_TRUE(e.messages().empty());
    }
}

// The same point is tapped twice. The second tap closes the popover, which proves that the point
// lies outside it and that the mask alone stopped the first tap.
TEST(RecorderBrowserExportPanel, OnATabletAnOutsideTapClosesThePopoverOnlyWhenNoExportMasksIt)
{
    Exporting e({}, true);
    const auto popover = e.browser->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    e.browser->doExportFileSharing();
    ASSERT_TRUE(e.browser->panelOpen());
    // Gives the panel and its mask time to settle before the tap.
    e.r.host.advance(1.0);
    e.r.host.tap({20, 20});
    e.r.host.advance(0.5);
    EXPECT_TRUE(popover->isPopoverVisible()) << "under the export's mask";
    e.browser->onCancelProgressOperation();
    e.r.host.advance(1.0);
    e.r.host.tap({20, 20});
    e.r.host.advance(0.5);
    EXPECT_FALSE(popover->isPopoverVisible());
}

// A done report is not taken at its word: if no WAV is found, the export ends exactly as it does
// after a render error.
TEST(RecorderBrowserExportPanel, ARenderErrorOrAMixMissingAfterDoneClosesThePanelWithMixdownFailed)
{
    for (const bool error : {true, false}) {
        Exporting e;
        // With no account stored, this first try only raises the missing-account alert, the first
        // of the two messages expected below. The second try gets as far as the render.
        e.browser->doExportFtp();
        // The render fails before any upload begins, so nothing has to listen at this address.
        e.sharing.sharingAccounts().storeFtp({"127.0.0.1:9", "u", "p", "/", true});
        e.browser->doExportFtp();
        ASSERT_TRUE(e.browser->panelOpen()) << error;
        e.report(error ? &MultiTraxListener::OnBounceTracksError : &MultiTraxListener::OnBounceTracksDone);
        e.r.host.advance(0.5);
        EXPECT_FALSE(e.browser->panelOpen());
        EXPECT_EQ(e.messages(), (Names{Sender::kFtpMissing, RecorderBrowser::kMixdownFailed})) << error;
        EXPECT_EQ(e.browser->task(), Task::None);
        EXPECT_TRUE(e.r.studio.callsStarting("SetBounceMode 0 0").size() >= 1u);
    }
}

// An empty host gives a body without a link; a host that is set puts the link after the app's
// name.
struct MailCase {
    const char* edition;
    const char* host;
    const char* subject;
    const char* body;
};

// Follows an e-mail export to its end: render, encode, hand over. The WAV is only a step on the
// way and is deleted, but the M4A has to remain, because the mail program is given its path rather
// than its contents.
TEST(RecorderBrowserExportMail, TheEncodedMixGoesToTheMailProgramAndTheWavIsGone)
{
    // In the second body the adjacent literals join, so the link's A value is the identifier built
    // from the edition below, and V is the version set beside it.
    const std::vector<MailCase> cases{
        {"tonewellpadfull", "", "My Tonewell Mix", "This is my Tonewell mix. Enjoy!\n\nSent from my Tonewell"},
        {"tonewelldravelfull", "router.example.org", "My Tonewell Dravel Mix",
         "This is my Tonewell Dravel https://router.example.org/remote_apps_interactions/router.php?R=GOLINK&A=org."
         "tonewell.tonewelldravelfull&V=0.1&TARGET=APPPAGE mix. Enjoy!\n\nSent from my Tonewell Dravel"},
    };
    for (const auto& c : cases) {
        const TestSupport::RecordingCommand mail("xdg-email", 0);
        Exporting e;
        e.r.engine.mixFacts = {c.edition, std::string("org.tonewell.") + c.edition, "0.1", true};
        e.r.engine.userDefaults().SetString("routerHost", c.host);
        e.browser->doExportEmail();
        e.finishRender();
        EXPECT_EQ(e.panelText(), "Encoding audio / Your mix is being compressed before exporting.");
        // The render has used up the first half of the meter, so encoding starts at 0.5.
        EXPECT_FLOAT_EQ(e.browser->progress(), 0.5f);
        float seen = 0;
        // The highest value is collected on each pass, because a reading taken only after the end
        // would not show that the meter moved during encoding.
        ASSERT_TRUE(e.pumpUntil([&] {
            seen = std::max(seen, e.browser->progress());
            return e.browser->task() == Task::None;
        }));
        EXPECT_GT(seen, 0.5f);
        ASSERT_TRUE(e.ended());
        EXPECT_EQ(e.messages(), Names{Sender::kMailHandedOver});
        EXPECT_FALSE(e.browser->panelOpen());
        EXPECT_FALSE(fs::exists(e.wav()));
        ASSERT_TRUE(fs::exists(e.m4a()));
        EXPECT_GT(fs::file_size(e.m4a()), 1000u);
        // The whole argument list is compared, so the order counts, and the body arrives as one
        // argument with its line breaks intact.
        EXPECT_EQ(mail.arguments(),
                  (Names{"--utf8", "--subject", c.subject, "--body", c.body, "--attach", e.m4a().string()}));
    }
}

// The two failures lie at different stages: a file that exists but holds no audio gets past the
// check for a missing mix and stops the encoder, while a good mix reaches a mail program that
// exits with 3.
TEST(RecorderBrowserExportMail, AnUnreadableRenderOrAFailingMailProgramEndsWithItsAlertAndNoPanel)
{
    for (const bool unreadable : {true, false}) {
        const TestSupport::RecordingCommand mail("xdg-email", unreadable ? 0 : 3);
        Exporting e;
        e.browser->doExportEmail();
        if (unreadable) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the done report.
            std::ofstream(e.wav()) << "not audio";
            e.report(&MultiTraxListener::OnBounceTracksDone);
        } else {
            e.finishRender();
        }
        ASSERT_TRUE(e.ended()) << unreadable;
        const auto alerts = e.r.alertsShown();
        ASSERT_EQ(alerts.size(), 1u);
        // An encoding failure carries its fixed text in the title, a mail failure in the message.
        if (unreadable)
            EXPECT_EQ(alerts[0].title, Sender::kEncodingFailed);
        else
            EXPECT_EQ(alerts[0].message, Sender::kMailFailed);
        EXPECT_FALSE(e.browser->panelOpen());
        EXPECT_EQ(UXTouchMask::currentMask(), nullptr);
    }
}

// The mail program is looked for before the render, so the player does not wait for a mix that
// could not be sent.
TEST(RecorderBrowserExportMail, WithoutAMailProgramNothingRenders)
{
    const auto missing = TestSupport::RecordingCommand::Missing();
    Exporting e;
    e.browser->doExportEmail();
    e.r.host.advance(0.5);
    EXPECT_EQ(e.messages(), Names{Sender::kMissingMail});
    EXPECT_FALSE(e.rendered());
}

TEST(RecorderBrowserExportMail, ACancelWhileEncodingLeavesNoEncodedFileAndSaysNothing)
{
    const TestSupport::RecordingCommand mail("xdg-email", 0);
    Exporting e;
    e.browser->doExportEmail();
    e.finishRender();
    // Long enough for encoding to be under way but not finished; the assertion that follows
    // confirms that the export is still running when it is cancelled.
    e.r.host.advance(1.0 / 30.0);
    ASSERT_EQ(e.browser->task(), Task::Email);
    e.browser->onCancelProgressOperation();
    e.r.host.advance(1.0);
    EXPECT_FALSE(e.browser->panelOpen());
    EXPECT_TRUE(e.messages().empty());
    EXPECT_FALSE(mail.ran());
    EXPECT_FALSE(fs::exists(e.m4a()));
    // An empty folder is a stronger check than the missing M4A, since it also catches a partial
    // file under another name.
    EXPECT_TRUE(fs::is_empty(e.temporary())) << "nor the encoder's own file";
}

// Gives the address as host and port, the form in which the account is stored and the panel names
// it.
std::string ftpServer(const FtpFixture& server) { return "127.0.0.1:" + std::to_string(server.port()); }

// Sends the WAV as rendered, without encoding, and keeps it afterwards whether the server accepts
// or refuses it. Both ends must close the panel and show exactly one alert.
TEST(RecorderBrowserExportFtp, TheWavArrivesWholeAndARefusedStoreSaysWhy)
{
    for (const auto mode : {FtpFixture::Mode::Normal, FtpFixture::Mode::RejectStor}) {
        FtpFixture server(mode);
        ASSERT_TRUE(server.running());
        Exporting e;
        ASSERT_TRUE(e.sharing.sharingAccounts().storeFtp(
            {ftpServer(server), FtpFixture::kUser, FtpFixture::kPassword, "/", true}));
        e.browser->doExportFtp();
        e.finishRender();
        EXPECT_EQ(e.panelText(), "Uploading audio / Uploading your mix to " + ftpServer(server) + ".");
        ASSERT_TRUE(e.ended());
        EXPECT_FALSE(e.browser->panelOpen());
        EXPECT_TRUE(fs::exists(e.wav())) << "the WAV stays";
        const auto alerts = e.r.alertsShown();
        ASSERT_EQ(alerts.size(), 1u);
        if (mode == FtpFixture::Mode::Normal) {
            EXPECT_EQ(alerts[0].message, Sender::kFtpDone);
            // Compares the bytes on both sides, so a cut or altered transfer fails even if the
            // server reported success.
            EXPECT_EQ(readAll(server.home() / "Song mix.wav"), readAll(e.wav()));
        } else {
            EXPECT_EQ(alerts[0].title, Sender::kFtpFailed);
            EXPECT_FALSE(alerts[0].message.empty()) << "the wrapper's text";
        }
    }
}

// The mock first: the services are made with its address.
struct SoundCloudServer {
    TestSupport::SoundCloudMock mock;
};
// Base classes are built from left to right, so the mock is there when Exporting asks for its
// service, and it outlives Exporting on the way down. As a plain member of this struct it would be
// made too late.
struct SoundCloud : SoundCloudServer, Exporting {
    SoundCloud() : Exporting(mock.service()) {}
};

TEST(RecorderBrowserExportSoundCloud, NotSetUpOrWithoutALoginNothingRenders)
{
    {
        // The default service is not set up, which is a different refusal from a missing login.
        // The inner block ends this fixture, and with it its cleanup, before the next one fills
        // the same folders.
        Exporting e;
        e.browser->doExportSoundCloud();
        e.r.host.advance(0.5);
        EXPECT_EQ(e.messages(), Names{kServiceNotSetUp});
        EXPECT_FALSE(e.rendered());
    }
    SoundCloud e;
    e.browser->doExportSoundCloud();
    e.r.host.advance(0.5);
    EXPECT_EQ(e.messages(), Names{Sender::kSoundCloudMissing});
    EXPECT_FALSE(e.rendered());
}

// Ties the player's answer and the service's status to what the mock should receive and which
// alerts should follow the choice.
struct UploadCase {
    int button; // the answer to private or public
    int status; // the service's answer to the track
    const char* sharing;
    Names messages;
};

// The question comes first, then the upload, then one closing alert. A status of 500 still logs
// out and still deletes the WAV, just as success does.
TEST(RecorderBrowserExportSoundCloud, TheChoiceSetsTheTracksSharingAndEveryEndLogsOut)
{
    const std::vector<UploadCase> cases{
        {1, 201, "public", {Sender::kSoundCloudDone}},
        {0, 201, "private", {Sender::kSoundCloudDone}},
        {1, 500, "public", {std::string(Sender::kSoundCloudFailedTitle) + ": " + Sender::kSoundCloudFailed}},
    };
    for (const auto& c : cases) {
        SoundCloud e;
        ASSERT_TRUE(e.mock.started);
        e.mock.tracksStatus = c.status;
        ASSERT_TRUE(e.sharing.sharingAccounts().storeSoundCloud({"player", "right"}));
        e.answer(c.button);
        e.browser->doExportSoundCloud();
        e.finishRender();
        // The choice already counts as a shown alert, so ended() would add nothing to this wait;
        // the half second that follows lets the closing alert appear.
        ASSERT_TRUE(e.pumpUntil([&] { return e.browser->task() == Task::None; }));
        e.r.host.advance(0.5);
        const Names messages = e.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), std::string(Sender::kSoundCloudChoiceTitle) + ": " + Sender::kSoundCloudChoice);
        EXPECT_EQ(e.r.alertsShown().front().buttons, (Names{"Private", "Public"}));
        // The first message is the private or public question; what remains must be the closing
        // alert alone.
        EXPECT_EQ(Names(messages.begin() + 1, messages.end()), c.messages) << c.sharing << c.status;
        // The mock's mutex is held while its recorded fields are read.
        std::lock_guard lock(e.mock.mutex);
        EXPECT_EQ(e.mock.sharing, c.sharing);
        // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing the binary contents
        // of both files.
        EXPECT_TRUE(e.mock.asset == readAll(e.m4a())) << "the encoded mix goes up";
        EXPECT_FALSE(e.sharing.soundCloudManager().isAuthenticated());
        EXPECT_FALSE(fs::exists(e.wav()));
    }
}

// Cancels in the middle of a transfer: the connection must really close, the login must end, the
// encoded file must go, and no result may be announced later.
TEST(RecorderBrowserExportSoundCloud, ACancelDuringTheUploadClosesTheConnectionAndNothingFollows)
{
    SoundCloud e;
    e.mock.slowTracks = true;
    ASSERT_TRUE(e.sharing.sharingAccounts().storeSoundCloud({"player", "right"}));
    // A long mix by the time the player chooses, so that the upload is still going.
    const fs::path m4a = e.m4a();
    // The policy runs once encoding is over, when the question is asked. It replaces the small M4A
    // with 24 * 1024 * 1024 = 25165824 bytes and only then answers "Public", so the upload picks
    // up the large file.
    e.r.alerts.setAnswerPolicy([m4a](const Platform::Alert&) {
        std::ofstream(m4a, std::ios::binary) << std::string(24 * 1024 * 1024, 'x');
        return std::optional<int>(1);
    });
    e.browser->doExportSoundCloud();
    e.finishRender();
    // Cancelling before the track request has reached the mock would leave no open transfer to
    // break off.
    ASSERT_TRUE(e.pumpUntil([&] { return e.mock.tracksArrived > 0; }));
    e.browser->onCancelProgressOperation();
    EXPECT_FALSE(e.browser->panelOpen());
    // The mock notices the closed connection in its own time, so this is waited for rather than
    // checked at once.
    EXPECT_TRUE(e.pumpUntil([&] { return e.mock.tracksClosedEarly > 0; }));
    e.r.host.advance(3.0);
    ASSERT_EQ(e.messages().size(), 1u) << "the choice only";
    EXPECT_FALSE(e.sharing.soundCloudManager().isAuthenticated());
    EXPECT_FALSE(fs::exists(e.m4a()));
}

} // namespace
