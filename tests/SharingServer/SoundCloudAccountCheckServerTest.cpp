// The upload service's account page check against the mock service: the messages for
// empty fields, a login that stores the account, a refusal that stores nothing, and the
// manager logged out with no delegate after every check.

#include "Application/Sources/Sharing/SoundCloudAccountCheck.h"

#include "Platform/Credentials/FileCredentialStore.h"
#include "SoundCloudMock.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One flag answers for both networks; a test clears it to take the Wi-Fi away between two checks.
class WiFi final : public NetworkReachability {
public:
    bool internetReachable() const override { return up; }
    bool localNetworkReachable() const override { return up; }
    bool up = true;
};

class SoundCloudAccountCheckServerTest : public ::testing::Test {
protected:
    // Returns the alerts of this one check, since the sink is cleared first. A check turned down
    // at once is not busy, so the wait ends immediately. EXPECT is used for the wait because
    // ASSERT cannot stand in a function that returns a value.
    std::vector<std::string> check(const SoundCloudAccountSettings& typed)
    {
        sink_.Clear();
        check_.validate(typed);
        EXPECT_TRUE(TestSupport::PumpUntil(clock_, [&] { return !check_.busy(); }));
        std::vector<std::string> texts;
        for (const auto& alert : sink_.Shown())
            texts.push_back(alert.title.empty() ? alert.message : alert.title + " / " + alert.message);
        return texts;
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    // Has to come before manager_, which is built with the addresses of this running server.
    TestSupport::SoundCloudMock mock_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    Platform::FileCredentialStore secrets_{folder_ / "credentials.json"};
    SharingAccounts accounts_{*defaults_, secrets_};
    SoundCloudUploadManager manager_{mock_.service(), mock_.Loopback(), [](const std::string&) {}};
    WiFi wifi_;
    Platform::HeadlessAlertSink sink_;
    ReachabilityAlerts reachability_{wifi_, sink_};
    UXDeferredAlert alerts_{sink_};
    // Comes last because it is built from the accounts, the manager and both alert helpers above.
    SoundCloudAccountCheck check_{accounts_, manager_, reachability_, alerts_, {}};
};

TEST_F(SoundCloudAccountCheckServerTest, EmptyFieldsAndNoWiFiCheckNothing)
{
    // Without a running mock, the empty tokenFields at the end would prove nothing.
    ASSERT_TRUE(mock_.started);
    EXPECT_EQ(check({"", "x"}),
              std::vector<std::string>{"Please enter your SoundCloud username before validating settings."});
    EXPECT_EQ(check({"player", ""}),
              std::vector<std::string>{"Please enter your SoundCloud password before validating settings."});
    wifi_.up = false;
    // Name and password are the ones the mock accepts, so the missing Wi-Fi alone can stop this
    // check.
    EXPECT_EQ(check({"player", "right"}),
              std::vector<std::string>{"You are not connected to a Wi-Fi network. Please connect and retry."});
    // The token endpoint notes the fields of whatever login reaches it, so an empty record means
    // that none was sent.
    EXPECT_TRUE(mock_.tokenFields.empty());
    EXPECT_FALSE(defaults_->KeyExists("scUsername"));
}

TEST_F(SoundCloudAccountCheckServerTest, OnlyASuccessfulLoginStoresTheAccount)
{
    ASSERT_TRUE(mock_.started);
    // The mock answers 401 to a password other than "right", and the page has to turn that into a
    // message about the login.
    EXPECT_EQ(check({"player", "wrong"}),
              std::vector<std::string>{"SoundCloud Login Failed / Please check username and password."});
    EXPECT_FALSE(defaults_->KeyExists("scUsername"));
    EXPECT_FALSE(secrets_.get("scPassword").has_value());

    EXPECT_EQ(check({"player", "right"}), std::vector<std::string>{"SoundCloud Login Successful"});
    // The name goes to the defaults and the password to the credential store; the defaults must
    // not hold a copy of it.
    EXPECT_EQ(defaults_->StringForKey("scUsername"), "player");
    EXPECT_EQ(secrets_.get("scPassword"), "right");
    EXPECT_FALSE(defaults_->KeyExists("scPassword"));
    EXPECT_FALSE(manager_.isAuthenticated());
}

TEST_F(SoundCloudAccountCheckServerTest, ABuildWithoutTheServiceAsksNothing)
{
    ASSERT_TRUE(mock_.started);
    SoundCloudService unset = mock_.service();
    // The rest of the service stays valid, so one missing part has to be enough for it to count as
    // not set up.
    unset.apiBase.clear();
    SoundCloudUploadManager unconfigured(unset, mock_.Loopback(), [](const std::string&) {});
    // Hides the fixture's helper of the same name, so the sink is not cleared here; it is still
    // empty because each test gets a fixture of its own.
    SoundCloudAccountCheck check(accounts_, unconfigured, reachability_, alerts_, {});
    check.validate({"player", "right"});
    // Gives a request that should not exist the time to reach the mock before its absence is
    // checked.
    TestSupport::PumpFor(clock_, 200ms);
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].message, "This service is not set up in this build.");
    EXPECT_TRUE(mock_.tokenFields.empty());
}

} // namespace
