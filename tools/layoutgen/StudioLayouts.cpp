/*
 * Produces the layouts of the transport bar, the channel strips and the track headers, together
 * with the list of button and background art they draw on. Small helpers make single nodes, the
 * page functions push them into a subviews array, and document wraps that array in a root view
 * with its owner. The transport and the strips come in a phone and a tablet form that share an
 * owner, so outlets and selectors common to both must keep the same names. Strips are stacked with
 * a running y, and later views are pushed over earlier ones. Art entries carry the image stem, to
 * which the controls add Off or On.
 */
#include "StudioLayouts.h"

#include <string>
#include <tuple>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

constexpr float kKnob = 44;
// A strip's height has to hold the column that addMixer stacks and, on audio strips, the controls
// that strip places from the bottom edge up. Adding a knob to the column uses 46 points of it.
constexpr float kPhoneStripWidth = 80, kPhoneStripHeight = 300, kPadStripWidth = 120, kPadStripHeight = 560;
constexpr float kHeaderWidth = 100, kHeaderHeight = 70;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// A control of two images, "<stem>Off" normal and "<stem>On" lit, sending its action on a
// value change (switches, knobs) or on a tap (plain buttons).
Json control(const char* kind, const std::string& outlet, Json at, const std::string& stem, const char* selector,
             const char* event = "valueChanged")
{
    // The stem TransportRecord, for example, gives TransportRecordOff and TransportRecordOn.
    Json node = {{"class", kind},
                 {"outlet", outlet},
                 {"frame", std::move(at)},
                 {"image", stem + "Off"},
                 {"highlightedImage", stem + "On"}};
    // A null selector leaves the control without an actions key. A selector ending in a colon
    // takes an argument, one without a colon takes none, so the spelling must match the method
    // exactly.
    if (selector)
        node["actions"] = Json::array({{{"event", event}, {"selector", selector}}});
    return node;
}

// Takes a fixed pair of images instead of an Off and On stem. The selector goes straight into the
// action, so unlike in control it must not be null.
Json knob(const std::string& outlet, float x, float y, const char* selector)
{
    return {{"class", "UXKnob"},
            {"outlet", outlet},
            {"frame", frame(x, y, kKnob, kKnob)},
            {"image", "RecorderKnobFirst"},
            {"highlightedImage", "RecorderKnobFilm"},
            {"actions", Json::array({{{"event", "valueChanged"}, {"selector", selector}}})}};
}

// Touch handling is left unset here; callers that lay an image over or under controls turn it off
// on the node they have just pushed.
Json image(const char* outlet, Json at, const std::string& name)
{
    return {{"class", "ImageView"}, {"outlet", outlet}, {"frame", std::move(at)}, {"image", name}};
}

// Touches are disabled so that a label can lie over a button, as bpmLabel does, and let taps
// through to it. A null outlet leaves the key out, which suits fixed captions such as DRUMS.
Json label(const char* outlet, Json at, const std::string& text, float size = 10)
{
    Json node = {{"class", "Label"},
                 {"frame", std::move(at)},
                 {"text", text},
                 {"fontName", "HelveticaNeue"},
                 {"fontSize", size},
                 {"textAlignment", "center"},
                 {"textColor", {0.9, 0.9, 0.9}},
                 {"userInteractionEnabled", false}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

Json document(const char* owner, float w, float h, Json subviews)
{
    return {{"format", 1},
            {"owner", owner},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, w, h)},
              {"backgroundColor", {0.09, 0.09, 0.1}},
              {"subviews", std::move(subviews)}}}};
}

// ---- the transport bar

