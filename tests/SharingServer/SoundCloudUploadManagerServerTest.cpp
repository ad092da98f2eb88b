// The upload-service manager against a loopback mock of the service: the password grant,
// "/me", the track upload with its progress, and every way an answer can go wrong.

#include "Application/Sources/Sharing/SoundCloudUploadManager.h"

#include "Support/Net/LoopbackHttpServer.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackHttpServer;

constexpr const char* kClientId = "0123456789abcdef0123456789abcdef";
constexpr const char* kClientSecret = "fedcba9876543210fedcba9876543210";
constexpr const char* kToken = "tok-7f3a";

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

// What the mock service answers and what it saw.
struct Mock {
    std::mutex mutex;
    httplib::Params tokenFields;
    std::string meAuthorization, meBody = R"({"username":"Player","id":5})";
    int tracksStatus = 201;
    std::string tracksBody = R"({"id":123,"title":"x"})";
    std::string title, sharing, asset, assetName, tracksAuthorization;
    std::atomic<int> tracksArrived{0}, tracksClosedEarly{0};
    std::atomic<bool> slowTracks{false};
};

class SoundCloudUploadManagerServerTest : public ::testing::Test {
protected:
    SoundCloudUploadManagerServerTest()
    {
        auto& routes = server_.routes();
        routes.Post("/oauth2/token", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mock_.mutex);
            mock_.tokenFields = request.params;
            if (request.get_param_value("password") == "right")
                response.set_content(std::string(R"({"access_token":")") + kToken + R"(","scope":"*"})",
                                     "application/json");
            else
                response.status = 401;
        });
        routes.Get("/me", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mock_.mutex);
            mock_.meAuthorization = request.get_header_value("Authorization");
            response.set_content(mock_.meBody, "application/json");
        });
        routes.Post("/tracks", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
            ++mock_.tracksArrived;
            std::map<std::string, std::string> values;
            std::string current;
            const bool whole = reader(
                [&](const httplib::MultipartFormData& part) {
                    current = part.name;
                    if (part.name == "track[asset_data]") {
                        std::lock_guard lock(mock_.mutex);
                        mock_.assetName = part.filename;
                    }
                    return true;
                },
                [&](const char* data, size_t size) {
                    if (mock_.slowTracks)
                        std::this_thread::sleep_for(300us);
                    values[current].append(data, size);
                    return true;
                });
            if (!whole) {
                ++mock_.tracksClosedEarly;
                return;
            }
            std::lock_guard lock(mock_.mutex);
            mock_.title = values["track[title]"];
            mock_.sharing = values["track[sharing]"];
            mock_.asset = values["track[asset_data]"];
            mock_.tracksAuthorization = request.get_header_value("Authorization");
            response.status = mock_.tracksStatus;
            response.set_content(mock_.tracksBody, "application/json");
        });
        started_ = server_.start();
        manager_ = std::make_unique<SoundCloudUploadManager>(service(), Loopback(),
                                                             [this](const std::string& line) { log_.push_back(line); });
        manager_->setDelegate(&recorder_);
    }

    SoundCloudService service() const
    {
        return {kClientId, kClientSecret, "", server_.url(""), server_.url("/oauth2/token")};
    }
    static Platform::NetSettings Loopback()
    {
        Platform::NetSettings settings;
        settings.httpPlainHosts = {"127.0.0.1"};
        return settings;
    }
    void login(const std::string& password = "right")
    {
        manager_->loginWithUsername("player", password);
        ASSERT_TRUE(
            TestSupport::PumpUntil(clock_, [&] { return !recorder_.failures.empty() || !recorder_.users.empty(); }));
    }
    std::filesystem::path mix(std::size_t size)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 11);
        const auto path = folder_ / "Song mix.m4a";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    bool uploadEnded()
    {
        return TestSupport::PumpUntil(clock_, [&] { return recorder_.finished > 0 || !recorder_.failures.empty(); });
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    LoopbackHttpServer server_;
    bool started_ = false;
    Mock mock_;
    std::vector<std::string> log_;
    Recorder recorder_;
    std::unique_ptr<SoundCloudUploadManager> manager_;
};

TEST_F(SoundCloudUploadManagerServerTest, TheLoginIsThePasswordGrantThenMe)
{
    ASSERT_TRUE(started_);
    login();
    ASSERT_TRUE(recorder_.failures.empty()) << recorder_.failures[0].description;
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
    for (const auto& line : log_) {
        EXPECT_EQ(line.find("right"), std::string::npos) << line;
        EXPECT_EQ(line.find(kClientSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    }

    manager_->logout();
    EXPECT_FALSE(manager_->isAuthenticated());
    EXPECT_EQ(recorder_.authenticated, (std::vector<bool>{true, false}));
}

TEST_F(SoundCloudUploadManagerServerTest, AProfileThatIsNotAnObjectWithANameChangesNothing)
{
    ASSERT_TRUE(started_);
    struct Case {
        std::string body;
        std::vector<std::string> users;
        bool failed;
    };
    const Case cases[] = {
        {"[1,2,3]", {}, false},
        {"not json at all", {}, false},
        {R"({"username":42})", {"player"}, false},
        {R"({"username":null,"id":"x"})", {"player"}, false},
        {R"({"username":")" + std::string(10 * 1024 * 1024, 'x') + R"("})", {}, true}, // past the cap
    };
    for (const auto& c : cases) {
        mock_.meBody = c.body;
        recorder_ = {};
        manager_->setDelegate(&recorder_);
        manager_->loginWithUsername("player", "right");
        ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return !recorder_.authenticated.empty(); }));
        TestSupport::PumpFor(clock_, 400ms);
        EXPECT_EQ(recorder_.users, c.users) << c.body.substr(0, 40);
        EXPECT_EQ(!recorder_.failures.empty(), c.failed) << c.body.substr(0, 40);
        EXPECT_EQ(manager_->username(), "player");
        manager_->logout();
    }
}

