#include "MainScreenLayouts.h"

#include <array>

namespace LayoutGen {

namespace {

struct EmptyLayout {
    const char* name;
    float width, height;
};

// Phone panels are pages of the strip (320 x 369); tablet panels are popovers or views
// above the footer (1024 x 723). The presets panel, the setup page, the master effects and
// the tools page, the recorder and the external-control pages have their own generators; the
// drum screen builds its views itself, sized per idiom and per the studio's presence.
constexpr std::array<EmptyLayout, 7> kLayouts{{
    {"Player", 320, 369},
    {"iPad_Player", 1024, 723},
    {"TransportViewController", 320, 80},
    {"iPad_TransportViewController", 1024, 45},
    {"Info", 320, 480},
    {"iPad_Info", 1024, 768},
    {"AudioSettingsMonitorViewController", 180, 128},
}};

} // namespace

PanelOutput generateMainScreenLayouts()
{
    PanelOutput out;
    for (const auto& layout : kLayouts)
        out.layouts.push_back(
            {layout.name,
             {{"format", 1},
              {"owner", "ViewController"},
              {"root", {{"class", "View"}, {"frame", nlohmann::json::array({0, 0, layout.width, layout.height})}}}}});
    return out;
}

} // namespace LayoutGen
