// The upload-service manager against a loopback mock of the service: the password grant,
// "/me", the track upload with its progress, and every way an answer can go wrong.

#include "Application/Sources/Sharing/SoundCloudUploadManager.h"

#include "SoundCloudMock.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using namespace TestSupport;

// Keeps what was reported in lists and a counter, not just the last value, so a report sent twice
// or out of order is noticed as well.
struct Recorder final : SoundCloudUploadDelegate {
    void didAuthenticate(bool yes) override { authenticated.push_back(yes); }
    void currentUserIs(const std::string& name) override { users.push_back(name); }
    void progress(float fraction) override { fractions.push_back(fraction); }
    void uploadFinished() override { ++finished; }
    void scFailedWithError(const SharingError& error) override { failures.push_back(error); }
    std::vector<bool> authenticated;
    std::vector<std::string> users;
    std::vector<float> fractions;
    int finished = 0;
    std::vector<SharingError> failures;
};

class SoundCloudUploadManagerServerTest : public ::testing::Test {
protected:
    // Members exist before this body runs, so both the manager and the recorder are ready to be
    // joined.
    SoundCloudUploadManagerServerTest() { manager_->setDelegate(&recorder_); }

    // Waits for the user's name, not just for the token, so the request to "/me" has been answered
    // when a successful login returns. A failure ends the wait as well; the caller has to look
    // which it was.
    void login(const std::string& password = "right")
    {
        manager_->loginWithUsername("player", password);
        ASSERT_TRUE(
            TestSupport::PumpUntil(clock_, [&] { return !recorder_.failures.empty() || !recorder_.users.empty(); }));
    }
    // Writes the same file name at each call, replacing the earlier content. The low eight bits of
    // the shifted product make the byte: i = 1 gives 2654435761 >> 11 = 1296111, stored as 239.
    std::filesystem::path mix(std::size_t size)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 11);
        const auto path = folder_ / "Song mix.m4a";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Ends on success or failure alike. Counts left over from an earlier upload would end the wait
    // at once, so tests that upload in a loop reset them first.
    bool uploadEnded()
    {
        return TestSupport::PumpUntil(clock_, [&] { return recorder_.finished > 0 || !recorder_.failures.empty(); });
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    TestSupport::SoundCloudMock mock_;
    std::vector<std::string> log_;
    Recorder recorder_;
    // Declared last and so destroyed first: its log callback and its delegate refer to log_ and
    // recorder_, which outlive it.
    std::unique_ptr<SoundCloudUploadManager> manager_ = std::make_unique<SoundCloudUploadManager>(
        mock_.service(), mock_.Loopback(), [this](const std::string& line) { log_.push_back(line); });
};

TEST_F(SoundCloudUploadManagerServerTest, TheLoginIsThePasswordGrantThenMe)
{
    ASSERT_TRUE(mock_.started);
    login();
    ASSERT_TRUE(recorder_.failures.empty()) << recorder_.failures[0].description;
    // Compared as a whole, so a field too many fails as well as a missing or different one.
    const httplib::Params expected = {{"client_id", kClientId},
                                      {"client_secret", kClientSecret},
                                      {"grant_type", "password"},
                                      {"password", "right"},
                                      {"username", "player"}};
    EXPECT_EQ(mock_.tokenFields, expected);
    EXPECT_EQ(mock_.meAuthorization, std::string("OAuth ") + kToken);
    EXPECT_EQ(recorder_.authenticated, std::vector<bool>{true});
    EXPECT_EQ(recorder_.users, std::vector<std::string>{"Player"});
    EXPECT_EQ(manager_->username(), "Player");
    EXPECT_TRUE(manager_->isAuthenticated());
    // Password, client secret and token must not reach the log. The search is for plain
    // substrings, so a harmless log text containing "right" would fail here too.
    for (const auto& line : log_) {
        EXPECT_EQ(line.find("right"), std::string::npos) << line;
        EXPECT_EQ(line.find(kClientSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    }

    manager_->logout();
    EXPECT_FALSE(manager_->isAuthenticated());
    // No turn of the main loop lies in between: logout() reports the false before it returns.
    EXPECT_EQ(recorder_.authenticated, (std::vector<bool>{true, false}));
}

TEST_F(SoundCloudUploadManagerServerTest, AProfileThatIsNotAnObjectWithANameChangesNothing)
{
    ASSERT_TRUE(mock_.started);
    // What "/me" answers, the names the delegate should then be told, and whether a failure should
    // be reported.
    struct Case {
        std::string body;
        std::vector<std::string> users;
        bool failed;
    };
    // Three outcomes are told apart. A body that is no JSON object gives neither a name nor a
    // failure; an object whose name is not a string falls back to the typed "player"; the last
    // body, 10,485,775 bytes long, is reported as a failure.
    const Case cases[] = {
        {"[1,2,3]", {}, false},
        {"not json at all", {}, false},
        {R"({"username":42})", {"player"}, false},
        {R"({"username":null,"id":"x"})", {"player"}, false},
        {R"({"username":")" + std::string(10 * 1024 * 1024, 'x') + R"("})", {}, true}, // past the cap
    };
    for (const auto& c : cases) {
        mock_.meBody = c.body;
        // Also drops the false that the previous round's logout() reported; left in place, it
        // would end the wait below at once.
        recorder_ = {};
        manager_->setDelegate(&recorder_);
        manager_->loginWithUsername("player", "right");
        // The login is reported before "/me" is dealt with, and some bodies lead to no further
        // call that could be waited for, hence the fixed 400 ms after it.
        ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return !recorder_.authenticated.empty(); }));
        TestSupport::PumpFor(clock_, 400ms);
        EXPECT_EQ(recorder_.users, c.users) << c.body.substr(0, 40);
        EXPECT_EQ(!recorder_.failures.empty(), c.failed) << c.body.substr(0, 40);
        // Holds in each round, even the failed one: a useless profile must not take away the name
        // used for the login.
        EXPECT_EQ(manager_->username(), "player");
        manager_->logout();
    }
}

