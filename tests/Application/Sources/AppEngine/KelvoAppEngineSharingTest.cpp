// The application engine's sharing services: made only when first asked for, on the store,
// network and upload pair start-up gave; and the support report it hands to the mail
// program, describing this edition and this system.

#include "AppEngineFixture.h"

#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Sharing/SharingServices.h"
#include "Platform/Credentials/FileCredentialStore.h"
#include "Support/Net/RecordingCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Reports neither internet nor local network, so the Wi-Fi check takes its alert path whatever the
// test machine is connected to.
class Offline final : public NetworkReachability {
public:
    bool internetReachable() const override { return false; }
    bool localNetworkReachable() const override { return false; }
};

// Puts a credential store in the test's own folder in place of the system's, and counts how often
// it is opened. The factory is set in the constructor, before a test calls Start(), because the
// engine takes its services from there.
class AppEngineSharingTest : public AppEngineTest {
protected:
    AppEngineSharingTest()
    {
        services.openCredentials = [this] {
            ++storesOpened;
            return std::make_unique<Platform::FileCredentialStore>(Path("credentials.json"));
        };
    }
    int storesOpened = 0;
};

TEST_F(AppEngineSharingTest, TheServicesAreMadeOnFirstUseFromWhatStartUpGave)
{
    services.makeNetworkReachability = [] { return std::make_unique<Offline>(); };
    auto& app = Start();
    EXPECT_EQ(storesOpened, 0) << "no keyring is asked before a sharing page needs it";

    // The first call to sharingAccounts() opens the store; start-up alone left the count at zero.
    ASSERT_TRUE(app.sharingAccounts().storeFtp({"ftp.example.org", "ada", "secret", "/mixes", false}));
    EXPECT_EQ(storesOpened, 1);
    // A second store on the same file finds the password, so it was written to disk and not just
    // kept in memory.
    EXPECT_EQ(Platform::FileCredentialStore(Path("credentials.json")).get("ftpPassword"), "secret");
    EXPECT_EQ(Defaults().StringForKey("ftpServer"), "ftp.example.org");
    // The server name goes to the ordinary defaults, but the password must not appear there.
    EXPECT_EQ(Defaults().StringForKey("ftpPassword"), std::nullopt);

    EXPECT_FALSE(app.reachabilityAlerts().isConnetedToWiFiNetworkAlertIfNot());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].message, "You are not connected to a Wi-Fi network. Please connect and retry.");
    // Both ways of asking, directly and through the interface, must give the same object.
    EXPECT_EQ(&app.sharingAccounts(), &static_cast<ISharingServices&>(app).sharingAccounts());
    EXPECT_EQ(storesOpened, 1) << "made once for the run";
}

// The cases give the addresses alone, the client pair alone, and both; the service counts as
// configured in the last one only.
TEST_F(AppEngineSharingTest, TheUploadServiceIsSetUpOnlyWithThePairStartUpHandedOverAndBothAddresses)
{
    const struct {
        bool handedOver, addresses, configured;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "handed over " << c.handedOver << ", addresses " << c.addresses);
        SoundCloudEdition edition;
        if (c.handedOver)
            edition.setClientID("id", "secret", {});
        Defaults().SetString("scApiBase", c.addresses ? "https://127.0.0.1:1/" : "");
        Defaults().SetString("scTokenUrl", c.addresses ? "https://127.0.0.1:1/token" : "");
        services.soundCloudEdition = &edition;
        EXPECT_EQ(Start().soundCloudManager().configured(), c.configured);
        // The engine goes before the edition it was given by pointer, which ends with this round.
        engine.reset();
    }
}

TEST_F(AppEngineSharingTest, TheSupportReportDescribesThisEditionAndThisSystem)
{
    services.device = Platform::DeviceInfo(Platform::DeviceIdiom::Pad, "5B1C-VENDOR");
    services.edition = "tonewellphonefull";
    auto& app = Start();
    // Address and user name are stored after start-up and still reach the report, so they are read
    // when it is sent.
    Defaults().SetString("supportAddress", "support@example.org");
    Defaults().SetString("username", "Ada");
    // Takes the place of the mail program and records its arguments; it must be there before the
    // report is sent.
    TestSupport::RecordingCommand mail("xdg-email", 0);

    app.sendSupportReport();
    // The arguments are read after the alert, which tells that the report was handed over.
    ASSERT_TRUE(loop.RunUntil([&] { return !Alerts().empty(); }, 5s));
    EXPECT_EQ(Alerts()[0].message, "Your report has been handed to your mail program.");
    const auto arguments = mail.arguments();
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ(arguments[2], "Support request for Ada");
    EXPECT_EQ(arguments[5], "support@example.org");
    // The build code is worked out from the same edition, so the expected text follows it when it
    // changes.
    const std::string build = VornProductInformation(BundleInfo::ForEdition("tonewellphonefull")).buildVersionCode();
    EXPECT_EQ(arguments[4], "Support,\n\n\n\n----------------------\nSystem parameters\nUser: Ada\n"
                            "Product code: org.tonewell.tonewellphonefull\nProduct version: 0.1\nProduct build: " +
                                build + "\nUUID: 5B1C-VENDOR\n" + app.getSystemInformations());
    EXPECT_EQ(app.getSystemInformations().rfind("Machine: Linux\n", 0), 0u);
}

} // namespace