Json phoneTransport()
{
    Json buttons = Json::array();
    // Four columns, 70 wide at a step of 78, start at 8, 86, 164 and 242 and end at 312, which
    // leaves 8 points at either side of the 320 wide bar.
    buttons.push_back(control("UXSwitch", "recordButton", frame(8, 3, 70, 43), "TransportRecord", "hitRec"));
    buttons.push_back(control("UXSwitch", "playButton", frame(86, 3, 70, 43), "TransportPlay", "hitPlay"));
    buttons.push_back(
        control("UXRowButton", "rewindButton", frame(164, 3, 70, 43), "TransportRewind", "hitRewind", "touchUpInside"));
    buttons.push_back(control("UXSwitch", "metronomeButton", frame(242, 3, 70, 43), "RecorderMetronome", "hitMetro"));
    buttons.push_back(image("metronomeImage", frame(242, 3, 70, 43), "TransportMetroOn"));
    // The image covers the metronome switch exactly and would take its taps if it accepted
    // touches. back() means the view pushed last, so this line has to follow that push directly.
    buttons.back()["userInteractionEnabled"] = false;
    buttons.push_back(
        control("UXButton", "bpmButton", frame(8, 48, 70, 35), "RecorderTempo", "hitBpm", "touchUpInside"));
    buttons.push_back(label("bpmLabel", frame(8, 48, 70, 35), "120.0", 13));
    buttons.push_back(control("UXSwitch", "gridButton", frame(86, 48, 70, 35), "GridSquareButton", "hitGrid"));
    buttons.push_back(
        control("UXButton", "undoButton", frame(164, 48, 70, 35), "UndoSquareButton", "hitUndo", "touchUpInside"));
    buttons.push_back(
        control("UXButton", "redoButton", frame(242, 48, 70, 35), "RedoSquareButton", "hitRedo", "touchUpInside"));
    Json scroll = {{"class", "ScrollView"},
                   {"outlet", "scrollView"},
                   {"frame", frame(0, 0, 320, 80)},
                   {"subviews", std::move(buttons)}};
    return document("TransportViewController", 320, 80, Json::array({scroll}));
}

Json padTransport()
{
    Json buttons = Json::array();
    // Every button sits in one row from 1 to 44 within the 45 high bar, so only x and, where it
    // differs from 67, the width are given.
    const auto at = [](float x, float w = 67) { return frame(x, 1, w, 43); };
    buttons.push_back(control("UXSwitch", "recordButton", at(8), "Studio_RecordButton", "hitRec"));
    buttons.push_back(control("UXSwitch", "playButton", at(80), "Studio_PlayButton", "hitPlay"));
    buttons.push_back(
        control("UXRowButton", "rewindButton", at(152), "Studio_RewindButton", "hitRewind", "touchUpInside"));
    buttons.push_back(control("UXSwitch", "metronomeButton", at(240, 70), "RecorderMetronome", "hitMetro"));
    buttons.push_back(image("metronomeImage", at(240, 70), "iPad_MetronomeOn"));
    buttons.back()["userInteractionEnabled"] = false;
    buttons.push_back(control("UXButton", "bpmButton", at(316, 80), "RecorderTempo", "hitBpm", "touchUpInside"));
    buttons.push_back(label("bpmLabel", at(316, 80), "120.0", 14));
    buttons.push_back(control("UXSwitch", "gridButton", at(420, 70), "Studio_GridButton", "hitGrid"));
    // The navigator switch, and the browser and new document buttons further on, have no
    // counterpart in phoneTransport, so their outlets stay unconnected when the phone's layout is
    // loaded.
    buttons.push_back(control("UXSwitch", "navigatorButton", at(496, 70), "StudioNavigator", "hitNavigator"));
    buttons.push_back(control("UXButton", "undoButton", at(600), "Studio_UndoButton", "hitUndo", "touchUpInside"));
    buttons.push_back(control("UXButton", "redoButton", at(672), "Studio_RedoButton", "hitRedo", "touchUpInside"));
    buttons.push_back(
        control("UXButton", "browserButton", at(800, 100), "StudioBrowser", "hitBrowser:", "touchUpInside"));
    buttons.push_back(
        control("UXButton", "newDocumentButton", at(908, 100), "StudioNew", "hitNewDocument", "touchUpInside"));
    Json scroll = {{"class", "ScrollView"},
                   {"outlet", "scrollView"},
                   {"frame", frame(0, 0, 1024, 45)},
                   {"subviews", std::move(buttons)}};
    return document("TransportViewController", 1024, 45, Json::array({scroll}));
}

