/*
 * Builds the JSON descriptions of the master effects' two panels, a phone page and a tablet panel,
 * along with the list of art they draw with. Small helpers each turn a position and a name into a
 * JSON view, and phonePage and padPanel gather these into subview arrays under a root that names
 * its owner. generateMasterFxLayouts returns both layouts with their art entries. Views and art
 * are joined by name alone, so an image name made by a helper has to match the name or sample of
 * its art entry.
 */
#include "MasterFxLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

constexpr float kPhoneWidth = 320, kPhoneHeight = 369;
constexpr float kPadWidth = 1024, kPadHeight = 300;
constexpr float kKnob = 44, kCaption = 14;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// The frame is 16 points high whatever the font size, and the text is centred. Titles reuse this
// with size 14 and then overwrite textAlignment, since centred text would float in the middle of
// their wide frames.
Json caption(float x, float y, float w, const std::string& text, float size = 11)
{
    return {{"class", "Label"},
            {"frame", frame(x, y, w, kCaption + 2)},
            {"text", text},
            {"fontName", "HelveticaNeue"},
            {"fontSize", size},
            {"textAlignment", "center"},
            {"textColor", Json::array({0.9, 0.9, 0.9})}};
}

// The outlet's characters are copied into the JSON string, so callers may pass the c_str() of a
// temporary, as addSend does.
Json onOff(float x, float y, const char* outlet)
{
    return {{"class", "UXSwitch"},
            {"frame", frame(x, y, 60, 30)},
            {"outlet", outlet},
            {"image", "SetupOnOFF"},
            {"highlightedImage", "SetupOnON"}};
}

// A knob of the master chain's film, or a selector of the film of its positions.
Json knob(float x, float y, const char* outlet, const char* film = "MasterKnob", const char* kind = "UXKnob")
{
    // Both image names come from the film's name: "MasterKnob" gives "MasterKnobFirst" and
    // "MasterKnobFilm", which must equal the sample and name of an art entry in
    // generateMasterFxLayouts.
    return {{"class", kind},
            {"frame", frame(x, y, kKnob, kKnob)},
            {"outlet", outlet},
            {"image", std::string(film) + "First"},
            {"highlightedImage", std::string(film) + "Film"}};
}

// A knob with its caption below.
void addKnob(Json& into, float x, float y, const char* outlet, const std::string& text, const char* film = "MasterKnob",
             const char* kind = "UXKnob")
{
    into.push_back(knob(x, y, outlet, film, kind));
    // Starting 18 points to the left and being 36 wider than the knob keeps the caption centred
    // under it: for a knob at x = 40, both centres are at 62.
    into.push_back(caption(x - 18, y + kKnob + 1, kKnob + 36, text));
}

// Subviews are placed relative to the section, which is why the knobs of all three phone sections
// share y = 4. A section of height 70 holds a knob from 4 to 48 and its caption from 49 to 65.
Json section(float y, float h, const char* outlet, Json subviews)
{
    return {{"class", "View"}, {"frame", frame(0, y, kPhoneWidth, h)}, {"outlet", outlet}, {"subviews", subviews}};
}

Json phonePage()
{
    Json reverb = Json::array(), eq = Json::array(), compressor = Json::array();
    addKnob(reverb, 40, 4, "reverbDecay", "DECAY");
    addKnob(reverb, 138, 4, "reverbColor", "COLOR");
    addKnob(reverb, 236, 4, "reverbOutput", "OUTPUT");
    addKnob(eq, 40, 4, "eqLow", "LOW");
    addKnob(eq, 138, 4, "eqMid", "MID");
    addKnob(eq, 236, 4, "eqHigh", "HIGH");
    addKnob(compressor, 24, 4, "compressorComp", "COMP");
    addKnob(compressor, 96, 4, "compressorOutput", "OUTPUT");
    // The two meters only show: the panel sets them from the compressor's readings.
    for (const auto& [x, outlet, text] :
         {std::tuple{180.0f, "compressorMeterGR", "REDUCTION"}, std::tuple{252.0f, "compressorMeterOut", "LEVEL"}}) {
        Json meter = knob(x, 4, outlet);
        meter["userInteractionEnabled"] = false;
        compressor.push_back(meter);
        // These captions are 72 wide, not addKnob's 80, because the meters stand 72 apart: they
        // span 166 to 238 and 238 to 310, meeting without overlap.
        compressor.push_back(caption(x - 14, 4 + kKnob + 1, kKnob + 28, text));
    }

    Json subviews = Json::array();
    // The background goes in first, so the controls added after it lie above it.
    subviews.push_back({{"class", "ImageView"},
                        {"frame", frame(0, 0, kPhoneWidth, kPhoneHeight)},
                        {"outlet", "background"},
                        {"image", "MasterBack"}});
    for (const auto& [y, outlet, text] : {std::tuple{8.0f, "reverbOn", "REVERB"}, std::tuple{124.0f, "eqOn", "EQ"},
                                          std::tuple{240.0f, "compressorOn", "COMPRESSOR"}}) {
        subviews.push_back(onOff(20, y, outlet));
        Json title = caption(90, y + 6, 140, text, 14);
        title["textAlignment"] = "left";
        subviews.push_back(title);
    }
    // Each section starts 36 points below its switch's top: the switch at y = 8 ends at 38 and its
    // section runs from 44 to 114, ahead of the next switch at 124. Moving a row means changing
    // both the switch's y and the section's.
    subviews.push_back(section(44, 70, "reverbSectionView", reverb));
    subviews.push_back(section(160, 70, "eqSectionView", eq));
    subviews.push_back(section(276, 70, "compressorSectionView", compressor));
    return {{"format", 1},
            {"owner", "MasterFxViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kPhoneWidth, kPhoneHeight)},
              {"backgroundColor", Json::array({0.1, 0.1, 0.11})},
              {"subviews", subviews}}}};
}

