/*
 * Checks the settings store from typed values in memory down to the file they are saved in.
 * Setters change only the store; Synchronize writes the file, and opening another store on the
 * same path stands for a restart. The tests treat two kinds of bad file differently: one that can
 * be read but not understood is moved aside and the store starts empty, while one that cannot be
 * read stays where it is and blocks saving. Warnings go to stderr at opening, so the tests capture
 * it around that call.
 */
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

// The optional callback is asked at each step of a save and can cut it short; left empty, saves
// run to the end.
std::unique_ptr<UserDefaults> OpenFile(const std::filesystem::path& path, AtomicWriteInterruption cut = {})
{
    return std::make_unique<UserDefaults>(std::make_unique<JsonFileDefaultsStorage>(path, std::move(cut)));
}

// Paired with ExpectOneOfEachKind: the two hold the same values and must be changed together.
void StoreOneOfEachKind(UserDefaults& defaults)
{
    defaults.SetBool("bool", true);
    defaults.SetInteger("int", -123456);
    // 0.1 has no exact binary form, so the exact comparison on reading shows that the text in the
    // file keeps enough digits.
    defaults.SetFloat("float", 0.1f);
    // Markup characters, quotes and a two-byte UTF-8 letter, to catch wrong escaping.
    defaults.SetString("string", "A&B <1> \"q\" \xC3\xA9");
    defaults.SetDictionary("dict", {{"channel", 16}, {"name", "Board"}, {"inner", DefaultsDictionary{{"on", true}}}});
    defaults.SetObject("array", DefaultsArray{"first", 2, DefaultsDictionary{{"on", false}}, DefaultsArray{}});
}

void ExpectOneOfEachKind(const UserDefaults& defaults)
{
    EXPECT_TRUE(defaults.BoolForKey("bool"));
    EXPECT_EQ(defaults.IntegerForKey("int"), -123456);
    EXPECT_EQ(defaults.FloatForKey("float"), 0.1f);
    EXPECT_EQ(defaults.StringForKey("string"), "A&B <1> \"q\" \xC3\xA9");
    // A missing dictionary ends this helper at the ASSERT, before it is dereferenced; the calling
    // test runs on but is marked failed.
    const auto dict = defaults.DictionaryForKey("dict");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("channel"), DefaultsValue(16));
    EXPECT_EQ(dict->at("name"), DefaultsValue("Board"));
    EXPECT_EQ(dict->at("inner"), DefaultsValue(DefaultsDictionary{{"on", true}}));
    EXPECT_EQ(defaults.ObjectForKey("array"),
              DefaultsValue(DefaultsArray{"first", 2, DefaultsDictionary{{"on", false}}, DefaultsArray{}}));
}

} // namespace

