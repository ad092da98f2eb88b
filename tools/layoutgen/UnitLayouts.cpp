/*
 * Builds the JSON layouts of the rig's units, one phone and one tablet form for each section,
 * together with the level strip and the cabinet view. unitLayout() makes the frame around a unit:
 * background, a band of selector controls on top and a busy indicator. On the phone it also leaves
 * a container as wide as the root of levelStripLayout(). generateUnitLayouts() runs through the
 * sections, adds the two single layouts and lists plates for the backgrounds, arrows and unlit
 * level, whose sizes must follow the frames used in the trees.
 */
#include "UnitLayouts.h"

#include "Platform/UI/Views/View.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// The amp is the last section, and its number matters only on the tablet, where its panel has a
// size of its own.
constexpr int kFirstSection = 1, kLastSection = 5, kAmpSection = 5;
// Height added above the panel for the selector controls: the phone's arrows start at y 4 and are
// 29 tall, so they end exactly at 33.
constexpr float kSelectorBand = 33;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

Json unitLayout(int section, bool tablet)
{
    // The phone gives each section 320 x 300; the tablet gives 200 x 300, except the amp, which
    // spans the screen at 1024 x 280.
    const float panelWidth = tablet ? (section == kAmpSection ? 1024.0f : 200.0f) : 320.0f;
    const float panelHeight = tablet && section == kAmpSection ? 280.0f : 300.0f;
    // The band comes on top of the panel's height: 300 + 33 = 333 as a rule and 280 + 33 = 313 for
    // the tablet's amp.
    const float width = panelWidth, height = panelHeight + kSelectorBand;
    Json subviews = Json::array();
    // Added first so that it lies behind everything else in the unit.
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(0, 0, width, height)},
                        {"image", tablet ? "iPad_UnitBackground.png" : "UnitBackground.png"}});
    // The tablet picks a unit through one centred button, at x 20 in a 200-wide unit and x 432 in
    // the amp; the phone steps through units with two arrows.
    if (tablet) {
        subviews.push_back({{"class", "UnitSelectorButton"},
                            {"frame", frame((width - 160) / 2, 2, 160, 29)},
                            {"outlet", "popoverOpener"}});
    } else {
        // Takes the right-hand 58 points, x 262 to 320, and starts under the band so that it stays
        // clear of the right arrow.
        subviews.push_back({{"class", "View"},
                            {"frame", frame(width - 58, kSelectorBand, 58, panelHeight)},
                            {"outlet", "levelViewContainer"}});
        for (const auto& [x, image, selector] : {std::tuple{0.0f, "UnitArrowLeft.png", "scrollerGoLeft"},
                                                 std::tuple{width - 20, "UnitArrowRight.png", "scrollerGoRight"}})
            subviews.push_back({{"class", "Button"},
                                {"frame", frame(x, 4, 20, 29)},
                                {"image", image},
                                {"actions", Json::array({{{"event", "touchUpInside"}, {"selector", selector}}})}});
    }
    // Centred over the whole unit, band included, and added last so that the background cannot
    // cover it.
    subviews.push_back({{"class", "ActivityIndicator"},
                        {"frame", frame(width / 2 - 10, height / 2 - 10, 20, 20)},
                        {"outlet", "activityIndicator"}});
    // Clipping keeps content larger than the unit from being drawn over its neighbours.
    return {
        {"format", 1},
        {"owner", "UnitViewController"},
        {"root",
         {{"class", "View"}, {"frame", frame(0, 0, width, height)}, {"clipsToBounds", true}, {"subviews", subviews}}}};
}

// Json::array is spelt out because the actions are a list even when there is only one.
Json onValueChanged(const char* selector) { return Json::array({{{"event", "valueChanged"}, {"selector", selector}}}); }

