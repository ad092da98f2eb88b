// The standard credential store on a private Secret Service: secrets go to the keyring,
// and one left in the password file moves there when first read; without the keyring's
// module there is no keyring store, and the reason says why.

#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Credentials/FileCredentialStore.h"
#include "Platform/Credentials/SecretServiceCredentialStore.h"

#include "Support/Net/SecretServiceFixture.h"

#include <gtest/gtest.h>

namespace {

using Platform::CredentialStore;

TEST(KeyringCredentialStore, SecretsLiveInTheKeyringAndLeaveTheFile)
{
    TestSupport::TempFolder root;
    const auto folders = Platform::Folders::UnderRoot(root.Path(), root.Path());
    Platform::FileCredentialStore file(CredentialStore::StandardFile(folders));
    ASSERT_TRUE(file.set("ftp:old.example:joe", "from-the-file"));

    TestSupport::SecretServiceFixture keyring;
    if (!keyring.running())
        GTEST_SKIP() << "no Secret Service: " << keyring.reason();
    std::string log;
    auto store = CredentialStore::OpenStandard(folders, [&](const std::string& line) { log += line + "\n"; });

    EXPECT_EQ(store->get("ftp:old.example:joe"), "from-the-file");
    EXPECT_EQ(file.get("ftp:old.example:joe"), std::nullopt) << "the secret moved out of the file";
    EXPECT_EQ(store->get("ftp:old.example:joe"), "from-the-file");

    ASSERT_TRUE(store->set("service-token", "k3yring-only")) << log;
    EXPECT_EQ(file.get("service-token"), std::nullopt);
    auto restarted = CredentialStore::OpenStandard(folders);
    EXPECT_EQ(restarted->get("service-token"), "k3yring-only");
    EXPECT_TRUE(restarted->remove("service-token"));
    EXPECT_EQ(store->get("service-token"), std::nullopt);
    EXPECT_EQ(log.find("k3yring-only"), std::string::npos);
}

TEST(KeyringCredentialStore, AModuleThatDoesNotLoadGivesNoKeyringAndSaysWhy)
{
    std::string why;
    EXPECT_EQ(Platform::SecretServiceCredentialStore::Open({}, why, "/nonexistent/tonewell_secret_service.so"),
              nullptr);
    EXPECT_NE(why.find("the Secret Service module did not load"), std::string::npos) << why;
    EXPECT_NE(why.find("tonewell_secret_service.so"), std::string::npos) << why;
}

} // namespace
