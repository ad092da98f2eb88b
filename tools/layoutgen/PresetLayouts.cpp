/*
 * Builds the JSON views of the presets panel, its list rows and the name entry, and asks for one
 * piece of art. Each builder collects child nodes in a subviews array and hands it to document(),
 * which wraps them in a root view under the owner's name; generatePresetLayouts() then files the
 * results under their layout names. The builders share no mutable state, so their order is free.
 * Phone and tablet forms come from one builder with a flag, which changes sizes and positions but
 * not the outlets.
 */
#include "PresetLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// A null background leaves the key out of the root altogether, so the list rows, which pass none,
// carry no backgroundColor. The root's frame starts at 0, 0 whatever the size.
Json document(const char* owner, float width, float height, Json subviews, Json background = Json())
{
    Json root = {{"class", "View"}, {"frame", frame(0, 0, width, height)}, {"subviews", std::move(subviews)}};
    if (!background.is_null())
        root["backgroundColor"] = std::move(background);
    return {{"format", 1}, {"owner", owner}, {"root", std::move(root)}};
}

// The panel: the area the lists slide in, with the master list, above the favourites strip.
Json presetsPanel(bool tablet)
{
    // The strip keeps its 82 points in both forms and the list takes the rest: 416 - 82 = 334 on
    // the tablet, 395 - 82 = 313 on the phone.
    const float width = 320, height = tablet ? 416.0f : 395.0f, strip = 82;
    const float listHeight = height - strip;
    // Json::array is spelled out because nlohmann turns a braced list of string-keyed pairs into
    // an object, while subviews has to stay a list even with a single child.
    Json lists = Json::array({{{"class", "TableView"},
                               {"frame", frame(0, 0, width, listHeight)},
                               {"outlet", "masterTable"},
                               {"separatorStyle", "none"},
                               {"showsVerticalScrollIndicator", false}}});
    Json subviews = Json::array();
    subviews.push_back({{"class", "View"},
                        {"frame", frame(0, 0, width, listHeight)},
                        {"outlet", "presetView"},
                        {"clipsToBounds", true},
                        {"subviews", lists}});
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(0, listHeight, width, strip)},
                        {"outlet", "favoritesBackground"},
                        {"backgroundColor", Json::array({0.08, 0.08, 0.09})}});
    // The 74 point scroller leaves 4 points of the strip free above and below it.
    subviews.push_back({{"class", "ScrollView"},
                        {"frame", frame(0, listHeight + 4, width, 74)},
                        {"outlet", "favoritesScroller"},
                        {"showsHorizontalScrollIndicator", false}});
    return document("PresetsViewController", width, height, subviews, Json::array({0.15, 0.15, 0.16}));
}

// kJumpsToRig names both the arrow in the preset row and the art entry made for it, so the
// constant keeps the two equal.
constexpr const char* kOpensList = "UnitArrowRight";
constexpr const char* kJumpsToRig = "PresetsJumpArrow";

// A list row: its background button, title and arrow (the head of a row that opens a further
// list, or the jump of a preset row to the rig); category and preset rows add a delete button
// where the arrow stands in edit mode.
Json listRow(const char* name, bool deletable, const char* arrow)
{
    const float width = 320, height = 44;
    // The row's name is the prefix of its two background images and also the owner passed to
    // document(), so renaming a row renames the images it expects: "PresetsVCPackItem" asks for
    // "PresetsVCPackItemOff" and "PresetsVCPackItemOn".
    const std::string off = std::string(name) + "Off", on = std::string(name) + "On";
    Json subviews = Json::array();
    subviews.push_back({{"class", "UXRowButton"},
                        {"frame", frame(0, 0, width, height)},
                        {"outlet", "background"},
                        {"backgroundImage", off},
                        {"highlightedBackgroundImage", on}});
    subviews.push_back({{"class", "Label"},
                        {"frame", frame(16, 0, 240, height)},
                        {"outlet", "title"},
                        {"fontName", "HelveticaNeue"},
                        {"fontSize", 16},
                        {"textColor", Json::array({1, 1, 1})}});
    subviews.push_back({{"class", "UXRowButton"},
                        {"frame", frame(width - 30, 7, 20, 29)},
                        {"outlet", "selectArrow"},
                        {"image", arrow}});
    // Spans x 246 to 310 and so covers the arrow at 290 to 310. It starts hidden, which leaves the
    // arrow free until the button is shown.
    if (deletable)
        subviews.push_back({{"class", "Button"},
                            {"frame", frame(width - 74, 7, 64, 30)},
                            {"outlet", "deleteButton"},
                            {"title", "Delete"},
                            {"fontSize", 13},
                            {"titleColor", Json::array({1, 0.35, 0.3})},
                            {"hidden", true}});
    return document(name, width, height, subviews);
}