// The phone's level strip beside each slot's panel: the unlit level, the lit level over it,
// the value's text and the slot's bypass switch.
Json levelStripLayout()
{
    Json subviews = Json::array();
    // The value text stands above the level and the bypass under it, held to the strip's
    // bottom: a taller screen lengthens the level downwards and the strip with it, and
    // neither may end up under the level.
    // Light on the dark unit, centred over the level and set small enough for a value with its
    // unit ("-12.5 dB"); the strip shrinks a longer one to fit.
    subviews.push_back({{"class", "Label"},
                        {"frame", frame(0, 0, 58, 18)},
                        {"text", ""},
                        {"fontName", "system-bold"},
                        {"fontSize", 11},
                        {"textAlignment", "center"},
                        {"textColor", Json::array({0.92, 0.92, 0.92})},
                        {"outlet", "display"}});
    // The strip is 58 wide, so a 14-wide level at x 22 leaves 22 on either side. The lit level
    // below must keep this same frame to cover it exactly.
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(22, 22, 14, 144)},
                        {"image", "LevelMeterOff.png"},
                        {"outlet", "background"}});
    subviews.push_back({{"class", "UXLevel"},
                        {"frame", frame(22, 22, 14, 144)},
                        {"image", "LevelMeterFullFirst.png"},
                        {"highlightedImage", "LevelMeterFullFirstFilm.png"},
                        {"outlet", "level"},
                        {"actions", onValueChanged("levelTouched")}});
    // Ends at y 238, 12 above the strip's bottom. The flexible top margin keeps those 12 points:
    // in a strip 300 tall the switch moves from y 190 to 240.
    subviews.push_back({{"class", "UXSwitch"},
                        {"frame", frame(5, 190, 48, 48)},
                        {"image", "FootSwitchOff.png"},
                        {"highlightedImage", "FootSwitchOn.png"},
                        {"outlet", "bypass"},
                        {"autoresizingMask", Platform::UI::kFlexibleTopMargin},
                        {"actions", onValueChanged("switchTouched")}});
    // The width must stay equal to that of "levelViewContainer" in unitLayout(), which is set
    // separately there.
    return {{"format", 1},
            {"owner", "UnitLevelViewController"},
            {"root", {{"class", "View"}, {"frame", frame(0, 0, 58, 250)}, {"subviews", subviews}}}};
}

// The cabinet controller's own view: its cabinet and microphone pictures and the strip's
// arrows (the amp unit moves the strip itself into its own view).
Json cabinetLayout()
{
    Json subviews = Json::array();
    // The two pictures stand side by side below the arrows, the cabinet from x 24 to 144 and the
    // microphone from 170 to 251. The images named here are the ones shown until the owner sets
    // others through the outlets.
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(24, 40, 120, 100)},
                        {"image", "1x12CabIcon.png"},
                        {"outlet", "cabImageView"}});
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(170, 40, 81, 202)},
                        {"image", "Mic1.png"},
                        {"outlet", "micImageView"}});
    // The same images, size, height and selectors as the phone unit's arrows, so they share those
    // art entries; 300 is the 320-wide view less the arrow's 20.
    for (const auto& [x, image, selector] : {std::tuple{0.0f, "UnitArrowLeft.png", "scrollerGoLeft"},
                                             std::tuple{300.0f, "UnitArrowRight.png", "scrollerGoRight"}})
        subviews.push_back({{"class", "Button"},
                            {"frame", frame(x, 4, 20, 29)},
                            {"image", image},
                            {"actions", Json::array({{{"event", "touchUpInside"}, {"selector", selector}}})}});
    return {{"format", 1},
            {"owner", "CabViewController"},
            {"root", {{"class", "View"}, {"frame", frame(0, 0, 320, 250)}, {"subviews", subviews}}}};
}

} // namespace

PanelOutput generateUnitLayouts()
{
    PanelOutput out;
    // Gives "Unit1" to "Unit5" and "iPad_Unit1" to "iPad_Unit5", ten layouts; the number in the
    // name is the section passed to unitLayout().
    for (int section = kFirstSection; section <= kLastSection; ++section) {
        out.layouts.push_back({"Unit" + std::to_string(section), unitLayout(section, false)});
        out.layouts.push_back({"iPad_Unit" + std::to_string(section), unitLayout(section, true)});
    }
    out.layouts.push_back({"LevelAndBypass", levelStripLayout()});
    out.layouts.push_back({"CabViewController", cabinetLayout()});
    // Art entries carry the bare name, while the trees above ask for it with ".png".
    out.art.push_back({{"family", "plate"}, {"name", "LevelMeterOff"}, {"size", {14, 144}}, {"shape", "thumb"}});
    // 333 is the 300-point panel plus the 33-point band, so a change to either constant in
    // unitLayout() has to be repeated here.
    out.art.push_back({{"family", "plate"}, {"name", "UnitBackground"}, {"size", {320, 333}}, {"shape", "unit"}});
    out.art.push_back({{"family", "plate"}, {"name", "iPad_UnitBackground"}, {"size", {200, 333}}, {"shape", "unit"}});
    out.art.push_back({{"family", "plate"}, {"name", "UnitArrowLeft"}, {"size", {20, 29}}, {"shape", "arrowLeft"}});
    out.art.push_back({{"family", "plate"}, {"name", "UnitArrowRight"}, {"size", {20, 29}}, {"shape", "arrowRight"}});
    return out;
}

} // namespace LayoutGen
