/*
 * Launches the application delegate on an engine and checks what the launch sets up and what the
 * delegate does afterwards with activations, handed over files and freeze runs. Each test goes
 * through Launch(), which makes the engine, shares it and runs didFinishLaunching. Settings and
 * files the launch must find are therefore written before it, and those for a later step may
 * follow it. Playback and the answers to alerts come with a delay, so the tests run the message
 * loop before looking for them. Without an interface the delegate's viewController serves as the
 * screen, with one its mainViewController does.
 */
#include "../AppEngine/AppEngineFixture.h"

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Startup/KelvoAppDelegate.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Creates the missing parent folders first, because opening an output stream does not. The stream
// is a temporary, so the text is flushed and the file closed when the statement ends.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves the file exists.
std::string Read(const fs::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class KelvoAppDelegateTest : public AppEngineTest {
protected:
    // The engine is shared before the delegate is made and launched, and it belongs to the
    // fixture, so it outlives the delegate. Without arguments this is a launch with no interface
    // and no playback callback.
    KelvoAppDelegate& Launch(std::function<void(bool)> onPlayback = {}, bool withInterface = false)
    {
        engine = std::make_unique<KelvoAppEngine>(services);
        IKelvoAppEngine::setShared(engine.get());
        appDelegate = std::make_unique<KelvoAppDelegate>(*engine, upload, log);
        EXPECT_TRUE(appDelegate->didFinishLaunching(std::move(onPlayback), withInterface));
        return *appDelegate;
    }
    // The delegate goes first, while the engine it refers to is still alive and shared. Only then
    // is the shared pointer cleared.
    void TearDown() override
    {
        appDelegate.reset();
        IKelvoAppEngine::setShared(nullptr);
    }
    fs::path Documents() const { return folders_.Documents(); }

    SoundCloudEdition upload;
    std::ostringstream log;
    std::unique_ptr<KelvoAppDelegate> appDelegate;
};

} // namespace

TEST_F(KelvoAppDelegateTest, LaunchBuildsTheRigFromTheEditionDefaultsAndPlaysHalfASecondLater)
{
    auto& d = Launch();
    auto* dsp = engine->dspEngine();
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(engine->delegate(), d.viewController());
    // The standard tablet edition's defaults: chorus, delay, flanger, overdrive, clean amp.
    const int expected[] = {6, 0, 7, 3};
    // Sections count from 1 and the array from 0, so section 3 is compared with expected[2], which
    // is 7. The amp in section 5 is checked separately.
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(dsp->ModelIndex(s), expected[s - 1]) << s;
    EXPECT_EQ(engine->getEffectSelectedInSection(5), 0);
    EXPECT_TRUE(fs::is_directory(folders_.Private()));
    // The loop has not run since the launch, so the delayed start cannot have happened yet.
    EXPECT_FALSE(engine->isPlaying());
    ASSERT_TRUE(loop.RunUntil([&] { return engine->isPlaying(); }, 3s));
    EXPECT_NE(log.str().find("delegate: playback started"), std::string::npos);
}

TEST_F(KelvoAppDelegateTest, WithTheInterfaceTheMainScreenIsTheDelegateAndReportsThePlayback)
{
    // The optional tells a callback that never came from one that reported false. The wait below
    // ends on either report, and the value is checked after it.
    std::optional<bool> started;
    auto& d = Launch([&](bool playing) { started = playing; }, true);
    ASSERT_NE(d.mainViewController(), nullptr);
    EXPECT_EQ(d.viewController(), nullptr);
    EXPECT_EQ(engine->delegate(), d.mainViewController().get());
    EXPECT_EQ(engine->drumEngineDelegate(), &d.mainViewController()->recorder->drumHost());
    // The same edition defaults as the headless screen.
    const int expected[] = {6, 0, 7, 3};
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(engine->dspEngine()->ModelIndex(s), expected[s - 1]) << s;
    ASSERT_TRUE(loop.RunUntil([&] { return started.has_value(); }, 3s));
    EXPECT_TRUE(*started);
    // Destroying the delegate alone keeps the engine alive, so what the screen leaves behind in it
    // can be inspected.
    appDelegate.reset();
    EXPECT_EQ(engine->delegate(), nullptr) << "the screen leaves the engine when it goes";
    EXPECT_NE(engine->drumEngineDelegate(), nullptr) << "the engine's own drum delegate is back";
}