// One send of the tablet panel: its switch, effect selector, the three levels and the
// adjust control in both forms, the five-position one over the knob and hidden.
void addSend(Json& into, float x0, int number)
{
    // The number becomes part of each outlet's name, so send 1 yields "send1On", "send1Effect",
    // "send1Input" and so on. The owner's outlets have to follow the same pattern.
    const std::string s = "send" + std::to_string(number);
    Json title = caption(x0 + 10, 6, 200, "SEND " + std::to_string(number), 14);
    title["textAlignment"] = "left";
    into.push_back(title);
    into.push_back(onOff(x0 + 10, 34, (s + "On").c_str()));
    addKnob(into, x0 + 120, 26, (s + "Effect").c_str(), "EFFECT", "MasterEffectSelector", "UXKnobTrigger");
    float x = x0 + 10;
    for (const auto& [suffix, text] : {std::pair{"Input", "INPUT"}, std::pair{"Mix", "MIX"},
                                       std::pair{"Output", "OUTPUT"}, std::pair{"Adjust", "ADJUST"}}) {
        addKnob(into, x, 120, (s + suffix).c_str(), text);
        x += 60;
    }
    // After the loop x is one step past the last knob, so x - 60 is the ADJUST knob's own place:
    // for x0 = 0 the loop ends at 250 and both lie at 190. The selector gets no caption, as the
    // one under ADJUST serves both. Adding a level after ADJUST would break this alignment.
    Json delay = knob(x - 60, 120, (s + "AdjustDelay").c_str(), "MasterDelaySelector", "UXKnobTrigger");
    delay["hidden"] = true;
    into.push_back(delay);
}

Json padPanel()
{
    Json subviews = Json::array();
    addSend(subviews, 0, 1);
    // A send's knobs reach from x0 + 10 to x0 + 234, so an offset of 250 clears the first send,
    // and the second ends at 484, left of the EQ at 510.
    addSend(subviews, 250, 2);

    Json eqTitle = caption(510, 6, 200, "EQ", 14);
    eqTitle["textAlignment"] = "left";
    subviews.push_back(eqTitle);
    subviews.push_back(onOff(560, 4, "eqOn"));
    float y = 50;
    for (const auto& [band, name] :
         {std::pair{"eqLow", "LOW"}, std::pair{"eqMid", "MID"}, std::pair{"eqHig", "HIGH"}}) {
        float x = 520;
        for (const auto& [suffix, text] :
             {std::pair{"Freq", " FREQ"}, std::pair{"Q", " Q"}, std::pair{"Gain", " GAIN"}}) {
            // Outlet and caption are both joined from band and suffix: "eqLow" with "Freq" gives
            // the outlet "eqLowFreq" and the caption "LOW FREQ". The space between the words comes
            // from the suffix text.
            addKnob(subviews, x, y, (std::string(band) + suffix).c_str(), std::string(name) + text);
            x += 70;
        }
        y += 80;
    }

    Json compTitle = caption(760, 6, 200, "COMPRESSOR", 14);
    compTitle["textAlignment"] = "left";
    subviews.push_back(compTitle);
    subviews.push_back(onOff(760, 34, "compOn"));
    float x = 760;
    for (const auto& [outlet, text] : {std::pair{"compRatio", "RATIO"}, std::pair{"compAttach", "RELEASE"},
                                       std::pair{"compThres", "THRESHOLD"}, std::pair{"compMakeup", "MAKEUP"}}) {
        addKnob(subviews, x, 120, outlet, text);
        x += 70;
    }
    // The frame's 4 by 58 matches the size of the needle's art entry; change them together.
    subviews.push_back({{"class", "AnalogMeter"},
                        {"frame", frame(900, 40, 4, 58)},
                        {"outlet", "compMeter"},
                        {"image", "MasterCompressorNeedle"}});
    return {{"format", 1},
            {"owner", "PadMasterSlidingViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kPadWidth, kPadHeight)},
              {"backgroundColor", Json::array({0.1, 0.1, 0.11})},
              {"subviews", subviews}}}};
}

} // namespace

PanelOutput generateMasterFxLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"MasterFx", phonePage()});
    out.layouts.push_back({"iPad_RecorderMasterPanel", padPanel()});
    // The size is the knob's frame size, so the film's frames are drawn at the scale they are
    // shown.
    out.art.push_back({{"family", "rotary"},
                       {"name", "MasterKnobFilm"},
                       {"sample", "MasterKnobFirst"},
                       {"size", {kKnob, kKnob}},
                       {"frames", 64}});
    // The selectors have one frame per position, so a drag moves one position per frame's points.
    out.art.push_back({{"family", "rotary"},
                       {"name", "MasterEffectSelectorFilm"},
                       {"sample", "MasterEffectSelectorFirst"},
                       {"size", {kKnob, kKnob}},
                       {"frames", 8}});
    out.art.push_back({{"family", "rotary"},
                       {"name", "MasterDelaySelectorFilm"},
                       {"sample", "MasterDelaySelectorFirst"},
                       {"size", {kKnob, kKnob}},
                       {"frames", 5}});
    out.art.push_back({{"family", "background"}, {"name", "MasterBack"}, {"size", {kPhoneWidth, kPhoneHeight}}});
    out.art.push_back({{"family", "plate"}, {"name", "MasterCompressorNeedle"}, {"size", {4, 58}}, {"shape", "thumb"}});
    return out;
}

} // namespace LayoutGen