TEST_F(SoundCloudUploadManagerServerTest, ARefusedLoginFailsAndLeavesTheManagerLoggedOut)
{
    ASSERT_TRUE(mock_.started);
    login("wrong");
    ASSERT_EQ(recorder_.failures.size(), 1u);
    // The code of the error is the HTTP status the mock gave.
    EXPECT_EQ(recorder_.failures[0].code, 401);
    // A refused login is told through the failure alone; didAuthenticate(false) must not come on
    // top of it.
    EXPECT_TRUE(recorder_.authenticated.empty());
    EXPECT_FALSE(manager_->isAuthenticated());
}

TEST_F(SoundCloudUploadManagerServerTest, AnUploadPostsTheTrackAndReportsItsShareSent)
{
    ASSERT_TRUE(mock_.started);
    login();
    // 716,803 bytes, an odd size, so the data does not end on an even buffer boundary.
    const auto file = mix(700 * 1024 + 3);
    // Both uploads use the one login above, so the token has to survive the first of them.
    for (const bool isPublic : {true, false}) {
        recorder_.fractions.clear();
        recorder_.finished = 0;
        manager_->startUploadingFile(file, file.filename().string(), isPublic);
        ASSERT_TRUE(uploadEnded());
        ASSERT_TRUE(recorder_.failures.empty()) << recorder_.failures[0].description;
        EXPECT_EQ(recorder_.finished, 1);
        // Taken after the upload has ended and released at the end of the round. Held during the
        // wait, it would block the handler, which needs the same mutex to finish.
        std::lock_guard lock(mock_.mutex);
        EXPECT_EQ(mock_.title, "Song mix.m4a");
        EXPECT_EQ(mock_.sharing, isPublic ? "public" : "private");
        EXPECT_EQ(mock_.assetName, "Song mix.m4a");
        // The unnamed stream lives until the whole comparison is done, so its buffer stays valid
        // while it is read. EXPECT_TRUE avoids printing the data; the size is shown instead.
        EXPECT_TRUE(mock_.asset ==
                    std::string(std::istreambuf_iterator<char>(std::ifstream(file, std::ios::binary).rdbuf()), {}))
            << mock_.asset.size() << " bytes arrived";
        EXPECT_EQ(mock_.tracksAuthorization, std::string("OAuth ") + kToken);
        ASSERT_FALSE(recorder_.fractions.empty());
        EXPECT_TRUE(std::is_sorted(recorder_.fractions.begin(), recorder_.fractions.end()));
        // The last report may fall a little short of 1 but must not pass it: values from 0.99 to 1
        // are accepted.
        EXPECT_LE(recorder_.fractions.back(), 1.0f);
        EXPECT_GE(recorder_.fractions.back(), 0.99f);
    }
}