TEST_F(KelvoAppDelegateTest, TheFirstActivationBelongsToTheLaunchAndLaterOnesRestartTheEngine)
{
    // The first activation only marks itself as seen, and the delayed start is left to the launch.
    // The second starts the engine within the call, which is why the loop is not run here.
    auto& d = Launch();
    d.applicationDidBecomeActive();
    EXPECT_TRUE(d.notFirstResume());
    EXPECT_FALSE(engine->isPlaying());
    d.applicationDidBecomeActive();
    EXPECT_TRUE(engine->isPlaying());
}

TEST_F(KelvoAppDelegateTest, TheEditionsUploadCredentialsAreHandedOverOnceFromTheSettings)
{
    // Both halves of the pair have to be in the settings before the launch, which is when they are
    // handed over.
    Defaults().SetString(KelvoAppDelegate::UploadClientIDSetting("tonewellpadfull"),
                         "0123456789abcdef0123456789abcdef");
    Defaults().SetString(KelvoAppDelegate::UploadClientSecretSetting("tonewellpadfull"),
                         "fedcba9876543210fedcba9876543210");
    Launch();
    ASSERT_TRUE(upload.handedOver());
    const SoundCloudService service = upload.service(Defaults());
    EXPECT_EQ(service.clientId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(service.clientSecret, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(service.callbackUri, "");
    // A second hand-over throws instead of replacing the credentials.
    EXPECT_THROW(upload.setClientID("a", "b", "c"), std::logic_error);
}

TEST_F(KelvoAppDelegateTest, AnEditionWithoutItsUploadPairHandsNothingOver)
{
    // Only the ID is set. Half a pair counts as none, so the upload is left without credentials.
    Defaults().SetString(KelvoAppDelegate::UploadClientIDSetting("tonewellpadfull"),
                         "0123456789abcdef0123456789abcdef");
    Launch();
    EXPECT_FALSE(upload.handedOver());
}

TEST_F(KelvoAppDelegateTest, TheOneTimeUpgradeMovesOldSongsUpAndNeverRunsAgain)
{
    // b.wav exists both in the old folder and at the destination, so the move has to overwrite:
    // "old B" becomes "B". The song in the deep subfolder also lands directly in the documents
    // folder.
    Write(Documents() / "lastnews.xml", "news");
    Write(Documents() / "userSongs/a.mp3", "A");
    Write(Documents() / "userSongs/deep/b.wav", "B");
    Write(Documents() / "b.wav", "old B");
    Launch();
    EXPECT_FALSE(fs::exists(Documents() / "lastnews.xml"));
    EXPECT_FALSE(fs::exists(Documents() / "userSongs"));
    EXPECT_EQ(Read(Documents() / "a.mp3"), "A");
    EXPECT_EQ(Read(Documents() / "b.wav"), "B");
    EXPECT_TRUE(Defaults().BoolForKey(KelvoAppDelegate::kMigrationKey));

    // With the migration key set, a second call returns without touching the new song, even though
    // its folder looks like one waiting for the upgrade.
    Write(Documents() / "userSongs/c.mp3", "C");
    appDelegate->upgradeFromVersion1toVersion2();
    EXPECT_TRUE(fs::exists(Documents() / "userSongs/c.mp3"));
}

TEST_F(KelvoAppDelegateTest, AHandedOverFileIsAskedForThenCopiedOverTheOldOneAndTheSourceStays)
{
    // Answers an alert of several buttons with index 1, here "Ok", and one of a single button with
    // index 0. The same policy thus accepts the question and dismisses the message that follows.
    DeferredAlerts().setAnswerPolicy(
        [](const Platform::Alert& a) -> std::optional<int> { return a.buttons.size() > 1 ? 1 : 0; });
    auto& d = Launch();
    const fs::path source = Path("elsewhere/tone.xml");
    Write(source, "new");
    Write(Documents() / "tone.xml", "old");
    Write(Documents() / "Inbox/left.xml", "x");

    // An address that is not a file is refused at once and asks nothing.
    EXPECT_FALSE(d.handleOpenURL("https://example.org/tone.xml"));
    EXPECT_TRUE(Alerts().empty());
    ASSERT_TRUE(d.handleOpenURL("file://" + source.string()));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Open \"tone.xml\" ?");
    EXPECT_EQ(Alerts()[0].buttons, (std::vector<std::string>{"Cancel", "Ok"}));
    // The question is shown within the call, but its answer is delivered later. The copy and the
    // second alert need the loop to run.
    ASSERT_TRUE(loop.RunUntil([&] { return Alerts().size() == 2; }, 2s));
    EXPECT_EQ(Alerts()[1].message, "Import successful.");
    EXPECT_EQ(Read(Documents() / "tone.xml"), "new");
    EXPECT_EQ(Read(source), "new");
    EXPECT_FALSE(fs::exists(Documents() / "Inbox"));
    // No temporary file with ".import" in its name may stay beside the imported one.
    for (const auto& entry : fs::directory_iterator(Documents()))
        EXPECT_EQ(entry.path().filename().string().find(".import"), std::string::npos) << entry.path();
}

TEST_F(KelvoAppDelegateTest, AFailedImportKeepsTheOldFileAndSaysWhy)
{
    auto& d = Launch();
    Write(Documents() / "tone.xml", "old");
    Write(Documents() / "Inbox/left.xml", "x");
    // Calling doOpenFile directly skips the question, so the only alert is the failure. The source
    // does not exist, yet the Inbox is still cleared.
    d.doOpenFile(Path("missing/tone.xml"));
    ASSERT_EQ(Alerts().size(), 1u);
    // rfind from position 0 matches only at the start, which leaves the reason after the fixed
    // sentence free to vary.
    EXPECT_EQ(Alerts()[0].message.rfind("An error occurred while importing your file. ", 0), 0u) << Alerts()[0].message;
    EXPECT_EQ(Alerts()[0].buttons, std::vector<std::string>{"Done"});
    EXPECT_EQ(Read(Documents() / "tone.xml"), "old");
    EXPECT_FALSE(fs::exists(Documents() / "Inbox"));
}

TEST_F(KelvoAppDelegateTest, CancellingTheOpenQuestionLeavesEverythingAsItWas)
{
    DeferredAlerts().setAnswerPolicy([](const Platform::Alert&) -> std::optional<int> { return 0; });
    auto& d = Launch();
    Write(Documents() / "Inbox/tone.xml", "in");
    ASSERT_TRUE(d.handleOpenURL("file://" + (Documents() / "Inbox/tone.xml").string()));
    // The answer needs time to arrive, otherwise the checks would pass merely because nothing had
    // happened yet. Still having one alert shows that no import followed.
    loop.RunFor(300ms);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(fs::exists(Documents() / "Inbox/tone.xml"));
    EXPECT_FALSE(fs::exists(Documents() / "tone.xml"));
}

TEST_F(KelvoAppDelegateTest, AFreezeRunCoversTheMainScreenUntilItEnds)
{
    auto& d = Launch();
    auto* studio = engine->multiTrax();
    ASSERT_NE(studio, nullptr);
    ASSERT_EQ(studio->GetBounceInterface(), d.viewController());
    // Nothing to freeze without a project: covered and uncovered at once.
    studio->FreezeEditedTracks();
    EXPECT_FALSE(d.viewController()->isDisabledForBounce());
    // The second search starts where the first text was found, so the log must show the covering
    // before the uncovering.
    const auto text = log.str();
    const auto covered = text.find("delegate: Optimizing...");
    ASSERT_NE(covered, std::string::npos);
    EXPECT_NE(text.find("delegate: optimized, interface enabled", covered), std::string::npos);
}

TEST_F(KelvoAppDelegateTest, AFreezeRunCoversTheInterfacesMainScreenAsWellUntilItEnds)
{
    auto& d = Launch({}, true);
    auto* studio = engine->multiTrax();
    ASSERT_NE(studio, nullptr);
    const auto& main = d.mainViewController();
    ASSERT_EQ(studio->GetBounceInterface(), main.get());
    // Without a project the run ends within the call, so the screen is already uncovered when it
    // is checked.
    studio->FreezeEditedTracks();
    // The recorder's refresh runs again once uncovered; touches are back.
    EXPECT_TRUE(main->recorder->timersActive());
    EXPECT_TRUE(main->view()->isUserInteractionEnabled());
    // The engine and its studio survive the delegate, so the studio can be asked whether it still
    // points to the screen.
    appDelegate.reset();
    EXPECT_EQ(studio->GetBounceInterface(), nullptr) << "a screen that has gone covers nothing";
}
