/*
 * Builds the JSON view trees for the tools page, in a phone and a tablet size, and for the BPM
 * picker, and lists art for them. Small helpers each return one node, toolsControls() arranges
 * them into the page's subviews, and toolsLayout() wraps those in a root view.
 * generateToolsLayouts() collects the documents and the art entries in one PanelOutput. The two
 * halves are tied only by image names, sizes and the segment counts, so a frame changed in the
 * tree needs the same change in its art entry.
 */
#include "ToolsLayouts.h"

#include <string>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

constexpr float kWidth = 320, kHeight = 568, kPickerHeight = 216;
// The tools page: a page of the phone's strip, a popover on the tablet whose top 44 points
// hold its title.
constexpr float kPhonePageHeight = 369, kTabletPopoverHeight = 443, kTabletTitleHeight = 44;
// The tuner bar's segments: 10 either side of the in-tune middle and one beyond; the tempo
// fader's: one per beat from 55 to 240.
constexpr int kTunerSegments = 22, kTempoSegments = 186;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// The root is the full 320 x 568 screen, not just the wheels, so the picker is placed by its
// distance from the bottom edge.
Json bpmPickerLayout()
{
    // 568 - 216 = 352, so the picker runs from y 352 to the bottom edge.
    const float top = kHeight - kPickerHeight;
    return {{"format", 1},
            {"owner", "BpmPickerViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"subviews",
               {{{"class", "PickerView"},
                 {"outlet", "thePicker"},
                 {"frame", frame(0, top, kWidth, kPickerHeight)},
                 {"backgroundColor", {0.08, 0.08, 0.08}}}}}}}};
}

Json label(const char* outlet, Json at, const std::string& text, float size, const char* alignment = "left")
{
    Json node = {{"class", "Label"}, {"frame", std::move(at)}, {"text", text},
                 {"fontSize", size}, {"textColor", {1, 1, 1}}, {"textAlignment", alignment}};
    // A null outlet leaves the key out altogether, since a null pointer cannot be turned into a
    // JSON string.
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

Json image(const char* outlet, Json at, const std::string& name)
{
    return {{"class", "ImageView"}, {"outlet", outlet}, {"frame", std::move(at)}, {"image", name}};
}

// A widget-kit control showing "<art>Off", lit "<art>On".
Json control(const char* cls, const char* outlet, Json at, const std::string& art)
{
    return {{"class", cls},
            {"outlet", outlet},
            {"frame", std::move(at)},
            {"image", art + "Off"},
            {"highlightedImage", art + "On"}};
}

// A hairline 300 wide, 10 in from either side of the 320-wide page. It takes y as given and does
// not go through toolsControls()'s `at`, so the caller adds `top` itself: 156 becomes 200 on the
// tablet.
Json separator(const char* outlet, float y)
{
    return {
        {"class", "View"}, {"outlet", outlet}, {"frame", frame(10, y, 300, 1)}, {"backgroundColor", {0.4, 0.4, 0.42}}};
}

// The controls from the top of the page; `top` leaves room for the tablet's title.
Json toolsControls(float top)
{
    auto at = [top](float x, float y, float w, float h) { return frame(x, top + y, w, h); };
    // The empty art name makes control() fill in plain "Off" and "On"; the two lines below must
    // replace both, because a level names a sample and a film instead. The width is 10 points a
    // segment, 10 x 22 = 220, which fits between the arrows ending at x 48 and starting at x 272.
    Json bar = control("UXBarLevel", "tunerLevel", at(50, 92, 10.0f * kTunerSegments, 18), "");
    bar["image"] = "Tools_TunerBarFirst";
    bar["highlightedImage"] = "Tools_TunerBarFilm";
    // The tuner bar is a readout, so it must not take touches as the tempo fader of the same kind
    // does.
    bar["userInteractionEnabled"] = false;
    // One point a segment: 186 points from x 124 end at 310, the page's right margin. The image
    // names are replaced as for the tuner bar.
    Json fader = control("UXLevel", "barLevel", at(124, 190, kTempoSegments, 26), "");
    fader["image"] = "Tools_TempoFirst";
    fader["highlightedImage"] = "Tools_TempoFilm";
    Json pitchwise = control("UXButton", "pitchwiseButton", at(210, 4, 100, 26), "Tools_FullTuner");
    // Starts hidden, as does the progress bar under it in the same column at x 180.
    Json decodeLabel = label("demoDecodeLabel", at(180, 300, 130, 14), "Preparing the song", 11);
    decodeLabel["hidden"] = true;
    // Has the frame of the BPM background and no picture of its own; it is listed after the
    // background and the text so that it lies over both and takes the tap.
    Json bpmButton = {{"class", "Button"}, {"outlet", "bpmDisplayButton"}, {"frame", at(10, 186, 108, 34)}};
    return Json::array({
        label("tunerLabel", at(10, 4, 150, 20), "TUNER", 14),
        pitchwise,
        image("tunerBackground", at(10, 28, 300, 60), "Tools_TunerBackground"),
        image("tunerArrowsBackground", at(10, 90, 300, 22), "Tools_ArrowsBackground"),
        label("tunerNote", at(110, 32, 100, 52), "", 36, "center"),
        image("tunerLeftArrow", at(18, 92, 30, 18), "Tools_ArrowLeft"),
        image("tunerRightArrow", at(272, 92, 30, 18), "Tools_ArrowRight"),
        bar,
        control("UXSwitch", "tunerActive", at(20, 118, 60, 30), "Tools_On"),
        control("UXSwitch", "tunerMute", at(240, 118, 60, 30), "Tools_Mute"),
        separator("tunerSeparatorLine", 156 + top),
        label("metronomeLabel", at(10, 162, 150, 20), "METRONOME", 14),
        image("bpmDisplayBackground", at(10, 186, 108, 34), "Tools_BpmBackground"),
        label("bpmDisplay", at(14, 186, 100, 34), "BPM:120.0", 15, "center"),
        bpmButton,
        fader,
        control("UXSwitch", "metronomeActive", at(20, 228, 60, 30), "Tools_On"),
        control("UXButton", "tapButton", at(240, 228, 70, 30), "Tools_Tap"),
        separator("demoSeparatorLine", 266 + top),
        label("demoLabel", at(10, 272, 150, 20), "DEMO SONGS", 14),
        control("UXSwitch", "demoPlay", at(20, 300, 60, 30), "Tools_Play"),
        control("UXButton", "demoChange", at(90, 300, 80, 30), "Demo1"),
        decodeLabel,
        {{"class", "ProgressView"},
         {"outlet", "demoDecodeProgress"},
         {"frame", at(180, 318, 130, 9)},
         {"hidden", true}},
    });
}

Json toolsLayout(bool tablet)
{
    // The lowest controls end at y 330 on the phone and, moved down by the title, at 374 on the
    // tablet, so both heights leave room below them.
    const float height = tablet ? kTabletPopoverHeight : kPhonePageHeight;
    // Adds 44 to every y on the tablet: the "TUNER" label goes from 4 to 48, clear of the title.
    Json subviews = toolsControls(tablet ? kTabletTitleHeight : 0);
    if (tablet)
        subviews.push_back(label("titleLabel", frame(0, 0, kWidth, kTabletTitleHeight), "Tools", 17, "center"));
    return {{"format", 1},
            {"owner", "ToolsViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, height)},
              {"backgroundColor", {0.12, 0.12, 0.13}},
              {"subviews", std::move(subviews)}}}};
}

