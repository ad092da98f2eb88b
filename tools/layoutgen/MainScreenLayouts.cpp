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
// the tools page, the recorder, the studio's controls, the external-control pages and the
// song player have their own generators; the drum screen builds its views itself, sized per
// idiom and per the studio's presence.
constexpr std::array<EmptyLayout, 3> kLayouts{{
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