// ---- the channel strips

// What both kinds of strip show, from the top: sends, (pan), mute and solo, meter and fader.
void addMixer(Json& into, bool pad, bool audio, float w)
{
    // The knob column is centred: x is 18 on the 80 wide phone strip and 38 on the 120 wide tablet
    // strip. On a phone audio strip y runs 30 for the send, 76 for pan, 122 for mute and solo,
    // then 148 for meter and fader, which end at 226. On a tablet audio strip the knobs start at
    // 66, mute and solo land at 342, and the fader spans 368 to 488.
    const float centre = (w - kKnob) / 2;
    constexpr float kStep = kKnob + 2;
    float y = 30;
    if (pad) {
        into.push_back({{"class", "AnalogMeter"},
                        {"outlet", "padMeter"},
                        {"frame", frame(w / 2 - 2, 4, 4, 58)},
                        {"image", "MasterCompressorNeedle"},
                        {"userInteractionEnabled", false}});
        into.push_back(image("clipLed", frame(w - 18, 6, 12, 12), "RecorderClipOn"));
        // Starts the knobs below the needle, which reaches down to 62. The three equaliser knobs
        // then take 66, 112 and 158, leaving y at 204 for the first send.
        y = 66;
        for (const auto& [outlet, selector] :
             {std::pair{"eqHiKnob", "eqHiTouched:"}, std::pair{"eqMidKnob", "eqMidTouched:"},
              std::pair{"eqLowKnob", "eqLowTouched:"}}) {
            into.push_back(knob(outlet, centre, y, selector));
            y += kStep;
        }
    }
    into.push_back(knob("send1Knob", centre, y, "sendTouched:"));
    y += kStep;
    if (pad) {
        into.push_back(knob("send2Knob", centre, y, "send2Touched:"));
        y += kStep;
    }
    // Drums strips get no pan knob, so their mute, solo and fader sit one step, 46 points, higher
    // than on an audio strip.
    if (audio) {
        into.push_back(knob("panKnob", centre, y, "panTouched:"));
        y += kStep;
    }
    into.push_back(control("UXSwitch", "muteButton", frame(4, y, 34, 20), "MixerMute", "muteTouched:"));
    into.push_back(control("UXSwitch", "soloButton", frame(w - 38, y, 34, 20), "MixerSolo", "soloTouched:"));
    y += 26;
    if (!pad) {
        Json meter = {{"class", "UXKnob"},
                      {"outlet", "analogMeter"},
                      {"frame", frame(6, y, 14, 78)},
                      {"image", "VULEDsFilmstripFirst"},
                      {"highlightedImage", "VULEDsFilmstripFilm"},
                      {"userInteractionEnabled", false}};
        into.push_back(meter);
    }
    // The phone's fader is as tall as the meter beside it and starts at x = 28, clear of the
    // meter's right edge at 20. The tablet has its needle at the top instead, so its fader takes
    // the centre column.
    const float faderHeight = pad ? 120 : 78;
    into.push_back({{"class", "UXLevelCursorVerticalBottom"},
                    {"outlet", "volumeSlider"},
                    {"frame", frame(pad ? centre : 28, y, 44, faderHeight)},
                    {"image", "RecorderFaderHandle"},
                    {"actions", Json::array({{{"event", "valueChanged"}, {"selector", "volumeTouched:"}}})}});
}

