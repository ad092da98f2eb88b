/*
 * Builds the song player's JSON layouts: the page in a phone and a tablet form, one row of its
 * song list, and the progress panels shown while a task runs. Small helpers make single nodes, a
 * row helper appends a fader with its track and reading, and each layout function wraps its nodes
 * in a document with an owner. The page is laid out from the bottom up: the controls have a fixed
 * height and the list gets what is left. Layouts that differ just in size or wording come from one
 * function called with different arguments.
 */
#include "PlayerLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// Every horizontal position on the page assumes a width of 320, on the tablet too; the two forms
// differ in height and in where the footer goes.
constexpr float kWidth = 320, kPhonePageHeight = 369, kPopoverHeight = 600, kFooterHeight = 32;
constexpr float kRowHeight = 44;
// The controls under the list: a row of switches, then one cursor per row with its reading
// on the left, the position's duration on the right, both clear of the cursor's touch
// margin (30 points past either end).
constexpr float kCursorLeft = 110, kCursorWidth = 140, kCursorRowHeight = 34;
// The controls below the list: the switches' row and four cursor rows. The list takes the
// rest of the page, on a tablet down to the footer.
constexpr float kControlsHeight = 42 + 4 * kCursorRowHeight;
// With the 30-point margin the cursor, 110 to 250, takes touches from 80 to 280. The reading
// starts at 6 and ends at 76, and the duration runs from 282 to 318, so both stay outside by a few
// points. Widening any of these needs the sum done again.
constexpr float kReadingWidth = 70, kDurationLeft = 282, kDurationWidth = 36;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

Json actions(const char* selector, const char* event)
{
    return Json::array({{{"event", event}, {"selector", selector}}});
}

// A generic button with its caption, lit while on.
Json button(const char* cls, const char* outlet, Json at, const char* title, const char* selector,
            const char* event = "valueChanged")
{
    // The caption is text over a shared background, so a new button needs no art of its own. The
    // default event suits the switches; the push buttons pass "touchUpInside" instead.
    Json node = {{"class", cls},
                 {"frame", std::move(at)},
                 {"title", title},
                 {"fontSize", 12},
                 {"backgroundImage", "GenericButton2Off"},
                 {"highlightedBackgroundImage", "GenericButton2On"}};
    if (outlet)
        node["outlet"] = outlet;
    // Without a selector the node has no actions at all. The song row's play button and the
    // progress panel's cancel button are made this way and have just their outlets.
    if (selector)
        node["actions"] = actions(selector, event);
    return node;
}

