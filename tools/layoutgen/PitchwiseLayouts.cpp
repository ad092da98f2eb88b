/*
 * Builds the tuner's screens as JSON trees, together with descriptions of some of the images those
 * trees name. Small helpers turn a frame, a name and an outlet into a view node, each screen
 * function strings such nodes into a list of subviews, and one wrapper adds the format number, the
 * owner and the root view. The public function at the end gathers the finished documents and then
 * the art entries. Nothing is kept between calls, so the link between a layout and its art is just
 * the image names and sizes, which have to be changed on both sides together.
 */
#include "PitchwiseLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// The panel area above the footer on the 3.5-inch phone.
constexpr float kWidth = 320, kHeight = 448, kFooterHeight = 32;

// A frame is x, y, width and height in that order, measured from the enclosing view's corner, so
// the footer's buttons start again at zero.
Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// Returns a list even though it holds one event, and Json::array keeps it a list. The event
// defaults to a button's tap; a control that reports a changing value has to pass its own, as the
// sensitivity slider does.
Json action(const char* selector, const char* event = "touchUpInside")
{
    return Json::array({{{"event", event}, {"selector", selector}}});
}

// A null outlet leaves the key out altogether instead of writing a null, which suits views the
// owner has no need to reach, such as the settings background.
Json image(const char* outlet, Json at, const std::string& name)
{
    Json node = {{"class", "ImageView"}, {"frame", std::move(at)}, {"image", name}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// Text is white and left-aligned unless told otherwise. Labels given an empty text here carry an
// outlet, while fixed captions pass a null one.
Json label(const char* outlet, Json at, const std::string& text, float size, const char* alignment = "left")
{
    Json node = {{"class", "Label"}, {"frame", std::move(at)}, {"text", text},
                 {"fontSize", size}, {"textColor", {1, 1, 1}}, {"textAlignment", alignment}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// A two-state button: "<name>Off" normal, "<name>On" selected.
Json toggle(const char* outlet, Json at, const std::string& name, const char* selector)
{
    // The base name is extended here, so "Pitchwise_On" asks for "Pitchwise_OnOff" and
    // "Pitchwise_OnOn". The art entry for the same button carries the base name without either
    // ending.
    Json node = {{"class", "Button"},
                 {"frame", std::move(at)},
                 {"image", name + "Off"},
                 {"selectedImage", name + "On"},
                 {"actions", action(selector)}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// A panel's root is clear: its background image covers it, and every fill under the trace
// is paid again on each frame the trace redraws.
Json document(const char* owner, Json subviews)
{
    return {{"format", 1},
            {"owner", owner},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"clipsToBounds", true},
              {"subviews", std::move(subviews)}}}};
}

Json containerLayout()
{
    // Four equal buttons fill the footer: 320 / 4 gives 80 points each, starting at 0, 80, 160 and
    // 240. The footer art below is declared as 80 by 32, so a change to the width, the footer
    // height or the number of buttons has to reach those entries too. Close has no outlet and acts
    // through its selector alone.
    const float w = kWidth / 4;
    Json footer = {
        {"class", "View"},
        {"outlet", "footerView"},
        {"frame", frame(0, kHeight - kFooterHeight, kWidth, kFooterHeight)},
        {"backgroundColor", {0.05, 0.05, 0.05}},
        {"subviews",
         {toggle("liveButton", frame(0, 0, w, kFooterHeight), "Pitchwise_FooterLive", "livePressed:"),
          toggle("studioButton", frame(w, 0, w, kFooterHeight), "Pitchwise_FooterStudio", "studioPressed:"),
          toggle("settingsButton", frame(2 * w, 0, w, kFooterHeight), "Pitchwise_FooterSettings", "settingsPressed:"),
          toggle(nullptr, frame(3 * w, 0, w, kFooterHeight), "Pitchwise_FooterClose", "closePressed:")}}};
    Json container = document("PitchwiseViewController", {std::move(footer)});
    // The wrapper sets no background colour, so the key is added afterwards. The container has no
    // background image of its own and takes plain black instead.
    container["root"]["backgroundColor"] = {0, 0, 0};
    return container;
}

Json liveLayout()
{
    // Both wings share their size and resting image and differ in outlet, position and lit image.
    // They mirror each other: the left spans 3 to 140 and the right 180 to 317, which leaves 3
    // points at either edge of the 320-point width.
    auto wing = [](const char* outlet, float x, const char* lit) {
        return Json{{"class", "UXLevel"},
                    {"outlet", outlet},
                    {"frame", frame(x, 30, 137, 360)},
                    {"image", "Pitchwise_LiveWingFirst"},
                    {"highlightedImage", lit}};
    };
    return document("PitchwiseLiveViewController",
                    {image("backgroundImage", frame(0, 0, kWidth, kHeight), "Pitchwise_LiveBackground"),
                     wing("leftValueWing", 3, "Pitchwise_LiveLeftWingOn"),
                     wing("rightValueWing", 180, "Pitchwise_LiveRightWingOn"),
                     image("middleLine", frame(131, 72, 60, 270), "Pitchwise_LiveMiddle"),
                     label("noteLabel", frame(60, 170, 200, 70), "", 36, "center"),
                     label("currentSettingsLabel", frame(11, 6, 200, 21), "", 13),
                     toggle("onButton", frame(12, 400, 90, 40), "Pitchwise_On", "onPressed:"),
                     toggle("muteButton", frame(218, 400, 90, 40), "Pitchwise_Mute", "mutePressed:")});
}

// The order of the list matters, since later views lie over earlier ones: background, trace,
// glass, then the readings. The glass runs from 20 to 380 and so encloses the trace, which runs
// from 96 to 366. Moving the trace after the glass would put it on top, and the on and mute
// buttons begin exactly where the glass ends.
Json studioLayout()
{
    return document("PitchwiseStudioViewController",
                    {image("backgroundImage", frame(0, 0, kWidth, kHeight), "Pitchwise_StudioBackground"),
                     {{"class", "SeismographView"}, {"outlet", "seismographView"}, {"frame", frame(6, 96, 310, 270)}},
                     image("glassImage", frame(0, 20, kWidth, 360), "Pitchwise_StudioGlass"),
                     label("freqLabel", frame(9, 30, 93, 47), "", 15),
                     label("centsLabel", frame(221, 30, 93, 47), "", 15, "right"),
                     label("noteLabel", frame(114, 22, 92, 50), "", 36, "center"),
                     label("noteMiniLabel", frame(283, 215, 28, 22), "", 14, "center"),
                     label("currentSettingsLabel", frame(11, 96, 100, 21), "", 11),
                     toggle("onButton", frame(12, 380, 90, 40), "Pitchwise_On", "onPressed:"),
                     toggle("muteButton", frame(218, 380, 90, 40), "Pitchwise_Mute", "mutePressed:")});
}

Json settingsLayout()
{
    Json subviews = {image(nullptr, frame(0, 0, kWidth, kHeight), "Pitchwise_SettingsBackground")};
    // A list's row: its caption, the button that opens the wheel and the value over it.
    const std::tuple<const char*, const char*, const char*, float> rows[] = {
        {"Temperament", "temperamentLabel", "temperamentPressed:", 20},
        {"Root Key", "rootKeyLabel", "rootKeyPressed:", 70},
        {"Transposition", "transpositionLabel", "transpositionPressed:", 120}};
    // Rows are 36 points high and 50 apart. The value label is pushed after its button so that it
    // shows on top, and is inset 8 points at both ends: the button spans 126 to 308, the label 134
    // to 300. The outlet belongs to the label, while the button has just its action.
    for (const auto& [caption, outlet, selector, y] : rows) {
        subviews.push_back(label(nullptr, frame(12, y, 110, 36), caption, 15));
        subviews.push_back({{"class", "Button"},
                            {"frame", frame(126, y, 182, 36)},
                            {"backgroundImage", "GenericButton2Off"},
                            {"actions", action(selector)}});
        subviews.push_back(label(outlet, frame(134, y, 166, 36), "", 15, "center"));
    }
    // The caption needs more room than the rows' captions above it.
    subviews.push_back(label(nullptr, frame(12, 170, 130, 36), "Reference (Hz)", 15));
    // The row continues the 50-point step at 170. The field is 32 high and starts at 172, which
    // centres it on its 36-point caption, and its left edge at 146 clears the wider caption, which
    // ends at 142.
    subviews.push_back({{"class", "TextField"},
                        {"outlet", "referenceTextField"},
                        {"frame", frame(146, 172, 100, 32)},
                        {"fontSize", 17},
                        {"textColor", {1, 1, 1}},
                        {"textAlignment", "center"}});
    subviews.push_back(label(nullptr, frame(12, 220, 110, 30), "Sensitivity", 15));
    subviews.push_back(label("volumeInLabel", frame(250, 220, 58, 30), "", 15, "right"));
    // This meter and the slider below it share the span from 40 to 280, so the handle travels
    // along the same length as the level. The meter takes no touches.
    subviews.push_back({{"class", "UXLevel"},
                        {"outlet", "volumeInMeter"},
                        {"frame", frame(40, 256, 240, 10)},
                        {"image", "Pitchwise_MeterFirst"},
                        {"highlightedImage", "Pitchwise_MeterFilm"},
                        {"userInteractionEnabled", false}});
    subviews.push_back({{"class", "UXLevelCursor"},
                        {"outlet", "sensitivitySlider"},
                        {"frame", frame(40, 270, 240, 30)},
                        {"image", "Horiz_SettingsFaderHandle"},
                        {"actions", action("sensitivityTouched:", "valueChanged")}});
    subviews.push_back(label(nullptr, frame(12, 312, 110, 24), "Input", 15));
    subviews.push_back({{"class", "UXLevel"},
                        {"outlet", "meterIn"},
                        {"frame", frame(40, 340, 240, 10)},
                        {"image", "Pitchwise_MeterFirst"},
                        {"highlightedImage", "Pitchwise_MeterFilm"},
                        {"userInteractionEnabled", false}});
    subviews.push_back(label("systemInfoLabel", frame(12, 370, 296, 21), "", 11));
    return document("PitchwiseSettingsViewController", std::move(subviews));
}

// Describes a button's art by its base name, its size in points and the caption drawn on it. The
// size should match the frame of the toggle that uses it.
Json button(const std::string& name, float w, float h, const char* caption)
{
    return {{"family", "button"}, {"name", name}, {"size", {w, h}}, {"caption", caption}};
}

} // namespace

PanelOutput generatePitchwiseLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"PitchwiseViewController", containerLayout()});
    out.layouts.push_back({"PitchwiseLiveViewController", liveLayout()});
    out.layouts.push_back({"PitchwiseStudioViewController", studioLayout()});
    out.layouts.push_back({"PitchwiseSettingsViewController", settingsLayout()});
    for (const char* name : {"Pitchwise_LiveBackground", "Pitchwise_StudioBackground", "Pitchwise_SettingsBackground"})
        out.art.push_back({{"family", "background"}, {"name", name}, {"size", {kWidth, 480}}});
    out.art.push_back(
        {{"family", "plate"}, {"name", "Pitchwise_StudioGlass"}, {"size", {kWidth, 360}}, {"shape", "glass"}});
    // Both names get the same 60 by 270 plate, the size of the middle line's frame. The live
    // layout names the first; the second carries the suffix for the 568-point-tall screen.
    for (const char* name : {"Pitchwise_LiveMiddle", "Pitchwise_LiveMiddle-568h"})
        out.art.push_back({{"family", "plate"}, {"name", name}, {"size", {60, 270}}, {"shape", "thumb"}});
    // Thirty segments of 8 points make 240, the width of both settings meters, and the height of
    // 10 matches theirs as well. Resizing a meter means changing the segment size or count here.
    out.art.push_back({{"family", "level"},
                       {"name", "Pitchwise_MeterFilm"},
                       {"sample", "Pitchwise_MeterFirst"},
                       {"size", {8, 10}},
                       {"segments", 30},
                       {"direction", "right"}});
    out.art.push_back(button("Pitchwise_On", 90, 40, "ON"));
    out.art.push_back(button("Pitchwise_Mute", 90, 40, "MUTE"));
    out.art.push_back(button("Pitchwise_FooterLive", 80, 32, "LIVE"));
    out.art.push_back(button("Pitchwise_FooterStudio", 80, 32, "STUDIO"));
    out.art.push_back(button("Pitchwise_FooterSettings", 80, 32, "SETTINGS"));
    out.art.push_back(button("Pitchwise_FooterClose", 80, 32, "CLOSE"));
    return out;
}

} // namespace LayoutGen
