// The sharing account pages on the headless host: their titles and fields, the return key
// walking the fields into the check against the test FTP server, the busy controls, and
// the orientations they turn to.

#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"
#include "Application/Sources/SharingScreens/SCSettingsViewController.h"

#include "Platform/Credentials/FileCredentialStore.h"
#include "Support/Net/FtpFixture.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::UI;
using TestSupport::FtpFixture;

// Reports both networks as reachable, so in these tests no check stops at a missing connection.
class Online final : public NetworkReachability {
public:
    bool internetReachable() const override { return true; }
    bool localNetworkReachable() const override { return true; }
};

// Members are built in the order they are declared and destroyed in reverse. The accounts refer to
// defaults_ and secrets_, and both alert helpers to sink_, so those have to stay above their
// users.
class SharingAccountPagesTest : public ::testing::Test {
protected:
    // The test server's certificate comes from a private authority; naming its file here lets the
    // TLS connection be verified instead of refused.
    Platform::NetSettings trusting() const
    {
        Platform::NetSettings settings;
        settings.extraCaFile = TestSupport::TestCertificates::Get().authority.string();
        return settings;
    }
    // Pages made here share the fixture's accounts and alert sink, so a test can see what a page
    // stored and showed without asking the page.
    std::shared_ptr<FTPSettingsViewController> ftpPage(bool tablet)
    {
        return std::make_shared<FTPSettingsViewController>(accounts_, reachability_, alerts_, trusting(), tablet);
    }

    TestSupport::UI::Host host_{"pad"};
    TestSupport::TempFolder folder_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    Platform::FileCredentialStore secrets_{folder_ / "credentials.json"};
    SharingAccounts accounts_{*defaults_, secrets_};
    Online network_;
    Platform::HeadlessAlertSink sink_;
    ReachabilityAlerts reachability_{network_, sink_};
    UXDeferredAlert alerts_{sink_};
};

TEST_F(SharingAccountPagesTest, ReturnWalksTheFtpFieldsAndTheLastOneChecksTheAccount)
{
    FtpFixture server(FtpFixture::Mode::Tls);
    ASSERT_TRUE(server.running());
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    // The account is stored first, with an outdated password, so the page has something to fill
    // its four fields with and the later check something to replace.
    ASSERT_TRUE(accounts_.storeFtp({address, FtpFixture::kUser, "old password", "/", false}));

    auto page = ftpPage(true);
    host_.setRoot(page);
    page->view();
    EXPECT_EQ(page->title(), "FTP");
    ASSERT_EQ(page->fields.size(), 4u);
    std::vector<std::string> shown;
    for (const auto& field : page->fields)
        shown.push_back(field->text());
    EXPECT_EQ(shown, (std::vector<std::string>{address, FtpFixture::kUser, "old password", "/"}));
    EXPECT_TRUE(page->fields[2]->isSecureTextEntry());
    EXPECT_TRUE(page->mpCancelButton->isHidden());

    // Typed into the field alone: the store still holds "old password", so the last expectation
    // can hold only if the check saved what was typed.
    page->fields[2]->setText(FtpFixture::kPassword);
    page->fields[0]->becomeFirstResponder();
    // Three presses move the focus from field 0 to 1, 2 and 3. The fourth, after the loop, finds
    // no further field and starts the check.
    for (int next = 1; next <= 3; ++next) {
        host_.window().pressReturn();
        EXPECT_EQ(host_.window().firstResponder(), page->fields[static_cast<std::size_t>(next)]);
    }
    // Still no alert: moving between the fields must not start a check by itself.
    EXPECT_TRUE(sink_.Shown().empty());
    host_.window().pressReturn();
    // Looked at before the main loop turns again, so the page has to show itself busy within the
    // key press, not when the first answer comes.
    EXPECT_FALSE(page->mpCancelButton->isHidden());
    EXPECT_TRUE(page->mpActivity->isAnimating());
    // The result arrives through the main loop, so the test has to keep it turning; the controls
    // are back at rest by the time the alert is seen.
    ASSERT_TRUE(TestSupport::PumpUntil(host_.clock(), [&] { return !sink_.Shown().empty(); }));
    EXPECT_EQ(sink_.Shown()[0].message, "FTP Login Validated");
    EXPECT_TRUE(page->mpCancelButton->isHidden());
    EXPECT_FALSE(page->mpActivity->isAnimating());
    EXPECT_EQ(accounts_.ftp().password, FtpFixture::kPassword);
}

TEST_F(SharingAccountPagesTest, TheCancelButtonEndsACheckWithNothingStored)
{
    FtpFixture server(FtpFixture::Mode::Tls);
    ASSERT_TRUE(server.running());
    auto page = ftpPage(true);
    host_.setRoot(page);
    page->view();
    const std::vector<std::string> typed = {"127.0.0.1:" + std::to_string(server.port()), FtpFixture::kUser,
                                            FtpFixture::kPassword, "/"};
    for (std::size_t i = 0; i < typed.size(); ++i)
        page->fields[i]->setText(typed[i]);
    // The right account is typed in, so without the cancel this check would succeed and store it.
    // No turn of the loop lies between start and cancel, so no result can slip in first.
    page->validateCredentials();
    page->mpCancelButton->sendActionsForControlEvents(kTouchUpInside);
    // That nothing happens cannot be waited for as a condition; 1.5 s of turning gives a late
    // result the time to show itself.
    TestSupport::PumpFor(host_.clock(), std::chrono::milliseconds(1500));
    EXPECT_TRUE(sink_.Shown().empty());
    EXPECT_TRUE(page->mpCancelButton->isHidden());
    EXPECT_FALSE(defaults_->KeyExists("ftpServer"));
}

TEST_F(SharingAccountPagesTest, PagesTurnToLandscapeOnATabletAndPortraitOnAPhone)
{
    // Built with an empty service and empty settings, which is enough because the pages are asked
    // only for their title and orientations.
    SoundCloudUploadManager manager({}, {}, [](const std::string&) {});
    for (const bool tablet : {true, false}) {
        // The masks are compared as a whole: a phone must return exactly 2 | 4 = 6, so one
        // orientation too many fails as much as a missing one.
        const unsigned expected = tablet ? kOrientationMaskLandscape : (2u | 4u);
        SCSettingsViewController soundCloud(accounts_, manager, reachability_, alerts_, tablet);
        EXPECT_EQ(soundCloud.title(), "SoundCloud");
        EXPECT_EQ(soundCloud.supportedInterfaceOrientations(), expected);
        EXPECT_EQ(ftpPage(tablet)->supportedInterfaceOrientations(), expected);
    }
}

} // namespace
