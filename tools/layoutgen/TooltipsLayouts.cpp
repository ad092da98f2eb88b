#include "TooltipsLayouts.h"

#include <map>
#include <vector>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

struct Marker {
    float x, y, w, h;
};

// Per panel number, the markers in tag order, in screen points.
using Panels = std::map<int, std::vector<Marker>>;

// The phone's screen is 320 wide; its pages start at y 80 below the page strip.
const Panels kPhone = {
    {1, {{10, 30, 40, 40}, {8, 536, 40, 30}, {140, 250, 40, 40}}},    // Tools
    {2, {{140, 200, 40, 40}, {140, 440, 40, 40}}},                    // Presets
    {3, {{140, 250, 40, 40}}},                                        // Fx
    {4, {{140, 90, 40, 30}, {120, 250, 40, 40}, {280, 250, 30, 60}}}, // Stomp
    {5, {{140, 250, 40, 40}}},                                        // RecorderPanel
    {6, {{140, 250, 40, 40}}},                                        // RecorderBrowser
    {7, {{140, 250, 40, 40}}},                                        // RecorderMixer
    {8, {{140, 250, 40, 40}}},                                        // RecorderMaster
    {9, {{140, 200, 40, 40}, {140, 380, 40, 40}}},                    // Song
    {10, {{140, 250, 40, 40}}},                                       // MIDIBrowser
    {11, {{140, 250, 40, 40}}},                                       // Studio
    {12, {{140, 90, 40, 30}, {140, 250, 40, 40}, {60, 330, 40, 40}}}, // Amp
    {13, {{140, 250, 40, 40}}},                                       // Drums
    {14, {{140, 250, 40, 40}}},                                       // DrumsMix
};

// The tablet's footer buttons sit at y 727, 80 wide, every 84 points from x 8.
Marker footer(int slot) { return {8.0f + 84.0f * static_cast<float>(slot), 727, 80, 37}; }

const Panels kPad = {
    {1,
     {footer(0),
      footer(1),
      footer(2),
      footer(3),
      footer(4),
      footer(5),
      footer(6),
      footer(7),
      {932, 727, 84, 37},
      {80, 150, 40, 40}}},                         // MainPad
    {2, {{500, 300, 40, 40}, footer(6)}},          // RecorderPad
    {3, {{500, 300, 40, 40}}},                     // RecorderSendsPad
    {4, {{500, 300, 40, 40}}},                     // RecorderMasterPad
    {5, {{500, 200, 40, 40}, {500, 690, 40, 30}}}, // StudioPad
    {6, {{500, 200, 40, 40}}},                     // StudioNoStripPad
    {7, {{300, 500, 40, 40}}},                     // ToolsPad
    {8, {{120, 500, 40, 40}}},                     // PresetsPad
    {9, {{400, 500, 40, 40}}},                     // DrumsPad
    {10, {{400, 500, 40, 40}}},                    // DrumsStudioPad
    {11, {{350, 500, 40, 40}}},                    // SongPad
    {12, {{300, 500, 40, 40}}},                    // ToolsPad, other editions
    {13, {{120, 500, 40, 40}}},                    // PresetsPad, other editions
    {14, {{350, 500, 40, 40}}},                    // SongPad, other editions
};

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

Json layout(const Panels& panels, float width, float height)
{
    Json subviews = Json::array();
    for (const auto& [number, markers] : panels) {
        Json marks = Json::array();
        int tag = 1;
        for (const Marker& m : markers)
            marks.push_back({{"class", "View"}, {"frame", frame(m.x, m.y, m.w, m.h)}, {"tag", tag++}});
        subviews.push_back({{"class", "View"},
                            {"frame", frame(0, 0, width, height)},
                            {"outlet", "panel" + std::to_string(number)},
                            {"subviews", marks}});
    }
    return {{"format", 1},
            {"owner", "TooltipsViewController"},
            {"root", {{"class", "View"}, {"frame", frame(0, 0, width, height)}, {"subviews", subviews}}}};
}

} // namespace

PanelOutput generateTooltipsLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"TooltipsViewController", layout(kPhone, 320, 568)});
    out.layouts.push_back({"iPad_TooltipsViewController", layout(kPad, 1024, 768)});
    return out;
}

} // namespace LayoutGen