TEST_F(SoundCloudUploadManagerServerTest, OnlyACreatedTrackCountsAsFinished)
{
    ASSERT_TRUE(mock_.started);
    login();
    const auto file = mix(2048);
    struct Case {
        int status;
        std::string body;
    };
    // Status and body are varied separately: an id does not redeem a 500, and a 200 with a web
    // page is no created track. The 201 rows lack an object with an id, one having just a title
    // and the other wrapping the object in a list.
    const Case cases[] = {
        {500, R"({"id":1})"}, {200, "<html>ok</html>"}, {401, "{}"}, {201, R"({"title":"x"})"}, {201, R"([{"id":1}])"}};
    for (const auto& c : cases) {
        mock_.tracksStatus = c.status;
        mock_.tracksBody = c.body;
        // Cleared in each round so that the wait sees this upload's failure. The finished count is
        // left alone, because it has to stay 0 through the whole test.
        recorder_.failures.clear();
        log_.clear();
        manager_->startUploadingFile(file, "t", true);
        ASSERT_TRUE(uploadEnded());
        EXPECT_EQ(recorder_.finished, 0) << c.status << " " << c.body;
        EXPECT_EQ(recorder_.failures.size(), 1u) << c.status << " " << c.body;
        // The log line is expected for the 401 row and must be absent in the others.
        const bool logged401 = std::find(log_.begin(), log_.end(), "401 - not authenticated") != log_.end();
        EXPECT_EQ(logged401, c.status == 401);
    }
}

TEST_F(SoundCloudUploadManagerServerTest, ASecondUploadCancelsTheFirst)
{
    ASSERT_TRUE(mock_.started);
    login();
    // 24 MiB, together with the pause the mock makes at each piece, keep the first upload busy
    // long enough to be overtaken.
    const auto file = mix(24 * 1024 * 1024);
    mock_.slowTracks = true;
    manager_->startUploadingFile(file, "first", true);
    // Progress shows that the first upload is really under way; cancelling one that had not begun
    // would test something else.
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return !recorder_.fractions.empty(); }));
    // Switched off before the second upload starts, so that one runs at full speed.
    mock_.slowTracks = false;
    manager_->startUploadingFile(file, "second", true);
    ASSERT_TRUE(uploadEnded());
    // Exactly one report: the cancelled upload must not count as finished, and uploadEnded() would
    // also have stopped at a failure.
    EXPECT_EQ(recorder_.finished, 1);
    // The mock notices the broken connection in its own time, possibly after the second upload is
    // done, so this has a wait of its own with a longer limit.
    EXPECT_TRUE(TestSupport::PumpUntil(
        clock_, [&] { return mock_.tracksClosedEarly.load() == 1; }, 15s));
    std::lock_guard lock(mock_.mutex);
    // A broken upload leaves the title untouched in the mock, so this is the one that arrived
    // whole.
    EXPECT_EQ(mock_.title, "second");
}

TEST_F(SoundCloudUploadManagerServerTest, UploadsThatCannotStartFailAtOnceAndSendNothing)
{
    ASSERT_TRUE(mock_.started);
    const auto file = mix(16);
    // Nobody has logged in yet. The failure is counted without a turn of the main loop, so it has
    // to be reported from within the call.
    manager_->startUploadingFile(file, "t", true);
    ASSERT_EQ(recorder_.failures.size(), 1u);

    login();
    manager_->startUploadingFile(folder_ / "missing.m4a", "t", true);
    manager_->startUploadingFile(folder_.Path(), "t", true);
    EXPECT_EQ(recorder_.failures.size(), 3u);

    SoundCloudService unset = mock_.service();
    // The addresses stay valid; the missing secret alone has to make the service count as not set
    // up.
    unset.clientSecret.clear();
    SoundCloudUploadManager unconfigured(unset, mock_.Loopback(), [](const std::string&) {});
    // A recorder of its own keeps this manager's failure apart from those counted above.
    Recorder told;
    unconfigured.setDelegate(&told);
    unconfigured.loginWithUsername("player", "right");
    ASSERT_EQ(told.failures.size(), 1u);
    EXPECT_EQ(told.failures[0].description, "This service is not set up in this build.");
    // Leaves time for a stray upload to reach the mock, which counts it on arrival, before none is
    // expected.
    TestSupport::PumpFor(clock_, 200ms);
    EXPECT_EQ(mock_.tracksArrived.load(), 0);
}

} // namespace
