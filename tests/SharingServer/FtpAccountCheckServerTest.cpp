// The FTP account page's check against the test server: the messages for missing fields,
// the Wi-Fi check, the warning before plain FTP, and an account stored only after a
// successful listing.

#include "Application/Sources/Sharing/FtpAccountCheck.h"

#include "Platform/Credentials/FileCredentialStore.h"
#include "Support/Net/FtpFixture.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestSupport::FtpFixture;
using namespace std::chrono_literals;

// Both answers follow one flag, read anew at every call, so a test can switch the network off and
// on between two checks.
class FixedReachability final : public NetworkReachability {
public:
    bool internetReachable() const override { return wifi; }
    bool localNetworkReachable() const override { return wifi; }
    bool wifi = true;
};

class FtpAccountCheckServerTest : public ::testing::Test {
protected:
    // The policy reads useUnencrypted_ when the warning appears, not when it is installed, so a
    // test may change the answer between two checks. Alerts with another title get no answer
    // chosen here.
    FtpAccountCheckServerTest()
    {
        // The warning's answer is the test's: "Cancel" (0) or "Use Unencrypted" (1).
        alerts_.setAnswerPolicy([this](const Platform::Alert& alert) -> std::optional<int> {
            if (alert.title == "Unencrypted FTP")
                return useUnencrypted_ ? 1 : 0;
            return std::nullopt;
        });
    }

    // The last value stays false, so a true found later under "ftpPlainAllowed" cannot have been
    // typed in; it must come from the answer to the warning.
    FtpAccountSettings typed(const FtpFixture& server, std::string password = FtpFixture::kPassword) const
    {
        return {"127.0.0.1:" + std::to_string(server.port()), FtpFixture::kUser, std::move(password), "/", false};
    }
    // Runs the check until it ends, answering the warning after its 0.1 s.
    void check(const FtpAccountSettings& account)
    {
        // The check is started before the wait, since an idle check would end the wait at once.
        // Each look at the condition moves the virtual clock on by 0.05 s, so two looks cover the
        // warning's 0.1 s without real waiting.
        check_.validate(account);
        ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] {
            clock_.advance(0.05);
            return !check_.busy();
        }));
    }
    // Joins title and message in the order shown, for instance "FTP Login Failed / Incorrect
    // username, password, or server URL."; an alert without a title gives its message alone.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& alert : sink_.Shown())
            texts.push_back(alert.title.empty() ? alert.message : alert.title + " / " + alert.message);
        return texts;
    }
    // Either half counts as stored, so a server name saved without its password, or the reverse,
    // is noticed too.
    bool stored() const { return defaults_->KeyExists("ftpServer") || secrets_.get("ftpPassword").has_value(); }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    // Mutable so that stored(), which is const, can ask it for the password.
    mutable Platform::FileCredentialStore secrets_{folder_ / "credentials.json"};
    SharingAccounts accounts_{*defaults_, secrets_};
    FixedReachability network_;
    Platform::HeadlessAlertSink sink_;
    ReachabilityAlerts reachability_{network_, sink_};
    UXDeferredAlert alerts_{sink_};
    bool useUnencrypted_ = true;
    std::vector<bool> busy_;
    // Has to stand above check_, which is built from it. The extra authority lets the TLS server's
    // certificate be verified.
    Platform::NetSettings net_ = [] {
        Platform::NetSettings settings;
        settings.extraCaFile = TestSupport::TestCertificates::Get().authority.string();
        return settings;
    }();
    // Declared last, so it is built once its partners exist and destroyed before them; its
    // callback writes to busy_, which must still be alive then.
    FtpAccountCheck check_{accounts_, reachability_, alerts_, net_, [this](bool busy) { busy_.push_back(busy); }};
};

