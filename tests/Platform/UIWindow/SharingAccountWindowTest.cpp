// The tablet's FTP account page in a real window under the private X server, on the
// program's own engine (null device, settings in memory, credentials in the test's folder):
// the setup page's FTP button shows the page as a form sheet, and text typed from outside
// with return after each field checks the account against the test server and stores it.

#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"
#include "Platform/Credentials/FileCredentialStore.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Platform/UIWindow/TabletProgram.h"
#include "Support/Net/FtpFixture.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// Answers yes to both questions whatever the machine is connected to, so the account check does
// not hinge on the host's own network.
class Online final : public NetworkReachability {
public:
    bool internetReachable() const override { return true; }
    bool localNetworkReachable() const override { return true; }
};

// The text goes to the shell between single quotes, so it must not hold one itself. Return is
// pressed only when the typing succeeded, and a failure of either gives a nonzero status. The
// assertion leaves just this helper; the calling test goes on with its next line.
void typeAndReturn(const std::string& text)
{
    const std::string command = "xdotool type --delay 20 '" + text + "' && xdotool key Return";
    ASSERT_EQ(std::system(command.c_str()), 0) << text;
}

} // namespace

TEST(SharingAccountWindow, TheSetupPagesFtpFormSheetChecksTheAccountTypedIntoItAndStoresIt)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::FtpFixture server(TestSupport::FtpFixture::Mode::Tls);
    ASSERT_TRUE(server.running());
    // Made before the program so that it goes after it: the credentials path below is captured by
    // reference, and the store's factory can be called for as long as the engine lives.
    TestSupport::TempFolder keys;
    const auto credentials = keys.Path() / "credentials.json";
    // The lambda runs inside the program's constructor, before the engine is built, so the engine
    // starts with these settings and factories in place.
    UiWindowTest::TabletProgram program(
        "ftp account", [&](KelvoAppServices& services, Platform::UserDefaults& defaults) {
            defaults.SetInteger("noFeedbackMode", 0); // no headphones question while the test types
            defaults.SetString("extraCaFile", TestSupport::TestCertificates::Get().authority.string());
            services.audioConfig.inputRoute = "MicrophoneWired";
            services.openCredentials = [&] { return std::make_unique<Platform::FileCredentialStore>(credentials); };
            services.makeNetworkReachability = [] { return std::make_unique<Online>(); };
        });
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    auto& defaults = program.defaults;
    auto& sink = program.sink;
    loop.RunFor(600ms);

    UiWindowTest::click(host, *main->showRecorderButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->inOutLedsView->isHidden(); }, 5s)) << "the meters show";
    UiWindowTest::click(host, *main->inOutLedsView);
    ASSERT_TRUE(
        loop.RunUntil([&] { return main->setup->isViewLoaded() && main->setup->view()->window() != nullptr; }, 5s))
        << "the menu shows the setup page";
    auto& setup = *main->setup;
    ASSERT_NE(setup.ftpButton, nullptr);
    const Rect button = setup.ftpButton->convertRectTo(setup.ftpButton->bounds(), setup.scrollContent.get());
    // The click lands at a real place in the window, so the button has to be scrolled into view.
    // Its bottom edge comes to rest 10 points above the scroll view's: with maxY 900 and a height
    // of 700 the offset is 210, and with maxY 500 it would be -190, which the max turns into 0.
    setup.scrollView->setContentOffset({0, std::max(0.0f, button.maxY() + 10 - setup.scrollView->bounds().height())});
    loop.RunFor(200ms);
    UiWindowTest::click(host, *setup.ftpButton);
    ASSERT_TRUE(loop.RunUntil([&] { return setup.presentedViewController() != nullptr; }, 5s)) << "the page opens";
    auto page = std::dynamic_pointer_cast<FTPSettingsViewController>(setup.presentedViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->modalPresentationStyle(), ModalPresentationStyle::FormSheet);
    ASSERT_TRUE(loop.RunUntil([&] { return page->view()->window() != nullptr; }, 5s));
    loop.RunFor(500ms); // the sheet has slid in

    UiWindowTest::click(host, *page->fields[0]);
    ASSERT_TRUE(loop.RunUntil([&] { return page->fields[0]->isEditing(); }, 5s));
    // Only the first field is clicked. Each return has to carry the focus to the next, so the
    // texts stand in the order of the fields, and the fourth return starts the check.
    for (const auto& text : {"127.0.0.1:" + std::to_string(server.port()), std::string(TestSupport::FtpFixture::kUser),
                             std::string(TestSupport::FtpFixture::kPassword), std::string("/")})
        typeAndReturn(text);
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, 20s)) << "the check ends";
    EXPECT_EQ(sink.Shown().back().message, "FTP Login Validated");
    EXPECT_EQ(defaults->StringForKey("ftpServer"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(defaults->StringForKey("ftpUsername"), TestSupport::FtpFixture::kUser);
    EXPECT_EQ(defaults->StringForKey("ftpPath"), "/");
    EXPECT_EQ(defaults->StringForKey("ftpPassword"), std::nullopt) << "the password only in the credential store";
    // A second store opened on the same file finds the password, so it was written to disk and not
    // just held by the program's own store.
    EXPECT_EQ(Platform::FileCredentialStore(credentials).get("ftpPassword"), TestSupport::FtpFixture::kPassword);
}
