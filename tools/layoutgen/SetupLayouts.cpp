/*
 * Builds the setup page as one JSON tree: a fixed 320 by 369 root holds a scroll view, which holds
 * a taller content view with the labels, switches, sliders and meters. Small helpers return one
 * node each, and setupPage collects the nodes from top to bottom in a single array before wrapping
 * it. Positions are fixed numbers down to the input line; from the monitoring rows on, a running y
 * places what follows. The finished tree leaves as one named entry of a PanelOutput.
 */
#include "SetupLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// A page of the phone's strip, also shown on the tablet.
constexpr float kWidth = 320, kHeight = 369, kContentHeight = 760;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// A null outlet leaves the key out altogether, so plain captions carry none. The height is fixed
// at 22, which the rows below count on when they centre a caption against a taller switch.
Json label(float x, float y, float w, const std::string& text, const char* outlet = nullptr)
{
    Json node = {{"class", "Label"}, {"frame", frame(x, y, w, 22)},
                 {"text", text},     {"fontName", "HelveticaNeue"},
                 {"fontSize", 14},   {"textColor", Json::array({1, 1, 1})}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// The stem is joined to upper-case OFF and ON, so the default gives SetupOnOFF and SetupOnON.
Json onOffSwitch(float x, float y, const char* outlet, const std::string& images = "SetupOn")
{
    return {{"class", "UXSwitch"},
            {"frame", frame(x, y, 60, 30)},
            {"outlet", outlet},
            {"image", images + "OFF"},
            {"highlightedImage", images + "ON"}};
}

Json meter(float x, float y, const char* outlet)
{
    return {{"class", "UXLevel"},
            {"frame", frame(x, y, 14, 144)},
            {"outlet", outlet},
            {"image", "LevelMeterFullFirst"},
            {"highlightedImage", "LevelMeterFullFirstFilm"}};
}

Json latencyButton(float x, float y, const char* caption, const char* outlet)
{
    return {{"class", "UXRadioSingle"},
            {"frame", frame(x, y, 104, 29)},
            {"outlet", outlet},
            {"title", caption},
            {"fontSize", 13},
            {"backgroundImage", "GenericButton2Off"},
            {"highlightedBackgroundImage", "GenericButton2On"}};
}

Json setupPage()
{
    Json content = Json::array();
    // Levels: a slider and its reading per row, the slider's bar and the live meters beside.
    for (const auto& [y, caption, slider, reading] :
         {std::tuple{10.0f, "Input level", "volumeInSlider", "volumeInLabel"},
          std::tuple{70.0f, "Output level", "volumeOutSlider", "volumeOutLabel"}}) {
        // With y = 10 the track spans 46 to 52 and the slider 34 to 64, so both centre on 49. The
        // slider ends at x = 176 and its margin at 206; the reading then fits from 207 to 235,
        // just short of the first meter at 236.
        content.push_back(label(20, y, 180, caption));
        // The track the thumb runs along, under the slider.
        content.push_back({{"class", "ImageView"},
                           {"frame", frame(50, y + 36, 126, 6)},
                           {"image", "Horiz_SettingsFaderTrack"},
                           {"userInteractionEnabled", false}});
        content.push_back({{"class", "UXLevelCursor"},
                           {"frame", frame(50, y + 24, 126, 30)},
                           {"outlet", slider},
                           {"image", "Horiz_SettingsFaderHandle"}});
        // Clear of the slider's touch margin, which reaches 30 points past its ends.
        content.push_back(label(207, y + 28, 28, "0", reading));
    }
    float x = 236;
    // Meters 14 wide at a step of 16 run from 236 to 314, inside the page's 320. A sixth would
    // start at 316 and cross the edge.
    for (const char* outlet : {"volumeInMeter", "volumeOutMeter", "meterIn", "meterOutLeft", "meterOutRight"}) {
        content.push_back(meter(x, 14, outlet));
        x += 16;
    }

    content.push_back(label(20, 170, 200, "Latency"));
    content.push_back(latencyButton(20, 196, "Low", "lowLatencyButton"));
    content.push_back(latencyButton(140, 196, "Ultra low", "ultraLowLatencyButton"));
    Json notice = label(20, 228, 280, "Buffer size set by another application", "abnormalBuffersizeLabel");
    notice["hidden"] = true;
    content.push_back(notice);

    content.push_back(label(20, 262, 200, "No feedback"));
    content.push_back(onOffSwitch(240, 258, "noFeedback"));
    content.push_back(label(20, 300, 120, "Input channel"));
    content.push_back(onOffSwitch(170, 296, "firstChannelSwitch", "SetupChannel1"));
    content.push_back(onOffSwitch(240, 296, "secondChannelSwitch", "SetupChannel2"));
    content.push_back(label(20, 338, 280, "Input:Unsupported", "whatMicConnected"));
    // Rows start at 372 and step by 40, leaving y at 612 for the account buttons. A caption sits 4
    // points lower than its switch because it is 22 high against 30, so both centre on y + 15.
    float y = 372;
    for (const auto& [caption, outlet] :
         {std::pair{"Built-in microphone monitoring", "builtInMic"},
          std::pair{"Monitoring during playback", "playbackMonitoring"},
          std::pair{"Recorder pre-roll", "recorderPreRoll"}, std::pair{"Auto sleep", "autoSleep"},
          std::pair{"Background audio", "backgroundAudio"}, std::pair{"Retain knob settings", "retainSettings"}}) {
        content.push_back(label(20, y + 4, 210, caption));
        content.push_back(onOffSwitch(240, y, outlet));
        y += 40;
    }
    // The recorder's account screens.
    for (const auto& [left, caption, outlet] :
         {std::tuple{20.0f, "FTP account", "ftpButton"}, std::tuple{140.0f, "Upload account", "scButton"}})
        content.push_back({{"class", "Button"},
                           {"frame", frame(left, y + 4, 110, 29)},
                           {"outlet", outlet},
                           {"title", caption},
                           {"fontSize", 13},
                           {"backgroundImage", "GenericButton2Off"},
                           {"highlightedBackgroundImage", "GenericButton2On"}});
    y += 44;
    // Here y is 656, so these labels end at 688. One more switch row would end them at 728, still
    // inside kContentHeight; two would end them at 768, past it.
    content.push_back(label(20, y + 10, 220, "", "systemInfoLabel"));
    content.push_back(label(250, y + 10, 50, "", "debugLabel"));

    // The content array is copied into the tree here, so a view pushed after this point would not
    // appear on the page.
    Json scroll = {{"class", "ScrollView"},
                   {"frame", frame(0, 0, kWidth, kHeight)},
                   {"outlet", "scrollView"},
                   {"showsHorizontalScrollIndicator", false},
                   {"subviews", Json::array({{{"class", "View"},
                                              {"frame", frame(0, 0, kWidth, kContentHeight)},
                                              {"outlet", "scrollContent"},
                                              {"subviews", content}}})}};
    return {{"format", 1},
            {"owner", "SetupViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"backgroundColor", Json::array({0.12, 0.12, 0.13})},
              {"subviews", Json::array({scroll})}}}};
}

} // namespace

PanelOutput generateSetupLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"Setup", setupPage()});
    return out;
}

} // namespace LayoutGen
