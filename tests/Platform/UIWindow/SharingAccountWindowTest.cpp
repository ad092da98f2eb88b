// The tablet's FTP account page in a real window under the private X server, on the
// program's own engine (null device, settings in memory, credentials in the test's folder):
// the setup page's FTP button shows the page as a form sheet, and text typed from outside
// with return after each field checks the account against the test server and stores it.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/Credentials/FileCredentialStore.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/Net/FtpFixture.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

class Online final : public NetworkReachability {
public:
    bool internetReachable() const override { return true; }
    bool localNetworkReachable() const override { return true; }
};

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
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder home;
    NXFileManager files(Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources"));
    auto defaults = Platform::UserDefaults::InMemory();
    defaults->SetInteger("noFeedbackMode", 0); // no headphones question while the test types
    defaults->SetString("extraCaFile", TestSupport::TestCertificates::Get().authority.string());
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    Platform::NotificationCenter notifications;
    const auto device = *Platform::DeviceInfo::Named("pad");
    KelvoAppServices services;
    services.defaults = defaults.get();
    services.files = &files;
    services.alerts = &alerts;
    services.notifications = &notifications;
    services.device = device;
    services.audioConfig.kind = AudioIOConfig::Kind::Null;
    services.audioConfig.inputRoute = "MicrophoneWired";
    const auto credentials = home.Path() / "credentials.json";
    services.openCredentials = [&] { return std::make_unique<Platform::FileCredentialStore>(credentials); };
    services.makeNetworkReachability = [] { return std::make_unique<Online>(); };
    KelvoAppEngine engine(services);
    IKelvoAppEngine::setShared(&engine);

    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->postCompleteGuiRemoveSplash();
    WindowHost host(window, 1.0f, "ftp account");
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
    for (const auto& text : {"127.0.0.1:" + std::to_string(server.port()), std::string(TestSupport::FtpFixture::kUser),
                             std::string(TestSupport::FtpFixture::kPassword), std::string("/")})
        typeAndReturn(text);
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, 20s)) << "the check ends";
    EXPECT_EQ(sink.Shown().back().message, "FTP Login Validated");
    EXPECT_EQ(defaults->StringForKey("ftpServer"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(defaults->StringForKey("ftpUsername"), TestSupport::FtpFixture::kUser);
    EXPECT_EQ(defaults->StringForKey("ftpPath"), "/");
    EXPECT_EQ(defaults->StringForKey("ftpPassword"), std::nullopt) << "the password only in the credential store";
    EXPECT_EQ(Platform::FileCredentialStore(credentials).get("ftpPassword"), TestSupport::FtpFixture::kPassword);

    window->setRootViewController(nullptr);
    IKelvoAppEngine::setShared(nullptr);
}