TEST(UserDefaults, EveryKindOfValueSurvivesARestart)
{
    TestSupport::TempFolder temp;
    // Nothing here creates the config folder, so the save has to.
    const auto path = temp / "config/defaults.json";
    {
        // The store is gone before the file is opened again, so the values can only come from
        // disk.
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
    // The child leaves through _exit, which runs no destructors: otherwise it would delete the
    // temporary folder the parent still needs and go on to run the remaining tests a second time.
    if (child == 0) {
        auto defaults = OpenFile(path);
        StoreOneOfEachKind(*defaults);
        ::_exit(defaults->Synchronize() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so that is ruled out before the status is
    // compared.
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

    // A stored 0 reads the same as a missing key through IntegerForKey; only KeyExists tells them
    // apart.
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
    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(defaults->IntegerForKey("f"), 2);
    EXPECT_TRUE(defaults->BoolForKey("f"));
    EXPECT_EQ(defaults->FloatForKey("b"), 1.0f);
    // Text is read as a number, and the space in front of it is skipped; text that is no number,
    // as below, gives 0.
    EXPECT_EQ(defaults->FloatForKey("s"), 1.5f);
    EXPECT_EQ(defaults->IntegerForKey("word"), 0);
    EXPECT_FALSE(defaults->BoolForKey("d"));
    EXPECT_FALSE(defaults->StringForKey("f")); // not a string
}

TEST(UserDefaults, AnInterruptedSaveLeavesTheOldFileReadable)
{
    // Each pass breaks the save at another step, from opening the new file to renaming it over the
    // old one.
    for (const auto step :
         {AtomicWriteStep::Open, AtomicWriteStep::Write, AtomicWriteStep::Flush, AtomicWriteStep::Rename}) {
        TestSupport::TempFolder temp;
        const auto path = temp / "defaults.json";
        {
            auto defaults = OpenFile(path);
            StoreOneOfEachKind(*defaults);
            ASSERT_TRUE(defaults->Synchronize());
        }
        // The callback returns false at the chosen step only, and that stops the save there.
        auto defaults = OpenFile(path, [step](AtomicWriteStep s) { return s != step; });
        defaults->SetInteger("int", 7);
        defaults->SetString("string", "changed");
        EXPECT_FALSE(defaults->Synchronize());

        // An empty capture shows that the old file was accepted as it stood; a half-written one
        // would bring a warning about damage.
        testing::internal::CaptureStderr();
        // Expects the first save's values, so "int" must still be -123456 and not the 7 that was
        // never saved.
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
        // The first text has a readable "int" before it breaks off; nothing is rescued from a
        // damaged file, not even that.
        EXPECT_FALSE(defaults->KeyExists("int"));

        const auto aside = temp / "defaults.json.corrupt";
        ASSERT_TRUE(std::filesystem::exists(aside));
        std::ifstream in(aside, std::ios::binary);
        // The copy must match byte for byte, so that its owner can still repair it by hand.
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
        // Writes "{0" and then "{1", both broken JSON.
        std::ofstream(path, std::ios::binary) << "{" << i;
        testing::internal::CaptureStderr();
        // Opening is enough to move the file aside; the store itself is dropped at once.
        OpenFile(path);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(std::filesystem::exists(temp / "defaults.json.corrupt"));
    // The first name is taken, so the second file gets a number after it.
    EXPECT_TRUE(std::filesystem::exists(temp / "defaults.json.corrupt1"));
}

TEST(UserDefaults, TwoStoresAreIndependent)
{
    auto a = UserDefaults::InMemory();
    auto b = UserDefaults::InMemory();
    a->SetInteger("k", 1);
    EXPECT_FALSE(b->KeyExists("k"));
}

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(UserDefaults, FilesNestedDeeperThanFourLevelsAreKeptAsideAsDamaged)
{
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    // Builds nested objects with a value in the innermost: objects(3) adds the opening of "k"
    // twice and closes three braces, giving {"k":{"k":{"v":1}}}.
    auto objects = [](int levels) {
        std::string text = "{";
        for (int i = 1; i < levels; ++i)
            text += "\"k\":{";
        text += "\"v\":1";
        return text + std::string(static_cast<size_t>(levels), '}');
    };
    // Arrays count as levels too: the object and its four arrays make five. The last row would
    // exhaust the stack of a reader that recursed to the end before checking the depth.
    const std::vector<Case> cases = {
        {"four levels of objects", objects(4), true},
        {"five levels of objects", objects(5), false},
        {"arrays nested inside the top level", "{\"k\":[[[[1]]]]}", false},
        {"a hundred thousand levels", objects(100000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempFolder temp;
        const auto path = temp / "defaults.json";
        std::ofstream(path, std::ios::binary) << c.text;

        testing::internal::CaptureStderr();
        auto defaults = OpenFile(path);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(defaults->KeyExists("k"), c.loads);
        EXPECT_EQ(std::filesystem::exists(temp / "defaults.json.corrupt"), !c.loads);
        EXPECT_EQ(warning.find("damaged") != std::string::npos, !c.loads) << warning;
        if (c.loads) {
            // "k" of the top object is level 2, and the two turns of the loop lead to levels 3 and
            // 4, where objects(4) keeps "v".
            auto level = defaults->DictionaryForKey("k");
            for (int i = 2; i < 4 && level; ++i) {
                // The inner dictionary lives inside level, so it is copied out before level is
                // overwritten.
                DefaultsDictionary inner = std::get<DefaultsDictionary>(level->at("k").value);
                level = std::move(inner);
            }
            ASSERT_TRUE(level);
            EXPECT_EQ(level->at("v"), DefaultsValue(1));
        }
    }
}

TEST(UserDefaults, ASavedFileIsAsLargeAsItsContentHoweverDeepItNests)
{
    TestSupport::TempFolder temp;
    const auto path = temp / "defaults.json";
    // Written compactly by hand: a wide dictionary at the deepest level a file may have.
    std::string text = "{\"a\":{\"b\":{\"c\":{";
    // Adds "0":0 to "299":299, with a comma before each entry but the first.
    for (int i = 0; i < 300; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}},\"top\":2}";
    std::ofstream(path, std::ios::binary) << text;

    auto defaults = OpenFile(path);
    // Had the file been taken as damaged, the store would be empty and its small file would pass
    // the size check below, so loading is confirmed first.
    ASSERT_TRUE(defaults->DictionaryForKey("a"));
    ASSERT_TRUE(defaults->Synchronize());
    const std::string saved = ReadText(path);
    // The slack of 32 bytes is far less than one extra byte for each of the 300 entries, so even a
    // line break per entry would fail.
    EXPECT_LT(saved.size(), text.size() + 32) << saved.substr(0, 200);

    // And it stays that size however often it is read and saved again.
    ASSERT_TRUE(OpenFile(path)->Synchronize());
    // Compared as text, so reading and saving must settle on one form from the first save on.
    EXPECT_EQ(ReadText(path), saved);
    EXPECT_EQ(OpenFile(path)->IntegerForKey("top"), 2);
}

TEST(UserDefaults, AFileThatCannotBeReadIsReportedAndNeverWrittenOver)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool rootReadsIt; // mode bits do not stop root
    };
    // Each row makes a path that exists but gives no content. The FIFO has no writer, so a plain
    // blocking open for reading would hang the test.
    const std::vector<Case> cases = {
        {"no read permission",
         [](const fs::path& p) {
             std::ofstream(p) << "{\"levelIn\": 0.25}";
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, false},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Passes over this row alone; GTEST_SKIP would leave the whole test and the rows after it.
        if (c.rootReadsIt && ::geteuid() == 0) {
            std::cout << "[ SKIPPED ROW ] " << c.what << ": root reads every file\n";
            continue;
        }
        TestSupport::TempFolder temp;
        const auto path = temp / "defaults.json";
        c.make(path);
        // Looks at the entry itself without following links, as the link to itself has no target
        // to arrive at.
        const auto before = fs::symlink_status(path).type();

        testing::internal::CaptureStderr();
        auto defaults = OpenFile(path);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("cannot be read"), std::string::npos) << warning;
        // One line, however many attempts at reading lie behind it.
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
        EXPECT_TRUE(defaults->RefusesToSave());
        // The value is set in memory, so there is something to save and the refusal is put to the
        // test.
        defaults->SetFloat("levelIn", 0.5f);
        EXPECT_FALSE(defaults->Synchronize());

        EXPECT_EQ(fs::symlink_status(path).type(), before);
        // Only the first row made a file with content. Its permissions are given back before
        // reading, or ReadText would return an empty string whatever the file held.
        if (fs::is_regular_file(fs::symlink_status(path))) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
            EXPECT_EQ(ReadText(path), "{\"levelIn\": 0.25}");
        }
        // Unreadable is not damaged: the content may be fine, so the file is not moved aside.
        EXPECT_FALSE(fs::exists(temp / "defaults.json.corrupt"));
    }
}

TEST(UserDefaults, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& folder)> link; // makes defaults.json, returns its target
    };
    const std::vector<Case> cases = {
        {"a relative link",
         [](const fs::path& f) {
             std::ofstream(f / "real.json") << "{\"k\": 1}";
             // A relative target counts from the folder of the link, not from the working
             // directory of the test, so the save must resolve it there.
             fs::create_symlink("real.json", f / "defaults.json");
             return f / "real.json";
         }},
        {"an absolute link into another folder",
         [](const fs::path& f) {
             fs::create_directory(f / "dotfiles");
             std::ofstream(f / "dotfiles/tonewell.json") << "{\"k\": 1}";
             fs::create_symlink(f / "dotfiles/tonewell.json", f / "defaults.json");
             return f / "dotfiles/tonewell.json";
         }},
        {"a link to a link",
         [](const fs::path& f) {
             std::ofstream(f / "real.json") << "{\"k\": 1}";
             fs::create_symlink("real.json", f / "middle.json");
             // Two hops: the save has to go on to real.json and not stop at the link in the
             // middle.
             fs::create_symlink("middle.json", f / "defaults.json");
             return f / "real.json";
         }},
        {"a link whose target is not written yet",
         [](const fs::path& f) {
             // The link points at nothing, so the store starts empty and the first save creates
             // the target.
             fs::create_symlink("later.json", f / "defaults.json");
             return f / "later.json";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempFolder temp;
        const fs::path target = c.link(temp.Path());
        const auto path = temp / "defaults.json";
        auto defaults = OpenFile(path);
        defaults->SetInteger("k", 2);
        ASSERT_TRUE(defaults->Synchronize());
        // A save that renamed its new file onto this path would replace the link with a plain file
        // and fail here.
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        // Read once directly and once through the link, so that both are known to lead to the new
        // content.
        EXPECT_EQ(OpenFile(target)->IntegerForKey("k"), 2);
        EXPECT_EQ(OpenFile(path)->IntegerForKey("k"), 2);
    }
}

TEST(UserDefaults, OnlyValuesThatReadAsNumbersHoldANumber)
{
    auto defaults = UserDefaults::InMemory();
    defaults->SetString("loud", "loud");
    defaults->SetString("text number", "0.25");
    defaults->SetDictionary("dict", {});
    // False and zero still count as numbers: what matters is the kind of value stored, not whether
    // it is zero.
    defaults->SetBool("bool", false);
    defaults->SetFloat("float", 0.0f);
    EXPECT_FALSE(defaults->HoldsNumber("loud"));
    EXPECT_FALSE(defaults->HoldsNumber("dict"));
    EXPECT_FALSE(defaults->HoldsNumber("missing"));
    EXPECT_TRUE(defaults->HoldsNumber("text number"));
    EXPECT_TRUE(defaults->HoldsNumber("bool"));
    EXPECT_TRUE(defaults->HoldsNumber("float"));
}
