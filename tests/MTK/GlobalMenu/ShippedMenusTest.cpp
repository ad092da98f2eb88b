// The menus the editions ship with: one archive per edition in the resources, each unpacking
// whole within the updater's limits into a home page whose rows reach the settings, the
// news, the manual, rating and telling a friend, with every row's image inside the archive.

#include <gtest/gtest.h>

#include "MTK/GlobalMenu/GlobalMenuUpdater.h"
#include "MenuArchiveFixture.h"
#include "Support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(ShippedMenus, EveryEditionsMenuUnpacksIntoAHomePageWithItsRows)
{
    const fs::path resources = TONEWELL_SOURCE_RESOURCES;
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator(resources))
        if (entry.path().string().ends_with(".app.zip"))
            archives.push_back(entry.path());
    EXPECT_EQ(archives.size(), 15u) << "one per edition";
    const std::vector<std::string> actions = {"appevent://settings", "appevent://news", "appevent://usermanual",
                                              "appevent://rateapp", "appevent://tellafriend"};
    for (const fs::path& archive : archives) {
        SCOPED_TRACE(archive.filename().string());
        EXPECT_TRUE(archive.filename().string().starts_with("org.tonewell.tonewell"));
        TestSupport::TempFolder folder;
        const ZipExtraction unpacked = ExtractZipArchive(archive, folder.Path(), GlobalMenuUpdaterSetup{}.limits);
        ASSERT_TRUE(unpacked.complete) << unpacked.error;
        const auto home = nlohmann::json::parse(MenuTest::ReadFile(folder / "home.json"), nullptr, false);
        ASSERT_TRUE(home.is_object());
        std::vector<std::string> found;
        for (const auto& row : home.value("items", nlohmann::json::array())) {
            found.push_back(row.value("action", ""));
            EXPECT_GT(row.value("height", 0), 0);
            EXPECT_TRUE(fs::is_regular_file(folder.Path() / "Vorn" / "IMAGES" / row.value("image", "-")));
        }
        EXPECT_EQ(found, actions);
        EXPECT_TRUE(fs::is_regular_file(folder.Path() / "Vorn" / "IMAGES" / "DisclosureArrow.png"));
    }
}

} // namespace
