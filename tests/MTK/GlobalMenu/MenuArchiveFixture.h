#pragma once
// Small menu archives for the menu's tests, written with the groove generator's zip writer:
// a home page and one image, or whatever entries a test names (hostile ones too).

#include "MTK/Nxux/NXMD5.h"
#include "ZipWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace MenuTest {

struct Entry {
    std::string name;
    std::string bytes;
    bool link = false; // bytes is the link's target
};

inline std::string WriteArchive(const std::filesystem::path& path, const std::vector<Entry>& entries)
{
    {
        ZipWriter zip(path.string());
        for (const Entry& e : entries) {
            if (e.link)
                zip.AddLink(e.name, e.bytes);
            else
                zip.AddFile(e.name, std::vector<char>(e.bytes.begin(), e.bytes.end()));
        }
        zip.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A menu whose home page's title names it, so a test sees which archive was unpacked.
inline std::vector<Entry> Menu(const std::string& title)
{
    return {{"home.json", R"({"title":")" + title + R"(","items":[]})"}, {"Vorn/IMAGES/row.png", "png"}};
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace MenuTest
