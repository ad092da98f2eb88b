// The password file: what survives a restart, who may read it, and what a damaged or
// unwritable file turns into.

#include "Platform/Credentials/FileCredentialStore.h"

#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Platform::CredentialStore;
using Platform::FileCredentialStore;

// Reads the raw bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Only the permission bits, without the file type, so the result compares directly with 0600. The
// status starts zeroed, so a missing file gives 0 and fails such a comparison.
mode_t Mode(const fs::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    // Each call opens another store on the same file, which is how the tests play a restart. All
    // of them add to the one log_.
    FileCredentialStore Store()
    {
        return FileCredentialStore(file_, [this](const std::string& line) { log_ += line; });
    }

    TestSupport::TempFolder root_;
    // Built from root_, so it must stay declared after it.
    fs::path file_ = CredentialStore::StandardFile(Platform::Folders::UnderRoot(root_.Path(), root_.Path()));
    std::string log_;
};

TEST_F(FileCredentialStoreTest, SecretsSurviveARestartOnlyTheirOwnerCanRead)
{
    {
        // The inner scope ends this store before the next one opens, so the secrets can only come
        // from the file.
        auto store = Store();
        ASSERT_TRUE(store.set("ftp:studio.example:joe", "pa55-word"));
        // A quote, a line break and a backslash all need escaping in JSON and must come back
        // unchanged.
        ASSERT_TRUE(store.set("service-token", "tok\"en\n\\"));
        ASSERT_TRUE(store.set("gone", "x"));
        ASSERT_TRUE(store.remove("gone"));
        // Removing a key that does not exist counts as success.
        EXPECT_TRUE(store.remove("never there"));
    }
    auto restarted = Store();
    EXPECT_EQ(restarted.get("ftp:studio.example:joe"), "pa55-word");
    EXPECT_EQ(restarted.get("service-token"), "tok\"en\n\\");
    EXPECT_EQ(restarted.get("gone"), std::nullopt);
    EXPECT_EQ(Mode(file_), 0600u);
    EXPECT_EQ(Mode(file_.parent_path()), 0700u);
    EXPECT_TRUE(log_.empty()) << log_;

    // A file someone opened up is closed again when read.
    ::chmod(file_.c_str(), 0644);
    // The store was already open when the mode changed, so it is this get that restores it.
    EXPECT_EQ(restarted.get("service-token"), "tok\"en\n\\");
    EXPECT_EQ(Mode(file_), 0600u);
}

TEST_F(FileCredentialStoreTest, TheSettingsFileNeverHoldsASecret)
{
    const auto folders = Platform::Folders::UnderRoot(root_.Path(), root_.Path());
    auto defaults = Platform::UserDefaults::OpenStandard(folders);
    defaults->SetString("ftpUser", "joe");
    auto store = CredentialStore::OpenStandard(folders, [](const std::string&) {});
    ASSERT_TRUE(store->set("ftp:studio.example:joe", "unique-Secret-7731"));
    // Puts the settings on disk before the folder is searched; without it there might be no
    // settings file to look into.
    ASSERT_TRUE(defaults->Synchronize());
    for (const auto& entry : fs::recursive_directory_iterator(root_.Path())) {
        // Every other regular file under the root is searched, so a leftover temporary file with
        // the secret in it would fail as well.
        if (entry.is_regular_file() && entry.path() != CredentialStore::StandardFile(folders)) {
            EXPECT_EQ(ReadAll(entry.path()).find("unique-Secret-7731"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(FileCredentialStoreTest, ADamagedFileIsSetAsideAndReadsAsEmpty)
{
    // Broken off text, a list where an object belongs, a value that is not a string, and bytes
    // that are no text. The last needs its length given, as it begins with a zero byte that would
    // otherwise end it.
    const std::vector<std::string> damages = {"{\"a\": ", "[\"list\"]", "{\"a\": 5}", std::string("\0\xff\xfe", 3)};
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        fs::create_directories(file_.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store looks.
        std::ofstream(file_, std::ios::binary) << damage;
        auto store = Store();
        EXPECT_EQ(store.get("a"), std::nullopt);
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_FALSE(log_.empty());
        log_.clear();
        // The store goes on working, and the damaged file is still there to inspect.
        EXPECT_TRUE(store.set("a", "new"));
        EXPECT_EQ(store.get("a"), "new");
        // Removes only the fresh file; the damaged ones pile up in the folder and are counted
        // after the loop.
        fs::remove(file_);
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
        aside += entry.path().filename().string().rfind("credentials.json.corrupt", 0) == 0;
    // One for each row, so a file set aside does not replace an earlier one.
    EXPECT_EQ(aside, 4);
}

TEST_F(FileCredentialStoreTest, AFileThatCannotBeWrittenStoresNothingAndKeepsWhatWasThere)
{
    auto store = Store();
    ASSERT_TRUE(store.set("kept", "old"));
    // A secret that is no UTF-8 text cannot be written to the file.
    EXPECT_FALSE(store.set("bad", std::string("\xff\xfe", 2)));
    // The failed value must not linger in memory either, where it would seem stored until the next
    // restart.
    EXPECT_EQ(store.get("bad"), std::nullopt);
    EXPECT_EQ(store.get("kept"), "old");

    // A plain file stands where a folder is needed, so creating the path fails even for root, whom
    // permission bits would not stop.
    const fs::path blocked = root_ / "plain-file";
    std::ofstream(blocked) << "not a folder";
    FileCredentialStore nowhere(blocked / "private" / "credentials.json", [this](const std::string& l) { log_ += l; });
    EXPECT_FALSE(nowhere.set("a", "s3cr3t-Z"));
    EXPECT_EQ(nowhere.get("a"), std::nullopt);
    EXPECT_NE(log_.find("could not be stored"), std::string::npos);
    EXPECT_EQ(log_.find("s3cr3t-Z"), std::string::npos) << "the secret is never logged";
}

} // namespace