TEST_F(FtpAccountCheckServerTest, NothingIsCheckedWithoutWiFiOrWithAnEmptyField)
{
    // The account is complete here, so the missing Wi-Fi is the one thing that can stop the check.
    network_.wifi = false;
    check_.validate({"h", "u", "p", "/"});
    EXPECT_EQ(messages(),
              std::vector<std::string>{"You are not connected to a Wi-Fi network. Please connect and retry."});
    network_.wifi = true;

    // Each row fills one field more than the row before, so the messages also fix the order of the
    // tests: server, user name, password, path. The first row has four gaps and still gives one
    // message.
    const FtpAccountSettings emptyFields[] = {
        {"", "", "", "", false}, {"h", "", "", "", false}, {"h", "u", "", "", false}, {"h", "u", "p", "", false}};
    for (const auto& fields : emptyFields)
        check_.validate(fields);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"You are not connected to a Wi-Fi network. Please connect and retry.",
                                        "Please enter your server URL.", "Please enter your FTP username.",
                                        "Please enter your FTP password.", "Please enter the desired FTP path."}));
    // An address with an unsupported scheme is turned down inside validate(): no turn of the main
    // loop follows, and busy_ is still empty.
    check_.validate({"gopher://h", "u", "p", "/"});
    EXPECT_EQ(messages().back(), "FTP Login Failed / The server URL you provided is invalid.");
    EXPECT_TRUE(busy_.empty());
    EXPECT_FALSE(stored());
}

TEST_F(FtpAccountCheckServerTest, OnlyTheRightAccountIsStored)
{
    FtpFixture server(FtpFixture::Mode::Tls);
    ASSERT_TRUE(server.running());

    check(typed(server, "wrong"));
    EXPECT_EQ(messages(), std::vector<std::string>{"FTP Login Failed / Incorrect username, password, or server URL."});
    EXPECT_FALSE(stored());

    // Cleared so that the list below holds the second check's alerts alone; the same check object
    // is used again after its failure.
    sink_.Clear();
    check(typed(server));
    EXPECT_EQ(messages(), std::vector<std::string>{"FTP Login Validated"}); // a TLS server asks nothing
    // The address is stored as typed, with its port, since the test server does not listen on a
    // fixed one.
    EXPECT_EQ(defaults_->StringForKey("ftpServer"), typed(server).server);
    EXPECT_EQ(defaults_->StringForKey("ftpUsername"), FtpFixture::kUser);
    EXPECT_EQ(defaults_->StringForKey("ftpPath"), "/");
    EXPECT_FALSE(defaults_->BoolForKey("ftpPlainAllowed"));
    // The password belongs in the credential store; a copy among the plain defaults would be a
    // leak.
    EXPECT_FALSE(defaults_->KeyExists("ftpPassword"));
    EXPECT_EQ(secrets_.get("ftpPassword"), FtpFixture::kPassword);
    // One true and false pair per check: the refused login has to release the page just as the
    // successful one does.
    EXPECT_EQ(busy_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FtpAccountCheckServerTest, ACancelledCheckShowsAndStoresNothing)
{
    FtpFixture server(FtpFixture::Mode::Tls);
    ASSERT_TRUE(server.running());
    check_.validate(typed(server));
    // Cancelled before the main loop has turned, so the result of the listing cannot have been
    // delivered yet.
    check_.cancel();
    TestSupport::PumpFor(clock_, 1500ms);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(stored());
    // The cancel itself reports the end. A second false within the 1.5 s would mean that the
    // abandoned check still reached the page.
    EXPECT_EQ(busy_, (std::vector<bool>{true, false}));
}

TEST_F(FtpAccountCheckServerTest, APlainServerIsQuestionedBeforeAnyPasswordIsSent)
{
    // Without a mode the fixture offers no TLS, which is what brings up the warning.
    FtpFixture server;
    ASSERT_TRUE(server.running());

    useUnencrypted_ = false;
    check(typed(server));
    EXPECT_EQ(messages(), std::vector<std::string>{"Unencrypted FTP / This server offers no encryption: your password "
                                                   "and your mixes would travel in the clear. Use it anyway?"});
    // The order matters as well as the wording: the answer policy picks a button by its index, 0
    // or 1.
    EXPECT_EQ(sink_.Shown()[0].buttons, (std::vector<std::string>{"Cancel", "Use Unencrypted"}));
    const auto commands = server.commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "PASS"), 0);
    EXPECT_FALSE(stored());

    sink_.Clear();
    useUnencrypted_ = true;
    check(typed(server));
    // The warning comes first in the list, so the result of the check is the last entry.
    EXPECT_EQ(messages().back(), "FTP Login Validated");
    EXPECT_TRUE(defaults_->BoolForKey("ftpPlainAllowed"));
    EXPECT_EQ(secrets_.get("ftpPassword"), FtpFixture::kPassword);
}

} // namespace