TEST_F(SoundCloudUploadManagerServerTest, ARefusedLoginFailsAndLeavesTheManagerLoggedOut)
{
    ASSERT_TRUE(started_);
    login("wrong");
    ASSERT_EQ(recorder_.failures.size(), 1u);
    EXPECT_EQ(recorder_.failures[0].code, 401);
    EXPECT_TRUE(recorder_.authenticated.empty());
    EXPECT_FALSE(manager_->isAuthenticated());
}

TEST_F(SoundCloudUploadManagerServerTest, AnUploadPostsTheTrackAndReportsItsShareSent)
{
    ASSERT_TRUE(started_);
    login();
    const auto file = mix(700 * 1024 + 3);
    for (const bool isPublic : {true, false}) {
        recorder_.fractions.clear();
        recorder_.finished = 0;
        manager_->startUploadingFile(file, file.filename().string(), isPublic);
        ASSERT_TRUE(uploadEnded());
        ASSERT_TRUE(recorder_.failures.empty()) << recorder_.failures[0].description;
        EXPECT_EQ(recorder_.finished, 1);
        std::lock_guard lock(mock_.mutex);
        EXPECT_EQ(mock_.title, "Song mix.m4a");
        EXPECT_EQ(mock_.sharing, isPublic ? "public" : "private");
        EXPECT_EQ(mock_.assetName, "Song mix.m4a");
        EXPECT_TRUE(mock_.asset ==
                    std::string(std::istreambuf_iterator<char>(std::ifstream(file, std::ios::binary).rdbuf()), {}))
            << mock_.asset.size() << " bytes arrived";
        EXPECT_EQ(mock_.tracksAuthorization, std::string("OAuth ") + kToken);
        ASSERT_FALSE(recorder_.fractions.empty());
        EXPECT_TRUE(std::is_sorted(recorder_.fractions.begin(), recorder_.fractions.end()));
        EXPECT_LE(recorder_.fractions.back(), 1.0f);
        EXPECT_GE(recorder_.fractions.back(), 0.99f);
    }
}

TEST_F(SoundCloudUploadManagerServerTest, OnlyACreatedTrackCountsAsFinished)
{
    ASSERT_TRUE(started_);
    login();
    const auto file = mix(2048);
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {
        {500, R"({"id":1})"}, {200, "<html>ok</html>"}, {401, "{}"}, {201, R"({"title":"x"})"}, {201, R"([{"id":1}])"}};
    for (const auto& c : cases) {
        mock_.tracksStatus = c.status;
        mock_.tracksBody = c.body;
        recorder_.failures.clear();
        log_.clear();
        manager_->startUploadingFile(file, "t", true);
        ASSERT_TRUE(uploadEnded());
        EXPECT_EQ(recorder_.finished, 0) << c.status << " " << c.body;
        EXPECT_EQ(recorder_.failures.size(), 1u) << c.status << " " << c.body;
        const bool logged401 = std::find(log_.begin(), log_.end(), "401 - not authenticated") != log_.end();
        EXPECT_EQ(logged401, c.status == 401);
    }
}

TEST_F(SoundCloudUploadManagerServerTest, ASecondUploadCancelsTheFirst)
{
    ASSERT_TRUE(started_);
    login();
    const auto file = mix(24 * 1024 * 1024);
    mock_.slowTracks = true;
    manager_->startUploadingFile(file, "first", true);
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return !recorder_.fractions.empty(); }));
    mock_.slowTracks = false;
    manager_->startUploadingFile(file, "second", true);
    ASSERT_TRUE(uploadEnded());
    EXPECT_EQ(recorder_.finished, 1);
    EXPECT_TRUE(TestSupport::PumpUntil(
        clock_, [&] { return mock_.tracksClosedEarly.load() == 1; }, 15s));
    std::lock_guard lock(mock_.mutex);
    EXPECT_EQ(mock_.title, "second");
}

TEST_F(SoundCloudUploadManagerServerTest, UploadsThatCannotStartFailAtOnceAndSendNothing)
{
    ASSERT_TRUE(started_);
    const auto file = mix(16);
    manager_->startUploadingFile(file, "t", true);
    ASSERT_EQ(recorder_.failures.size(), 1u);

    login();
    manager_->startUploadingFile(folder_ / "missing.m4a", "t", true);
    manager_->startUploadingFile(folder_.Path(), "t", true);
    EXPECT_EQ(recorder_.failures.size(), 3u);

    SoundCloudService unset = service();
    unset.clientSecret.clear();
    SoundCloudUploadManager unconfigured(unset, Loopback(), [](const std::string&) {});
    Recorder told;
    unconfigured.setDelegate(&told);
    unconfigured.loginWithUsername("player", "right");
    ASSERT_EQ(told.failures.size(), 1u);
    EXPECT_EQ(told.failures[0].description, "This service is not set up in this build.");
    TestSupport::PumpFor(clock_, 200ms);
    EXPECT_EQ(mock_.tracksArrived.load(), 0);
}

} // namespace