// The size is fixed at 11 here; the progress title, which needs a larger one, overwrites it after
// the node is made.
Json label(const char* outlet, Json at, const char* text, const char* alignment = "left")
{
    Json node = {{"class", "Label"}, {"frame", std::move(at)}, {"text", text},
                 {"fontSize", 11},   {"textColor", {1, 1, 1}}, {"textAlignment", alignment}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// A horizontal fader on its track, with the reading at its left.
void cursorRow(Json& into, float y, const char* outlet, const char* selector, const char* reading, const char* caption)
{
    // All three parts are centred 17 points down the 34-point row: the label from 9 to 25, the
    // track from 14 to 20, the cursor from 2 to 32. A null reading makes the label a fixed
    // caption, as for volume and pitch; otherwise the caption is just the text shown at first.
    into.push_back(label(reading, frame(6, y + 9, kReadingWidth, 16), caption));
    // The track is a picture under the cursor and is pushed first so that the handle lies on it.
    // It ignores touches, leaving them to the cursor.
    into.push_back({{"class", "ImageView"},
                    {"frame", frame(kCursorLeft, y + 14, kCursorWidth, 6)},
                    {"image", "Horiz_SettingsFaderTrack"},
                    {"userInteractionEnabled", false}});
    into.push_back({{"class", "UXLevelCursor"},
                    {"frame", frame(kCursorLeft, y + 2, kCursorWidth, 30)},
                    {"outlet", outlet},
                    {"image", "Horiz_SettingsFaderHandle"},
                    {"actions", actions(selector, "valueChanged")}});
}

Json footer(float y)
{
    // Three points above and below leave buttons 26 high. Across, the gaps and margins are 5
    // points: three widths of 74, one of 73 and five gaps add up to 320, which is why the last
    // button is a point narrower.
    const float top = 3, height = kFooterHeight - 2 * top;
    return {{"class", "View"},
            {"outlet", "footerView"},
            {"frame", frame(0, y, kWidth, kFooterHeight)},
            {"backgroundColor", {0.08, 0.08, 0.09}},
            {"subviews",
             Json::array(
                 {button("UXSwitch", "addSongButton", frame(5, top, 74, height), "ADD SONG", "onAddSong"),
                  button("UXButton", nullptr, frame(84, top, 74, height), "DELETE", "onDeleteSong", "touchUpInside"),
                  button("UXButton", nullptr, frame(163, top, 74, height), "TO TRACK", "onToRec", "touchUpInside"),
                  // Demo routing: the song through the rig in place of the instrument.
                  button("UXButton", nullptr, frame(242, top, 73, height), "THRU AMP", "hackTriggerMode",
                         "touchUpInside")})}};
}

Json playerLayout(bool tablet)
{
    const float height = tablet ? kPopoverHeight : kPhonePageHeight;
    // On the phone 369 - 178 - 1 gives a list of 190 points; on the tablet the footer comes off as
    // well, and 600 - 178 - 32 - 1 gives 389. The phone's footer is not subtracted because it does
    // not stay on the page.
    const float listHeight = height - kControlsHeight - (tablet ? kFooterHeight : 0) - 1;
    Json subviews = Json::array();
    subviews.push_back({{"class", "ScrollView"},
                        {"outlet", "songsScroll"},
                        {"frame", frame(0, 0, kWidth, listHeight)},
                        {"backgroundColor", {0.05, 0.05, 0.06}}});
    // From here y walks down the controls, and the steps have to add up to kControlsHeight: this
    // gap of 6 and the 36 after the switches make its 42, then four rows of 34. On the phone the
    // switches start at 196, the cursor rows at 232, 266, 300 and 334, and the last row ends at
    // 368, inside the 369-point page.
    float y = listHeight + 6;
    subviews.push_back(button("UXSwitch", "playButton", frame(8, y, 60, 30), "PLAY", "onPlay"));
    subviews.push_back(button("UXSwitch", "loopButton", frame(74, y, 60, 30), "LOOP", "onLoop"));
    subviews.push_back(button("UXSwitch", "setAbutton", frame(140, y, 40, 30), "A", "onSetA"));
    subviews.push_back(button("UXSwitch", "setBbutton", frame(186, y, 40, 30), "B", "onSetB"));
    subviews.push_back(button("UXSwitch", "voiceCancel", frame(232, y, 80, 30), "VOICE CUT", "onVoiceCancel"));
    y += 36;
    cursorRow(subviews, y, "positionCursor", "onPositionTouched", "positionTime", "--:--");
    // Shares the position row, so it is added before y moves on and uses the same offset and
    // height as the reading on the left.
    subviews.push_back(label("durationTime", frame(kDurationLeft, y + 9, kDurationWidth, 16), "--:--", "right"));
    y += kCursorRowHeight;
    cursorRow(subviews, y, "volumeCursor", "onVolumeTouched", nullptr, "VOLUME");
    y += kCursorRowHeight;
    cursorRow(subviews, y, "timeCursor", "onTimeTouched", "timeLabel", "1.0x");
    y += kCursorRowHeight;
    cursorRow(subviews, y, "pitchCursor", "onPitchTouched", nullptr, "PITCH");
    // A phone's footer leaves the page for the foot of the screen while the page shows.
    subviews.push_back(footer(tablet ? height - kFooterHeight : 0));
    return {{"format", 1},
            {"owner", "PlayerViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, height)},
              {"backgroundColor", {0.12, 0.12, 0.13}},
              {"subviews", std::move(subviews)}}}};
}

// The play button and the name are both centred on the 44-point row, at 22. The name runs from 54
// to 312, clear of the button, which ends at 46.
Json itemLayout()
{
    return {{"format", 1},
            {"owner", "PlayerItemViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kRowHeight)},
              {"subviews", Json::array({button("UXRadioSingle", "songPlayButton", frame(6, 7, 40, 30), ">", nullptr),
                                        label("songName", frame(54, 12, 258, 20), "")})}}}};
}

