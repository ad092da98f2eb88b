// The upload server's pieces that need no network: which browser names may become song
// files, the access code, the page's language and template, and how an arriving upload is
// named or dropped.

#include "libWebServerCode/Sources/AccessCode.h"
#include "libWebServerCode/Sources/IndexPage.h"
#include "libWebServerCode/Sources/MyHTTPConnection.h"
#include "libWebServerCode/Sources/StoredUpload.h"
#include "libWebServerCode/Sources/WebImportSettings.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(WebImportUploadName, KeepsOnlyThePlainLastComponentOfAnAudioFile)
{
    const std::string longName = std::string(252, 'a') + ".mp3"; // 256 bytes
    const struct {
        std::string browserName;
        std::optional<std::string> stored;
    } cases[] = {
        {"Song.mp3", "Song.mp3"},
        {"dir/sub\\Song.mp3", "Song.mp3"},
        {"C:\\Users\\me\\Take 1.WAV", "Take 1.WAV"},
        {"Chanson d\xc3\xa9j\xc3\xa0 vue.flac", "Chanson d\xc3\xa9j\xc3\xa0 vue.flac"},
        {longName.substr(1), longName.substr(1)}, // 255 bytes
        {longName, std::nullopt},
        {"", std::nullopt},
        {"dir/", std::nullopt},
        {"..", std::nullopt},
        {"../..", std::nullopt},
        {".hidden.mp3", std::nullopt},
        {"notes.txt", std::nullopt},
        {"Song\x01.mp3", std::nullopt},
        {"Song\x7f.mp3", std::nullopt},
        {"Song\r\n.mp3", std::nullopt},
        {"\xff\xfe.mp3", std::nullopt},     // not UTF-8
        {"\xc0\xaf.mp3", std::nullopt},     // overlong "/"
        {"\xed\xa0\x80.mp3", std::nullopt}, // a surrogate
        {"Song\xc3.mp3", std::nullopt},     // cut sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyHTTPConnection::UploadName(c.browserName), c.stored) << c.browserName;
}

TEST(WebImportAccessCode, SixCharactersWithoutLookAlikesNewEachTime)
{
    std::set<std::string> codes;
    for (int i = 0; i < 50; ++i) {
        const std::string code = AccessCode::Draw();
        ASSERT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_not_of(AccessCode::kAlphabet), std::string::npos) << code;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 50u);
    for (const char lookAlike : std::string("0Oo1Il"))
        EXPECT_EQ(AccessCode::kAlphabet.find(lookAlike), std::string_view::npos) << lookAlike;
}

TEST(WebImportIndexPage, LanguageComesFromTheFirstSetVariable)
{
    const struct {
        std::map<std::string, std::string> environment;
        std::string language;
    } cases[] = {
        {{{"LANGUAGE", "fr:en"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LANGUAGE", ""}, {"LC_MESSAGES", "es_ES@euro"}, {"LANG", "de_DE"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "../x"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(IndexPage::PreferredLanguage(lookup), c.language) << c.language;
    }
}

TEST(WebImportIndexPage, HeadFormAndBottomWithTheLanguagesHeadWhenThereIsOne)
{
    TestSupport::TempFolder resources;
    std::ofstream(resources / "indexHead.html") << "<head>";
    std::ofstream(resources / "fr_indexHead.html") << "<tete>";
    std::ofstream(resources / "indexBottom.html") << "<bottom>";
    const std::string form = IndexPage::UploadFormHtml("/ab3/");

    EXPECT_EQ(IndexPage::Build(resources.Path(), "", "/ab3/"), "<head>" + form + "<bottom>");
    EXPECT_EQ(IndexPage::Build(resources.Path(), "fr", "/ab3/"), "<tete>" + form + "<bottom>");
    EXPECT_EQ(IndexPage::Build(resources.Path(), "de", "/ab3/"), "<head>" + form + "<bottom>");
    EXPECT_EQ(form,
              "<form name=\"form1\" id=\"form1\" method=\"post\" action=\"/ab3/\" enctype=\"multipart/form-data\">"
              "<p><input type=\"file\" name=\"song\" id=\"song\" onChange=\"javascript: checkExt();\">"
              "</p><p><input type=\"submit\" name=\"transfer\" id=\"transfer\" value=\"START TRANSFER\" "
              "onClick=\"javascript:showDiv('alertmessage2',false);\"></p></form>");
}

TEST(WebImportStoredUpload, NamedOnlyWhenKeptAndNeverOverAnotherFile)
{
    TestSupport::TempFolder songs;
    std::ofstream(songs / "Song.mp3") << "earlier";
    {
        StoredUpload dropped(songs.Path());
        ASSERT_TRUE(dropped.isOpen());
        EXPECT_TRUE(dropped.write("cut", 3));
        EXPECT_EQ(Entries(songs.Path()).size(), 2u); // the temporary file is there meanwhile
    }
    EXPECT_EQ(Entries(songs.Path()), std::vector<std::string>{"Song.mp3"});

    StoredUpload second(songs.Path());
    StoredUpload third(songs.Path());
    ASSERT_TRUE(second.write("two", 3) && third.write("three", 5));
    EXPECT_EQ(second.keepAs("Song.mp3"), (songs / "Song 2.mp3").string());
    EXPECT_EQ(third.keepAs("Song.mp3"), (songs / "Song 3.mp3").string());
    EXPECT_EQ(Read(songs / "Song.mp3"), "earlier");
    EXPECT_EQ(Read(songs / "Song 2.mp3"), "two");
    EXPECT_EQ(Read(songs / "Song 3.mp3"), "three");
}

TEST(WebImportStoredUpload, AFolderThatCannotHoldFilesGivesNoUpload)
{
    TestSupport::TempFolder home;
    StoredUpload upload(home / "missing");
    EXPECT_FALSE(upload.isOpen());
    EXPECT_FALSE(upload.write("x", 1));
    EXPECT_EQ(upload.keepAs("Song.mp3"), "");
}

TEST(WebImportSettings, TheCapIsAPositiveNumberOfMebibytesElseTwoGibibytes)
{
    auto defaults = Platform::UserDefaults::InMemory();
    EXPECT_EQ(WebImportSettings::MaxBody(*defaults), std::uint64_t(2) << 30);
    defaults->SetInteger(WebImportSettings::kMaxUploadKey, 100);
    EXPECT_EQ(WebImportSettings::MaxBody(*defaults), std::uint64_t(100) << 20);
    defaults->SetInteger(WebImportSettings::kMaxUploadKey, 8192);
    EXPECT_EQ(WebImportSettings::MaxBody(*defaults), std::uint64_t(8) << 30) << "beyond 32 bits";
    for (const int refused : {0, -5}) {
        defaults->SetInteger(WebImportSettings::kMaxUploadKey, refused);
        EXPECT_EQ(WebImportSettings::MaxBody(*defaults), std::uint64_t(2) << 30) << refused;
    }
    defaults->SetString(WebImportSettings::kMaxUploadKey, "lots");
    EXPECT_EQ(WebImportSettings::MaxBody(*defaults), std::uint64_t(2) << 30);
}
