#pragma once
// Small hand-made panel layouts (meters, labels, mode switches) and generated ones with
// views taken out, written into a folder of the test's own, and what a digit label shows,
// read back from its images.

#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Views/ImageView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace PanelFixtures {

using Json = nlohmann::json;

inline Json node(const char* cls, const char* outlet, int tag, std::array<float, 4> frame)
{
    Json n = {{"class", cls}, {"tag", tag}, {"frame", {frame[0], frame[1], frame[2], frame[3]}}};
    if (outlet && *outlet)
        n["outlet"] = outlet;
    return n;
}

inline Json withImages(Json n, const char* normal, const char* highlighted = nullptr)
{
    n["image"] = normal;
    if (highlighted)
        n["highlightedImage"] = highlighted;
    return n;
}

inline Json onAction(Json n, const char* selector)
{
    n["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", selector}}});
    return n;
}

// The foot switch of the bypass and its LED, as the generated stomp layouts place them.
inline void addBypass(Json& subviews, int tag)
{
    subviews.push_back(onAction(
        withImages(node("UXSwitch", "onOffSwitch", tag, {72, 234, 56, 56}), "FootSwitchOff.png", "FootSwitchOn.png"),
        "onButton:"));
    subviews.push_back(withImages(node("ImageView", "onOffLed", -1, {93, 218, 14, 14}), "StompLedOn.png"));
}

// A folder of layouts that lives as long as the object.
class Folder {
public:
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("panel-fixtures-" + std::to_string(::getpid()) + "-" + std::to_string(++count())))
    {
        std::filesystem::create_directories(path_);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& layout, const Json& subviews) const
    {
        std::ofstream(path_ / (layout + ".json"))
            << Json{{"format", 1},
                    {"owner", "StompAmpModule"},
                    {"root", {{"class", "View"}, {"frame", {0, 0, 200, 300}}, {"subviews", subviews}}}}
                   .dump();
    }

    // The generated layout of that name without the views of those outlets.
    void without(const std::string& layout, const std::vector<std::string>& outlets) const
    {
        std::ifstream in(Platform::UI::generatedResources() / "layouts" / (layout + ".json"));
        Json document = Json::parse(in);
        auto& subviews = document["root"]["subviews"];
        subviews.erase(std::remove_if(subviews.begin(), subviews.end(),
                                      [&outlets](const Json& view) {
                                          return std::find(outlets.begin(), outlets.end(), view.value("outlet", "")) !=
                                                 outlets.end();
                                      }),
                       subviews.end());
        std::ofstream(path_ / (layout + ".json")) << document.dump();
    }

private:
    static int& count()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// The characters a digit label shows, one per image, "^" and "v" for its arrows; "?" for an
// image that stands for no character.
inline std::string shownText(const UXDigitLabel& label)
{
    std::string text;
    for (const auto& view : label.subviews()) {
        const auto image = std::dynamic_pointer_cast<Platform::UI::ImageView>(view);
        if (!image)
            continue;
        char found = '?';
        for (int code = 32; code < 127 && found == '?'; ++code) {
            const auto own = UXImageCache::imageNamed(label.digitImagePrefix() + std::to_string(code) + ".png");
            if (!own.isNull() && own.body() == image->image().body())
                found = static_cast<char>(code);
        }
        for (const auto& [arrow, mark] : {std::pair{"up", '^'}, std::pair{"down", 'v'}}) {
            const auto own = UXImageCache::imageNamed(label.digitImagePrefix() + arrow);
            if (found == '?' && !own.isNull() && own.body() == image->image().body())
                found = mark;
        }
        text += found;
    }
    return text;
}

} // namespace PanelFixtures