// The name entry over the main screen: title, text field, cancel and save.
Json editField(bool tablet)
{
    const float width = tablet ? 1024.0f : 320.0f, height = tablet ? 768.0f : 480.0f;
    const float panel = 300, left = (width - panel) / 2, top = tablet ? 160.0f : 40.0f;
    // The plate reaches 14 points past the content on each side. On the tablet left is (1024 -
    // 300) / 2 = 362, so the plate runs from 348 to 676; on the phone left is 10 and it runs from
    // -4 to 324, filling the width. The 118 in its height is the lower edge of the buttons, 84 +
    // 34.
    constexpr float margin = 14;
    Json subviews = Json::array();
    // The plate the entry stands on, over the dimmed screen.
    subviews.push_back({{"class", "View"},
                        {"frame", frame(left - margin, top - margin, panel + 2 * margin, 118 + 2 * margin)},
                        {"outlet", "plate"},
                        {"backgroundColor", Json::array({0.2, 0.2, 0.22})}});
    subviews.push_back({{"class", "Label"},
                        {"frame", frame(left, top, panel, 30)},
                        {"outlet", "titleField"},
                        {"fontName", "HelveticaNeue-Bold"},
                        {"fontSize", 16},
                        {"textAlignment", "center"},
                        {"textColor", Json::array({1, 1, 1})}});
    subviews.push_back({{"class", "TextField"},
                        {"frame", frame(left, top + 40, panel, 31)},
                        {"outlet", "editText"},
                        {"fontSize", 16},
                        {"textColor", Json::array({0, 0, 0})},
                        {"backgroundColor", Json::array({1, 1, 1})}});
    subviews.push_back({{"class", "Button"},
                        {"frame", frame(left, top + 84, 140, 34)},
                        {"outlet", "cancelButton"},
                        {"title", "Cancel"},
                        {"fontSize", 15}});
    subviews.push_back({{"class", "Button"},
                        {"frame", frame(left + panel - 140, top + 84, 140, 34)},
                        {"outlet", "saveButton"},
                        {"title", "Save"},
                        {"fontSize", 15}});
    // The fourth component is the alpha that lets the screen below show through.
    return document("EditField", width, height, subviews, Json::array({0, 0, 0, 0.75}));
}

} // namespace

PanelOutput generatePresetLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"Presets", presetsPanel(false)});
    out.layouts.push_back({"iPad_Presets", presetsPanel(true)});
    out.layouts.push_back({"PresetsVCPackItem", listRow("PresetsVCPackItem", false, kOpensList)});
    out.layouts.push_back({"PresetsVCCategoriesItem", listRow("PresetsVCCategoriesItem", true, kOpensList)});
    out.layouts.push_back({"PresetsVCPresetsItem", listRow("PresetsVCPresetsItem", true, kJumpsToRig)});
    // The size repeats the selectArrow frame in listRow(), 20 by 29, so a change to one needs the
    // same change in the other.
    out.art.push_back({{"family", "plate"}, {"name", kJumpsToRig}, {"size", {20, 29}}, {"shape", "jumpArrow"}});
    out.layouts.push_back({"EditField", editField(false)});
    out.layouts.push_back({"iPad_EditField", editField(true)});
    return out;
}

} // namespace LayoutGen
