// The interface layer keeps its backend behind its own types: public headers and view code
// never name JUCE or X11; only the bodies under Platform/UI/Juce do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

TEST(UiLayering, OnlyTheJuceFolderIncludesJuceOrX11)
{
    const std::filesystem::path root = std::filesystem::path(TONEWELL_SOURCE_DIR) / "src/Platform/UI";
    const std::regex backend(R"(#\s*include\s*[<"](juce_|X11/))");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const auto relative = std::filesystem::relative(entry.path(), root);
        if (*relative.begin() == "Juce")
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(std::regex_search(text.str(), backend)) << relative;
    }
    EXPECT_GT(files, 0);
}
