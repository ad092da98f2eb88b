#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

std::unique_ptr<UserDefaults> OpenFile(const std::filesystem::path& path, AtomicWriteInterruption cut = {})
{
    return std::make_unique<UserDefaults>(std::make_unique<JsonFileDefaultsStorage>(path, std::move(cut)));
}

void StoreOneOfEachKind(UserDefaults& defaults)
{
    defaults.SetBool("bool", true);
    defaults.SetInteger("int", -123456);
    defaults.SetFloat("float", 0.1f);
    defaults.SetString("string", "A&B <1> \"q\" \xC3\xA9");
    defaults.SetDictionary("dict", {{"channel", 16}, {"name", "Board"}, {"inner", DefaultsDictionary{{"on", true}}}});
}

void ExpectOneOfEachKind(const UserDefaults& defaults)
{
    EXPECT_TRUE(defaults.BoolForKey("bool"));
    EXPECT_EQ(defaults.IntegerForKey("int"), -123456);
    EXPECT_EQ(defaults.FloatForKey("float"), 0.1f);
    EXPECT_EQ(defaults.StringForKey("string"), "A&B <1> \"q\" \xC3\xA9");
    const auto dict = defaults.DictionaryForKey("dict");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("channel"), DefaultsValue(16));
    EXPECT_EQ(dict->at("name"), DefaultsValue("Board"));
    EXPECT_EQ(dict->at("inner"), DefaultsValue(DefaultsDictionary{{"on", true}}));
}

} // namespace

TEST(UserDefaults, EveryKindOfValueSurvivesARestart)
{
    TestSupport::TempFolder temp;
    const auto path = temp / "config/defaults.json";
    {
        auto defaults = OpenFile(path);
        StoreOneOfEachKind(*defaults);
        ASSERT_TRUE(defaults->Synchronize());
    }
    ExpectOneOfEachKind(*OpenFile(path));
}

TEST(UserDefaults, ValuesWrittenByAnotherProcessAreReadBack)
{
    TestSupport::TempFolder temp;
    const auto path = temp / "defaults.json";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto defaults = OpenFile(path);
        StoreOneOfEachKind(*defaults);
        ::_exit(defaults->Synchronize() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectOneOfEachKind(*OpenFile(path));
}

TEST(UserDefaults, TheStandardStoreLivesInTheConfigFolder)
{
    TestSupport::TempFolder temp;
    const auto folders = Folders::UnderRoot(temp.Path(), temp / "res");
    auto defaults = UserDefaults::OpenStandard(folders);
    defaults->SetInteger("k", 3);
    ASSERT_TRUE(defaults->Synchronize());
    EXPECT_TRUE(std::filesystem::exists(folders.Config() / "defaults.json"));
    EXPECT_EQ(UserDefaults::OpenStandard(folders)->IntegerForKey("k"), 3);
}

TEST(UserDefaults, AbsentKeysGiveNoneOrTheTypeDefault)
{
    auto defaults = UserDefaults::InMemory();
    EXPECT_FALSE(defaults->BoolForKey("missing"));
    EXPECT_EQ(defaults->IntegerForKey("missing"), 0);
    EXPECT_EQ(defaults->FloatForKey("missing"), 0.0f);
    EXPECT_FALSE(defaults->StringForKey("missing"));
    EXPECT_FALSE(defaults->DictionaryForKey("missing"));
    EXPECT_FALSE(defaults->ObjectForKey("missing"));
    EXPECT_FALSE(defaults->KeyExists("missing"));

    defaults->SetInteger("present", 0);
    EXPECT_TRUE(defaults->KeyExists("present"));
    defaults->RemoveObjectForKey("present");
    EXPECT_FALSE(defaults->KeyExists("present"));
}

TEST(UserDefaults, NumbersConvertAsTheReaderAsks)
{
    auto defaults = UserDefaults::InMemory();
    defaults->SetFloat("f", 2.75f);
    defaults->SetBool("b", true);
    defaults->SetString("s", " 1.5");
    defaults->SetString("word", "abc");
    defaults->SetDictionary("d", {});
    EXPECT_EQ(defaults->IntegerForKey("f"), 2);
    EXPECT_TRUE(defaults->BoolForKey("f"));
    EXPECT_EQ(defaults->FloatForKey("b"), 1.0f);
    EXPECT_EQ(defaults->FloatForKey("s"), 1.5f);
    EXPECT_EQ(defaults->IntegerForKey("word"), 0);
    EXPECT_FALSE(defaults->BoolForKey("d"));
    EXPECT_FALSE(defaults->StringForKey("f")); // not a string
}

TEST(UserDefaults, AnInterruptedSaveLeavesTheOldFileReadable)
{
    for (const auto step : {AtomicWriteStep::Open, AtomicWriteStep::Write, AtomicWriteStep::Flush, AtomicWriteStep::Rename}) {
        TestSupport::TempFolder temp;
        const auto path = temp / "defaults.json";
        {
            auto defaults = OpenFile(path);
            StoreOneOfEachKind(*defaults);
            ASSERT_TRUE(defaults->Synchronize());
        }
        auto defaults = OpenFile(path, [step](AtomicWriteStep s) { return s != step; });
        defaults->SetInteger("int", 7);
        defaults->SetString("string", "changed");
        EXPECT_FALSE(defaults->Synchronize());

        testing::internal::CaptureStderr();
        ExpectOneOfEachKind(*OpenFile(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << static_cast<int>(step);
    }
}

TEST(UserDefaults, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    for (const std::string damaged : {"{\"int\": 3,", "[1, 2]", "\x01\x02garbage"}) {
        TestSupport::TempFolder temp;
        const auto path = temp / "defaults.json";
        std::ofstream(path, std::ios::binary) << damaged;

        testing::internal::CaptureStderr();
        auto defaults = OpenFile(path);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;
        EXPECT_FALSE(defaults->KeyExists("int"));

        const auto aside = temp / "defaults.json.corrupt";
        ASSERT_TRUE(std::filesystem::exists(aside));
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

        // The next save writes a fresh file and leaves the damaged one where it was put.
        defaults->SetInteger("int", 4);
        ASSERT_TRUE(defaults->Synchronize());
        EXPECT_EQ(OpenFile(path)->IntegerForKey("int"), 4);
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
}

TEST(UserDefaults, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside)
{
    TestSupport::TempFolder temp;
    const auto path = temp / "defaults.json";
    for (int i = 0; i < 2; ++i) {
        std::ofstream(path, std::ios::binary) << "{" << i;
        testing::internal::CaptureStderr();
        OpenFile(path);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(std::filesystem::exists(temp / "defaults.json.corrupt"));
    EXPECT_TRUE(std::filesystem::exists(temp / "defaults.json.corrupt1"));
}

TEST(UserDefaults, TwoStoresAreIndependent)
{
    auto a = UserDefaults::InMemory();
    auto b = UserDefaults::InMemory();
    a->SetInteger("k", 1);
    EXPECT_FALSE(b->KeyExists("k"));
}