Json strip(bool pad, bool audio)
{
    const float w = pad ? kPadStripWidth : kPhoneStripWidth, h = pad ? kPadStripHeight : kPhoneStripHeight;
    Json subviews = Json::array();
    // Pushed before everything else so that it lies behind the controls. The tablet uses one
    // background for both kinds of strip, the phone one for each.
    subviews.push_back(image("mixerBackground", frame(0, 0, w, h),
                             pad     ? "iPad_Studio_ChannelBackground"
                             : audio ? "Studio_AudioChannelBackground"
                                     : "Studio_DrumsChannelBackground"));
    subviews.back()["userInteractionEnabled"] = false;
    if (audio) {
        subviews.push_back(control("UXSwitch", "fxButton", frame(4, 4, 48, 24), "MixerFxButton", "fxTouched:"));
        // Both lamps occupy the same frame and neither is marked hidden, so the layout itself does
        // not choose between lit and unlit.
        subviews.push_back(image("fxLedOff", frame(56, 12, 8, 8), "MixerFxLedOff"));
        subviews.push_back(image("fxLedOn", frame(56, 12, 8, 8), "MixerFxLedOn"));
    } else {
        subviews.push_back(label(nullptr, frame(0, 8, w, 14), "DRUMS", 10));
    }
    addMixer(subviews, pad, audio, w);
    if (audio) {
        // These are measured from the bottom edge, while addMixer works from the top. The highest
        // of them, the labels at h - 64, start at 236 on the phone, 10 points below the fader's
        // end, and at 496 on the tablet, 8 points below it. A taller column would run into them.
        subviews.push_back(control("UXSwitch", "recArmButton", frame(4, h - 52, 44, 26), "MixerButton", "armTouched:"));
        subviews.push_back(label("recArmLabel", frame(4, h - 64, 44, 12), "1"));
        subviews.push_back(image("recArmLed", frame(52, h - 44, 10, 10), "MixerLEDOff"));
        subviews.push_back(label("trackLabel", frame(w - 30, h - 64, 26, 12), "1"));
        subviews.push_back(control("UXButton", "fxEditButton", frame(4, h - 24, 44, 20), "StudioRigEdit",
                                   "fxEditTouched:", "touchUpInside"));
    }
    // On the phone this starts at x = 48, exactly where the rig button ends, so neither can be
    // widened without an overlap.
    subviews.push_back(control("UXButton", "masterButton", frame(w - 32, h - 24, 28, 20), "StudioMaster",
                               "masterTouched:", "touchUpInside"));
    // The owner carries no iPad_ prefix, since the same class stands behind both sizes.
    const char* owner = audio ? "AudioChannelStrip" : "DrumsChannelStrip";
    return document(owner, w, h, subviews);
}

// ---- the track headers

Json header(bool audio)
{
    Json subviews = Json::array();
    if (audio) {
        subviews.push_back(control("UXSwitch", "fxButton", frame(4, 6, 44, 26), "RecorderPadFx", "fxButtonPressed:"));
        // Sits just above the fx button and centred on it, at x = 26. Its image is the Off state
        // of the iPad_Studio_FX art entered below.
        subviews.push_back(image("fxAnimationView", frame(20, 2, 12, 4), "iPad_Studio_FXOff"));
        subviews.push_back(control("UXSwitch", "recButton", frame(52, 6, 44, 26), "MixerButton", "recButtonPressed:"));
    } else {
        subviews.push_back(label(nullptr, frame(4, 10, 92, 20), "DRUMS", 11));
    }
    subviews.push_back(
        control("UXSwitch", "muteButton", frame(4, 38, 44, 26), "RecorderPadMute", "muteButtonPressed:"));
    subviews.push_back(
        control("UXSwitch", "soloButton", frame(52, 38, 44, 26), "RecorderPadSolo", "soloButtonPressed:"));
    return document(audio ? "AudioHeaderViewController" : "DrumsHeaderViewController", kHeaderWidth, kHeaderHeight,
                    subviews);
}