// A task's progress panel: its title and what it does, the line it writes (the Wi-Fi task's
// address), the meter, the spinner, what cancelling does, and the cancel button.
Json progressLayout(const char* title, const char* description, const char* abort)
{
    constexpr float w = 300, h = 220;
    // The lambda can use w without capturing it because w is constexpr; as a plain const float it
    // would no longer compile.
    auto text = [](const char* outlet, float y, float height, const char* value) {
        return Json{{"class", "TextView"}, {"outlet", outlet}, {"frame", frame(10, y, w - 20, height)},
                    {"text", value},       {"fontSize", 12},   {"textColor", {1, 1, 1}}};
    };
    // The description gets 44 points, room for the two lines some callers write with a line break,
    // while each auxiliary line gets 22. Those two start empty and are reached through their
    // outlets.
    Json subviews = Json::array({
        label("titleLabel", frame(10, 8, w - 20, 20), title, "center"),
        text("mainDescription", 32, 44, description),
        text("auxText1", 80, 22, ""),
        text("auxText2", 102, 22, ""),
        {{"class", "ProgressView"}, {"outlet", "progressMeter"}, {"frame", frame(20, 128, w - 40, 9)}},
        {{"class", "ActivityIndicator"}, {"outlet", "activityIndicator"}, {"frame", frame(w / 2 - 10, 142, 20, 20)}},
        text("abortDescription", 160, 24, abort),
        button("Button", "cancelButton", frame(w / 2 - 50, h - 34, 100, 28), "Cancel", nullptr),
    });
    // Enlarges the title, which has to stay first in the list above for this to reach the right
    // node.
    subviews.front()["fontSize"] = 15;
    return {{"format", 1},
            {"owner", "UserInterfaceTaskViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, w, h)},
              {"backgroundColor", {0.1, 0.1, 0.11}},
              {"subviews", std::move(subviews)}}}};
}

} // namespace

PanelOutput generatePlayerLayouts()
{
    PanelOutput out;
    // Both forms name the same owner, so an outlet or selector changed in the shared function
    // changes for phone and tablet alike.
    out.layouts.push_back({"Player", playerLayout(false)});
    out.layouts.push_back({"iPad_Player", playerLayout(true)});
    out.layouts.push_back({"PlayerItem", itemLayout()});
    // The four waiting panels share one owner and the same outlets, and differ in their title,
    // description and the note on what cancelling does.
    out.layouts.push_back(
        {"PlayerDecodeWait",
         progressLayout("Preparing the song", "The song is converted once, so that it\nplays at any speed and pitch.",
                        "Cancel stops the conversion.")});
    out.layouts.push_back(
        {"PlayerWebWait",
         progressLayout("Wi-Fi import",
                        "On a computer on the same network, open\nthis address in a browser and send songs:",
                        "Cancel stops receiving songs.")});
    out.layouts.push_back({"PlayerExtractWait",
                           progressLayout("Music library import", "The chosen songs are copied to the\nplayer's songs.",
                                          "Cancel stops the import; copied songs stay.")});
    out.layouts.push_back(
        {"PlayerToRecWait", progressLayout("Copy to track", "The song is copied to the recorder's track.",
                                           "Cancel stops; the track keeps what it had.")});
    return out;
}

} // namespace LayoutGen
