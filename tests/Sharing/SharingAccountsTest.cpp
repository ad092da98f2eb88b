// The sharing accounts: names in the settings, passwords only in the credential store, and
// an account stored whole or not at all.

#include "Application/Sources/Sharing/SharingAccounts.h"
#include "Application/Sources/Sharing/SoundCloudService.h"

#include "Platform/Credentials/FileCredentialStore.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A store whose writes the test can refuse, as a locked keyring or a full disk would.
class RefusingStore final : public Platform::CredentialStore {
public:
    explicit RefusingStore(Platform::CredentialStore& inner) : inner_(inner) {}
    bool set(const std::string& key, const std::string& secret) override { return !refuse && inner_.set(key, secret); }
    std::optional<std::string> get(const std::string& key) override { return inner_.get(key); }
    bool remove(const std::string& key) override { return !refuse && inner_.remove(key); }
    bool refuse = false;

private:
    Platform::CredentialStore& inner_;
};

class SharingAccountsTest : public ::testing::Test {
protected:
    TestSupport::TempFolder folder_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    Platform::FileCredentialStore file_{folder_ / "credentials.json"};
    RefusingStore secrets_{file_};
    std::vector<std::string> log_;
    SharingAccounts accounts_{*defaults_, secrets_, [this](const std::string& line) { log_.push_back(line); }};
};

TEST_F(SharingAccountsTest, PasswordsGoOnlyToTheCredentialStore)
{
    ASSERT_TRUE(accounts_.storeFtp({"ftp.example.org", "player", "Gr33n-Amp!", "/mixes", true}));
    ASSERT_TRUE(accounts_.storeSoundCloud({"Player", "s3cret-sc"}));

    EXPECT_EQ(defaults_->StringForKey("ftpServer"), "ftp.example.org");
    EXPECT_EQ(defaults_->StringForKey("ftpUsername"), "player");
    EXPECT_EQ(defaults_->StringForKey("ftpPath"), "/mixes");
    EXPECT_TRUE(defaults_->BoolForKey("ftpPlainAllowed"));
    EXPECT_EQ(defaults_->StringForKey("scUsername"), "Player");
    EXPECT_FALSE(defaults_->KeyExists("ftpPassword"));
    EXPECT_FALSE(defaults_->KeyExists("scPassword"));
    EXPECT_EQ(file_.get("ftpPassword"), "Gr33n-Amp!");
    EXPECT_EQ(file_.get("scPassword"), "s3cret-sc");

    const FtpAccountSettings ftp = accounts_.ftp();
    EXPECT_EQ(ftp.password, "Gr33n-Amp!");
    EXPECT_TRUE(ftp.plainAllowed);
    EXPECT_EQ(accounts_.soundCloud().username, "Player");
}

TEST_F(SharingAccountsTest, AStoreThatCannotWriteKeepsTheAccountStoredBefore)
{
    ASSERT_TRUE(accounts_.storeFtp({"old.example.org", "old", "old-pass", "/old", false}));
    ASSERT_TRUE(accounts_.storeSoundCloud({"old", "old-sc"}));
    secrets_.refuse = true;

    EXPECT_FALSE(accounts_.storeFtp({"new.example.org", "new", "new-pass", "/new", true}));
    EXPECT_FALSE(accounts_.storeSoundCloud({"new", "new-sc"}));

    EXPECT_EQ(accounts_.ftp().server, "old.example.org");
    EXPECT_EQ(accounts_.ftp().password, "old-pass");
    EXPECT_FALSE(accounts_.ftp().plainAllowed);
    EXPECT_EQ(accounts_.soundCloud().username, "old");
    ASSERT_EQ(log_.size(), 2u);
    for (const auto& line : log_)
        EXPECT_EQ(line.find("new-"), std::string::npos) << line;
    std::ifstream in(folder_ / "credentials.json");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("new"), std::string::npos);
}

TEST(SoundCloudEditionTest, ThePairIsHandedOverOncePerRunAndNeedsTheAddressesToServe)
{
    auto defaults = Platform::UserDefaults::InMemory();
    SoundCloudEdition edition;
    EXPECT_FALSE(edition.service(*defaults).configured());

    edition.setClientID("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "");
    EXPECT_THROW(edition.setClientID("a", "b", ""), std::logic_error);
    EXPECT_EQ(edition.service(*defaults).clientId, "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(edition.service(*defaults).configured());

    defaults->SetString("scApiBase", "https://api.example.org");
    defaults->SetString("scTokenUrl", "https://api.example.org/oauth2/token");
    EXPECT_TRUE(edition.service(*defaults).configured());
}

} // namespace