// The states key is written only when a value is passed; with the default null the entry has no
// such key.
Json button(const std::string& name, float w, float h, const char* caption, Json states = nullptr)
{
    Json entry = {{"family", "button"}, {"name", name}, {"size", {w, h}}, {"caption", caption}};
    if (!states.is_null())
        entry["states"] = std::move(states);
    return entry;
}

} // namespace

PanelOutput generateStudioLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"TransportViewController", phoneTransport()});
    out.layouts.push_back({"iPad_TransportViewController", padTransport()});
    // Each pass adds the phone's strip under the plain name and the tablet's under the same name
    // with iPad_ in front.
    for (const bool audio : {true, false}) {
        const std::string name = audio ? "AudioChannelStrip" : "DrumsChannelStrip";
        out.layouts.push_back({name, strip(false, audio)});
        out.layouts.push_back({"iPad_" + name, strip(true, audio)});
    }
    out.layouts.push_back({"AudioHeaderViewController", header(true)});
    out.layouts.push_back({"DrumsHeaderViewController", header(false)});

    // Each name is the stem of a control placed above, so renaming one means changing both places.
    // The sizes are written as floats because the tuples in a braced list must all have one type;
    // a plain 70 would not compile beside 70.0f.
    for (const auto& [name, w, h, caption] :
         {std::tuple{"TransportRecord", 70.0f, 43.0f, "REC"}, std::tuple{"TransportPlay", 70.0f, 43.0f, "PLAY"},
          std::tuple{"TransportRewind", 70.0f, 43.0f, "REW"}, std::tuple{"GridSquareButton", 70.0f, 35.0f, "GRID"},
          std::tuple{"UndoSquareButton", 70.0f, 35.0f, "UNDO"}, std::tuple{"RedoSquareButton", 70.0f, 35.0f, "REDO"},
          std::tuple{"Studio_RecordButton", 67.0f, 43.0f, "REC"}, std::tuple{"Studio_PlayButton", 63.0f, 43.0f, "PLAY"},
          std::tuple{"Studio_RewindButton", 68.0f, 43.0f, "REW"}, std::tuple{"Studio_GridButton", 70.0f, 43.0f, "GRID"},
          std::tuple{"Studio_UndoButton", 67.0f, 43.0f, "UNDO"}, std::tuple{"Studio_RedoButton", 67.0f, 43.0f, "REDO"},
          std::tuple{"StudioNavigator", 70.0f, 43.0f, "NAV"}, std::tuple{"StudioBrowser", 100.0f, 43.0f, "PROJECTS"},
          std::tuple{"StudioNew", 100.0f, 43.0f, "NEW"}, std::tuple{"StudioRigEdit", 44.0f, 20.0f, "RIG"},
          std::tuple{"StudioMaster", 28.0f, 20.0f, "MFX"}})
        out.art.push_back(button(name, w, h, caption));
    out.art.push_back(button("iPad_Studio_FX", 12, 4, ""));
    // Sizes come from the strip constants, so the art follows when a strip is resized. The 4Inch
    // entries are 88 points taller, 388 against 300, at the same width.
    for (const auto& [name, w, h] :
         {std::tuple{"Studio_AudioChannelBackground", kPhoneStripWidth, kPhoneStripHeight},
          std::tuple{"Studio_AudioChannelBackground4Inch", kPhoneStripWidth, kPhoneStripHeight + 88},
          std::tuple{"Studio_DrumsChannelBackground", kPhoneStripWidth, kPhoneStripHeight},
          std::tuple{"Studio_DrumsChannelBackground4Inch", kPhoneStripWidth, kPhoneStripHeight + 88},
          std::tuple{"iPad_Studio_ChannelBackground", kPadStripWidth, kPadStripHeight}})
        out.art.push_back({{"family", "background"}, {"name", name}, {"size", {w, h}}});
    return out;
}

} // namespace LayoutGen