// The name is the stem without a state: control() asks for it with "Off" and "On" added, so
// "Tools_Tap" here is "Tools_TapOff" and "Tools_TapOn" in the tree.
Json button(const std::string& name, float w, float h, const std::string& caption)
{
    return {{"family", "button"}, {"name", name}, {"size", {w, h}}, {"caption", caption}};
}

// The width is that of one segment, not of the whole control; `name` is the film the control shows
// as its highlighted image and `sample` its plain image.
Json level(const std::string& name, const std::string& sample, float w, float h, int segments)
{
    return {{"family", "level"}, {"name", name},         {"sample", sample},
            {"size", {w, h}},    {"segments", segments}, {"direction", "right"}};
}

} // namespace

PanelOutput generateToolsLayouts()
{
    PanelOutput out;
    // The names become file names in the output folder, and layoutgen stops if two layouts share
    // one.
    out.layouts.push_back({"BpmPickerViewController", bpmPickerLayout()});
    out.layouts.push_back({"Tools", toolsLayout(false)});
    out.layouts.push_back({"iPad_Tools", toolsLayout(true)});
    // 22 segments of 10 x 18 make up the 220 x 18 frame of "tunerLevel"; the shared constant keeps
    // the two in step.
    out.art.push_back(level("Tools_TunerBarFilm", "Tools_TunerBarFirst", 10, 18, kTunerSegments));
    out.art.push_back(level("Tools_TempoFilm", "Tools_TempoFirst", 1, 26, kTempoSegments));
    // The sizes repeat the frames of the image views that show these plates.
    for (const auto& [name, w, h] :
         {std::tuple{"Tools_TunerBackground", 300.0f, 60.0f}, std::tuple{"Tools_ArrowsBackground", 300.0f, 22.0f},
          std::tuple{"Tools_BpmBackground", 108.0f, 34.0f}})
        out.art.push_back({{"family", "plate"}, {"name", name}, {"size", {w, h}}, {"shape", "display"}});
    out.art.push_back({{"family", "plate"}, {"name", "Tools_ArrowLeft"}, {"size", {30, 18}}, {"shape", "arrowLeft"}});
    out.art.push_back({{"family", "plate"}, {"name", "Tools_ArrowRight"}, {"size", {30, 18}}, {"shape", "arrowRight"}});
    out.art.push_back(button("Tools_FullTuner", 100, 26, "FULL TUNER"));
    // One entry serves both the tuner's and the metronome's switch, which have the same 60 x 30
    // frame.
    out.art.push_back(button("Tools_On", 60, 30, "ON"));
    out.art.push_back(button("Tools_Mute", 60, 30, "MUTE"));
    out.art.push_back(button("Tools_Tap", 70, 30, "TAP"));
    out.art.push_back(button("Tools_Play", 60, 30, "PLAY"));
    return out;
}

} // namespace LayoutGen
