/*
 * Builds the screens for external MIDI control and the foot controller as JSON view trees. Small
 * helpers make the single nodes, a builder per screen arranges them, and document wraps most of
 * the results in the common root; generateExternalControlLayouts pairs each tree with its layout
 * name. The outlet strings are the names by which the owning page reaches a view, so they must
 * match what that page expects. Subviews are listed from back to front, which matters wherever
 * frames overlap. The builders share constants but no changing state, so they can run in any
 * order.
 */
#include "ExternalControlLayouts.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// The panel's pages stand under its navigation bar: 320 x 513 less the bar.
constexpr float kPageWidth = 320, kPageHeight = 469, kToolbarHeight = 44;
// View autoresizing bits.
constexpr int kFlexibleLeftMargin = 1 << 0, kFlexibleWidth = 1 << 1, kFlexibleTopMargin = 1 << 3,
              kFlexibleHeight = 1 << 4;

// The order is x, y, width, height, measured from the parent's top left corner. Children therefore
// move with their parent: the toolbar buttons in associationsPage sit at y 7 although the bar
// itself starts at 425.
Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// Wraps a page's subviews in a root view at the origin. The root gets no autoresizing mask here;
// builders whose page should stretch with its container set one on layout["root"] afterwards. The
// Json arguments are taken by value and moved into the tree, so a caller that still needs its own
// copy can pass a plain variable.
Json document(const char* owner, float width, float height, Json subviews, Json background)
{
    return {{"format", 1},
            {"owner", owner},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, width, height)},
              {"backgroundColor", std::move(background)},
              {"subviews", std::move(subviews)}}}};
}

// White text in the given frame, aligned left unless told otherwise. It sets no outlet: a caller
// whose label is to be reached by the page adds one to the returned node before putting it in the
// tree. Adding it later would not work, because push_back stores a copy.
Json label(Json at, const std::string& text, float size, const char* alignment = "left")
{
    return {{"class", "Label"},
            {"frame", std::move(at)},
            {"text", text},
            {"fontSize", size},
            {"textColor", Json::array({1, 1, 1})},
            {"textAlignment", alignment}};
}

// The page wires its buttons' actions through their outlets.
Json button(Json at, const std::string& title, const char* outlet)
{
    // The outlet key is set from the start, so a caller that composes its outlet name at run time,
    // such as globalControlsPage, simply assigns over it.
    return {{"class", "Button"}, {"outlet", outlet}, {"frame", std::move(at)},
            {"title", title},    {"fontSize", 15},   {"titleColor", Json::array({1, 1, 1})}};
}

// Black on white, the reverse of the labels, so that the field stands out on the dark bar as a
// place to type.
Json numberField(const char* outlet, Json at)
{
    return {{"class", "TextField"},
            {"outlet", outlet},
            {"frame", std::move(at)},
            {"fontSize", 18},
            {"textAlignment", "center"},
            {"textColor", Json::array({0, 0, 0})},
            {"backgroundColor", Json::array({1, 1, 1})}};
}

// Lines of text one under the other, centred in the page's width.
void addLines(Json& subviews, float top, float size, std::initializer_list<const char*> lines)
{
    // The line height follows the font size: at 14 points it is 22, so three lines from 120 stand
    // at 120, 142 and 164 and end at 186. The top is a copy, so the caller's own position does not
    // move and it must leave room for the lines itself.
    const float lineHeight = size + 8;
    for (const char* line : lines) {
        subviews.push_back(label(frame(10, top, kPageWidth - 20, lineHeight), line, size, "center"));
        top += lineHeight;
    }
}

// The bar the controller number is typed in, as a layout of its own that the page adds when
// editing starts: a phone's covers the page, a tablet's is a strip over the main screen. Its
// top is where the keyboard pushes it.
Json editBar(bool tablet)
{
    const float width = tablet ? 1024 : kPageWidth, height = tablet ? 66 : 504;
    // The row is 300 points wide: the label takes 0 to 120, the field 124 to 204 and the button
    // 214 to 300. Centring it puts its left edge at 10 on the phone and at 362 on the tablet.
    const float left = (width - 300) / 2;
    return document(
        "ExternalControlMIDIViewController", width, height,
        Json::array({label(frame(left, 18, 120, 30), "Control (CC)", 15),
                     numberField(tablet ? "padEditText" : "editText", frame(left + 124, 18, 80, 30)),
                     button(frame(left + 214, 18, 86, 30), "Done", tablet ? "padEditDoneButton" : "editDoneButton")}),
        Json::array({0.1, 0.1, 0.1, 0.95}));
}

// The two promotion pages, each a layout of its own that the page lays over its list.
Json promotionPage(int page)
{
    Json subviews = Json::array();
    // Page 1 is the offer; any other number gives the second page.
    if (page == 1) {
        subviews.push_back(label(frame(10, 30, kPageWidth - 20, 40), "Connect your pedalboard", 20, "center"));
        addLines(subviews, 90, 14, {"Kelvo MIDI 2 and Kelvo PRO bring", "any MIDI pedalboard to Tonewell."});
        // The button pairs share one grid: 20 to 155 and 165 to 300, which leaves 20 points at
        // either edge and 10 between them. The single Next button is centred, (320 - 140) / 2 =
        // 90.
        subviews.push_back(button(frame(20, 190, 135, 34), "Learn more", "learnMoreButton"));
        subviews.push_back(button(frame(165, 190, 135, 34), "Buy now", "buyNowButton"));
        subviews.push_back(button(frame(20, 250, 135, 34), "Learn more PRO", "learnMoreProButton"));
        subviews.push_back(button(frame(165, 250, 135, 34), "Buy PRO", "buyNowProButton"));
        subviews.push_back(button(frame(90, 380, 140, 34), "Next", "nextButton"));
    } else {
        // The picture goes in first because the lines of text stand on it. It ends at 370, so the
        // two buttons at 380 stay clear of it.
        subviews.push_back({{"class", "ImageView"},
                            {"outlet", "adPage2Background"},
                            {"frame", frame(0, 0, kPageWidth, 370)},
                            {"backgroundColor", Json::array({0.12, 0.12, 0.13})}});
        addLines(subviews, 40, 14, {"Choose MIDI Learn on a rig control,", "then move a control on your device."});
        subviews.push_back(button(frame(20, 380, 135, 34), "Show list", "showBrowserButton"));
        subviews.push_back(button(frame(165, 380, 135, 34), "Don't show", "dontShowButton"));
    }
    Json layout = document("ExternalControlMIDIViewController", kPageWidth, kPageHeight, std::move(subviews),
                           Json::array({0.15, 0.15, 0.16}));
    // The mask lets the page follow the size of the view it is laid over.
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

Json associationsPage()
{
    // The list gets what the toolbar leaves, 469 - 44 = 425 points. The table, the notice and the
    // toolbar's top all use this value, so a change of the bar's height carries through to the
    // three of them.
    const float list = kPageHeight - kToolbarHeight;
    Json subviews = Json::array();
    subviews.push_back({{"class", "TableView"},
                        {"outlet", "tableView"},
                        {"frame", frame(0, 0, kPageWidth, list)},
                        {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                        {"backgroundColor", Json::array({0.2, 0.2, 0.2})}});
    Json notice = Json::array();
    addLines(
        notice, 120, 14,
        {"No MIDI associations yet.", "Choose MIDI Learn on a rig control,", "then move a control on your device."});
    // The notice has the table's frame and mask and comes after it, so it covers the table
    // completely once shown. It starts hidden and is switched through its outlet.
    subviews.push_back({{"class", "View"},
                        {"outlet", "noItemsView"},
                        {"frame", frame(0, 0, kPageWidth, list)},
                        {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                        {"backgroundColor", Json::array({0.2, 0.2, 0.2})},
                        {"hidden", true},
                        {"subviews", std::move(notice)}});
    // The flexible top margin keeps the bar at the bottom edge when the page grows, while the
    // table above takes up the extra height. The buttons are 30 high with 7 points above and
    // below, which makes up the bar's 44.
    subviews.push_back({{"class", "View"},
                        {"frame", frame(0, list, kPageWidth, kToolbarHeight)},
                        {"autoresizingMask", kFlexibleWidth | kFlexibleTopMargin},
                        {"backgroundColor", Json::array({0.08, 0.08, 0.08})},
                        {"subviews", Json::array({button(frame(10, 7, 100, 30), "Edit", "barButtonEdit"),
                                                  button(frame(210, 7, 100, 30), "Delete", "barButtonDelete")})}});
    return document("ExternalControlMIDIViewController", kPageWidth, kPageHeight, subviews,
                    Json::array({0.2, 0.2, 0.2}));
}

// One row of the associations list. The layers are, from the back: the light ground for a selected
// row, the texts, and a button over the full row. Keep the button last, so that a tap on a text
// still lands on it.
Json associationRow()
{
    const float height = 44;
    Json subviews = Json::array();
    // Hidden at first; it must stay the first subview, or it would cover the texts when shown.
    subviews.push_back({{"class", "View"},
                        {"outlet", "backForSelected"},
                        {"frame", frame(0, 0, kPageWidth, height)},
                        {"backgroundColor", Json::array({0.85, 0.85, 0.85})},
                        {"hidden", true}});
    Json name = label(frame(12, 0, 220, height), "", 16);
    name["outlet"] = "label1";
    // The second and third labels start at the name's left edge and are 10 points wide. They carry
    // no hidden flag, so text put into them would be drawn over the start of the name.
    Json hidden2 = label(frame(12, 0, 10, height), "", 12);
    hidden2["outlet"] = "label2";
    Json hidden3 = label(frame(12, 0, 10, height), "", 12);
    hidden3["outlet"] = "label3";
    // The number's column runs from 236 to 308 and is aligned right, which leaves the same 12
    // points at the right edge as the name has at the left.
    Json controller = label(frame(236, 0, 72, height), "", 16, "right");
    controller["outlet"] = "label4";
    // The elements of a braced list are constant, so the nodes are copied into the tree; their
    // outlets must be set before this loop.
    for (auto& node : {name, hidden2, hidden3, controller})
        subviews.push_back(node);
    subviews.push_back({{"class", "Button"}, {"outlet", "selectButton"}, {"frame", frame(0, 0, kPageWidth, height)}});
    return document("MidiAssociationsBrowserElem", kPageWidth, height, subviews, Json::array({0.2, 0.2, 0.2}));
}

// The page of fixed commands: a channel line on top, then a row for each command with its number,
// a Learn and a Clear button. The rows come from a table, so a further command needs one more
// entry there and its three outlets in the owning page.
Json setupPage()
{
    struct Row {
        const char* title;
        // Given to both the Learn and the Clear button of a row, so the tag names the command and
        // the outlet tells the two buttons apart.
        int tag;
        const char* label;
        const char* learn;
        const char* clear;
    };
    // The tags do not follow the order on the screen: Rewind stands above Record but has 5 to its
    // 4, and the presets come last with 0 and 1. Rows can be moved freely as long as each keeps
    // its tag.
    constexpr std::array<Row, 6> kRows{
        {{"Tuner", 2, "ccLabelTuner", "ccButtonTuner", "ccClearTuner"},
         {"Play", 3, "ccLabelPlay", "ccButtonPlay", "ccClearPlay"},
         {"Rewind", 5, "ccLabelRewind", "ccButtonRewind", "ccClearRewind"},
         {"Record", 4, "ccLabelRecord", "ccButtonRecord", "ccClearRecord"},
         {"Preset up", 0, "ccLabelPresetUp", "ccButtonPresetUp", "ccClearPresetUp"},
         {"Preset down", 1, "ccLabelPresetDown", "ccButtonPresetDown", "ccClearPresetDown"}}};
    constexpr float kRowHeight = 50, kTop = 70;
    Json subviews = Json::array();
    subviews.push_back(label(frame(15, 15, 170, 40), "MIDI Receive", 17));
    Json channel = label(frame(190, 15, 60, 40), "", 17, "right");
    channel["outlet"] = "midiChannelLabel";
    subviews.push_back(channel);
    // Spans the whole channel line and comes after its two labels, so a tap anywhere on the line
    // reaches the button.
    subviews.push_back(button(frame(0, 15, kPageWidth, 40), "", "midiChannelButton"));
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        // Row 0 stands at 70 and row 5 at 320, ending at 360, well inside the page's 469. At this
        // row height there is room for two more.
        const float y = kTop + static_cast<float>(i) * kRowHeight;
        subviews.push_back(label(frame(15, y, 130, 40), row.title, 16));
        Json number = label(frame(150, y, 60, 40), "", 16, "right");
        number["outlet"] = row.label;
        subviews.push_back(number);
        // The Learn button covers the number's place: 145 to 215 against 150 to 210. The two are
        // not meant to be read together, and both have outlets through which the page can show one
        // or the other.
        Json learn = button(frame(145, y + 5, 70, 30), "Learn", row.learn);
        learn["tag"] = row.tag;
        subviews.push_back(learn);
        Json clear = button(frame(230, y + 5, 70, 30), "Clear", row.clear);
        clear["tag"] = row.tag;
        subviews.push_back(clear);
    }
    return document("ExternalControlMIDISettings", kPageWidth, kPageHeight, subviews, Json::array({0.2, 0.2, 0.2}));
}

// A picker at the bottom of a half transparent black page, so what lies behind stays visible but
// dimmed. The picker starts at 469 - 216 = 253, and its flexible top margin keeps it at the bottom
// edge when the page grows.
Json receivePicker()
{
    constexpr float kPickerHeight = 216;
    return document("MIDIReceivePickerViewController", kPageWidth, kPageHeight,
                    Json::array({{{"class", "PickerView"},
                                  {"outlet", "thePicker"},
                                  {"frame", frame(0, kPageHeight - kPickerHeight, kPageWidth, kPickerHeight)},
                                  {"autoresizingMask", kFlexibleWidth | kFlexibleTopMargin},
                                  {"backgroundColor", Json::array({0.08, 0.08, 0.08})}}}),
                    Json::array({0, 0, 0, 0.5}));
}

// The message box waits beside the grey ground; the overlay puts it on the ground, centred.
Json learnOverlay()
{
    constexpr float kWidth = 320, kHeight = 480, kBoxWidth = 240, kBoxHeight = 140;
    Json box = {{"class", "View"},
                {"outlet", "mpNotificationView"},
                {"frame", frame(0, 0, kBoxWidth, kBoxHeight)},
                {"backgroundColor", Json::array({0.15, 0.15, 0.15, 0.9})},
                {"subviews", Json::array({{{"class", "ImageView"},
                                           {"outlet", "mpIcon"},
                                           {"frame", frame((kBoxWidth - 50) / 2, 20, 50, 50)},
                                           {"image", "MidiLearnIcon"},
                                           {"highlightedImage", "MidiLearnIconOn"},
                                           {"contentMode", "center"}},
                                          [] {
                                              Json message = label(frame(10, 90, kBoxWidth - 20, 30), "", 17, "center");
                                              message["outlet"] = "opInProgressLabel";
                                              return message;
                                          }()})}};
    // The dimming sits in this view and not in the root, whose background below is fully
    // transparent. The fourth number of a colour is its opacity. Unlike the box, the ground
    // stretches with the overlay.
    Json ground = {{"class", "View"},
                   {"outlet", "mpGrayView"},
                   {"frame", frame(0, 0, kWidth, kHeight)},
                   {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                   {"backgroundColor", Json::array({0, 0, 0, 0.6})}};
    return {{"format", 1},
            {"owner", "MidiLiveAssociation"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"backgroundColor", Json::array({0, 0, 0, 0})},
              {"subviews", Json::array({ground, box})}}}};
}

// The foot controller's panel: where the board goes, the frame behind the list of boards,
// and the promotion the panel lays over itself until a board has once been connected.
Json stompdeckPanel()
{
    // The height of the board's picture. boardPage is 180 high and bluetoothDevicesPage takes 180
    // off the page's height with numbers of their own, so the three must be changed together.
    const float board = 180;
    Json promotion = Json::array();
    promotion.push_back(label(frame(10, 40, kPageWidth - 20, 40), "Kelvo Stompdeck", 22, "center"));
    addLines(promotion, 100, 14,
             {"A wireless foot controller:", "four switches, two pedal inputs,", "no cables to your tablet."});
    // The three buttons are placed from the bottom edge, 50 points apart: 299, 349 and 399. The
    // lines above end at 166, which leaves the middle of the page free.
    promotion.push_back(button(frame(100, kPageHeight - 170, 120, 40), "Learn More", "learnMoreButton"));
    promotion.push_back(button(frame(100, kPageHeight - 120, 120, 40), "Buy Now", "buyNowButton"));
    promotion.push_back(button(frame(100, kPageHeight - 70, 120, 40), "Next", "nextPageButton"));
    Json subviews = Json::array();
    // Hidden at first, while the list panel keeps its place below, starting at 180 with 289 points
    // of height.
    subviews.push_back({{"class", "View"},
                        {"outlet", "boardPlaceHolder"},
                        {"frame", frame(0, 0, kPageWidth, board)},
                        {"hidden", true}});
    subviews.push_back({{"class", "View"},
                        {"outlet", "devicesListPanel"},
                        {"frame", frame(0, board, kPageWidth, kPageHeight - board)},
                        {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                        {"backgroundColor", Json::array({0, 0, 0})}});
    // Last in the list, so that it lies over both the board's place and the list panel and covers
    // the full page.
    subviews.push_back({{"class", "View"},
                        {"outlet", "adPage"},
                        {"frame", frame(0, 0, kPageWidth, kPageHeight)},
                        {"backgroundColor", Json::array({0.15, 0.15, 0.15})},
                        {"subviews", std::move(promotion)}});
    Json layout = document("ExternalControlStompdeckViewController", kPageWidth, kPageHeight, std::move(subviews),
                           Json::array({0, 0, 0}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

// The boards the scan found, and the searching or connecting notice over the list.
Json bluetoothDevicesPage()
{
    // Gives 289 points, the same as the list panel in stompdeckPanel that lies below the board.
    const float width = kPageWidth, height = kPageHeight - 180;
    // The status text starts 8 points right of the indicator, which spans 100 to 120; both stand
    // at y 20 and are 20 high, so they read as one line.
    Json status = label(frame(128, 20, 140, 20), "", 15);
    status["outlet"] = "searchingLabel";
    Json layout = document(
        "KelvoSDBluetoothDevicesViewController", width, height,
        Json::array(
            {{{"class", "TableView"},
              {"outlet", "devicesTable"},
              {"frame", frame(0, 0, width, height)},
              {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
              {"backgroundColor", Json::array({0, 0, 0})}},
             {{"class", "ActivityIndicator"}, {"outlet", "searchingIndicator"}, {"frame", frame(100, 20, 20, 20)}},
             status}),
        Json::array({0, 0, 0}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

// The foot controller's picture with its lamps, signal, battery and name; the page dims it
// while no board is ready.
Json boardPage()
{
    constexpr float kWidth = 320, kHeight = 180;
    // A picture node with its outlet and image name. The battery's frame below is written out
    // instead, since it has a colour and no image.
    const auto image = [](const char* outlet, Json at, const char* name) {
        return Json{{"class", "ImageView"}, {"outlet", outlet}, {"frame", std::move(at)}, {"image", name}};
    };
    Json subviews = Json::array();
    subviews.push_back(image("boardBackground", frame(0, 0, kWidth, kHeight), "StompdeckBoard"));
    // The upright and the landscape picture share one frame and are both in the tree; this one
    // starts hidden, so turning the device needs a switch of the flags and no second layout.
    Json landscape = image("landscapeBoardBackground", frame(0, 0, kWidth, kHeight), "StompdeckBoard-Landscape");
    landscape["hidden"] = true;
    subviews.push_back(landscape);
    subviews.push_back({{"class", "TextField"},
                        {"outlet", "nameField"},
                        {"frame", frame(14, 12, 190, 28)},
                        {"fontSize", 16},
                        {"textColor", Json::array({1, 1, 1})}});
    subviews.push_back(image("proximityLevel", frame(224, 16, 24, 18), "BT0"));
    subviews.push_back({{"class", "ImageView"},
                        {"outlet", "batteryLevel"},
                        {"frame", frame(254, 16, 12, 18)},
                        {"backgroundColor", Json::array({0.6, 0.6, 0.6})}});
    // The charge lies 2 points inside the grey battery on each side: 254 + 2, 16 + 2, 12 - 4 and
    // 18 - 4. It must come after the battery to be seen, and a change to the battery's frame has
    // to be repeated here.
    subviews.push_back({{"class", "View"},
                        {"outlet", "batteryView"},
                        {"frame", frame(256, 18, 8, 14)},
                        {"backgroundColor", Json::array({0.3, 0.85, 0.3})}});
    Json percent = label(frame(270, 16, 46, 18), "", 13);
    percent["outlet"] = "batteryLevelLabel";
    subviews.push_back(percent);
    // The lamps under the picture's four switches, A to D; lit only by the board.
    for (int i = 0; i < 4; ++i)
        subviews.push_back({{"class", "Button"},
                            {"outlet", "boardButton" + std::to_string(i)},
                            {"frame", frame(21 + 78 * static_cast<float>(i), 128, 44, 14)},
                            {"userInteractionEnabled", false}});
    return document("KelvoSDBoardViewController", kWidth, kHeight, std::move(subviews), Json::array({0, 0, 0, 0}));
}

// The connected board's controls: the two mode buttons, the frames of the four switch tiles
// in the switches' colours, and the two input meters with what they drive. The page puts
// its tiles and meters into the frames.
Json boardControlsPage()
{
    constexpr float kWidth = 320, kHeight = 344;
    // One colour per switch, in the order A to D. The number of entries also sets the number of
    // tiles, and the letters in the loop below reach no further than four.
    const std::array<Json, 4> colours{Json::array({0.95, 0.3, 0.25}), Json::array({0.35, 0.85, 0.35}),
                                      Json::array({0.3, 0.6, 1.0}), Json::array({1.0, 0.8, 0.2})};
    Json subviews = Json::array();
    subviews.push_back(button(frame(10, 26, 145, 30), "Presets", "presetButton"));
    subviews.push_back(button(frame(165, 26, 145, 30), "Direct FX", "directFxButton"));
    // The tiles are 70 wide and 78 apart, from 10 to 80 up to 244 to 314. Their outlets are tileA
    // to tileD; the name starts as a std::string because adding a character to a plain literal
    // would move its pointer instead of joining the two.
    for (std::size_t i = 0; i < colours.size(); ++i)
        subviews.push_back({{"class", "View"},
                            {"outlet", std::string("tile") + "ABCD"[i]},
                            {"frame", frame(10 + 78 * static_cast<float>(i), 64, 70, 70)},
                            {"backgroundColor", colours[i]}});
    Json meters = Json::array();
    for (int input = 0; input < 2; ++input) {
        // Positions here count from the top of slidersView, not of the page. The captions stand at
        // 10 and 76 and the meters at 34 and 100, so the second meter ends at 124, inside the
        // view's 145.
        const float top = 10 + 66 * static_cast<float>(input);
        Json caption = label(frame(10, top, 300, 20), "", 13);
        // The outlets count from 1 while the loop counts from 0: sliderLabel1 and meter1 belong to
        // the first input.
        caption["outlet"] = "sliderLabel" + std::to_string(input + 1);
        meters.push_back(caption);
        meters.push_back({{"class", "View"},
                          {"outlet", "meter" + std::to_string(input + 1)},
                          {"frame", frame(10, top + 24, 300, 24)}});
    }
    subviews.push_back(
        {{"class", "View"}, {"outlet", "slidersView"}, {"frame", frame(0, 180, 320, 145)}, {"subviews", meters}});
    Json layout =
        document("BoardControlsViewController", kWidth, kHeight, std::move(subviews), Json::array({0.1, 0.1, 0.1}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

// A settings page's caption: bold white on the page's black.
Json settingsCaption(Json at, const char* text)
{
    Json caption = label(std::move(at), text, 14);
    caption["fontName"] = "HelveticaNeue-Bold";
    // Suits a caption that has its line to itself, or one with a view held at the right edge.
    // Callers that put it in a column remove the mask again.
    caption["autoresizingMask"] = kFlexibleWidth;
    return caption;
}

// The board's backlight: its switch, and its intensity on the stops the page fills in.
Json backlitPage()
{
    Json subviews = Json::array();
    subviews.push_back(settingsCaption(frame(20, 20, kPageWidth - 120, 40), "Backlight"));
    // The switch spans 230 to 290, 10 points right of the caption's end. Its flexible left margin
    // keeps it 30 points from the right edge on a wider page, while the caption grows with the
    // page, so the gap between them stays the same.
    subviews.push_back({{"class", "UXSwitch"},
                        {"outlet", "backlightSwitch"},
                        {"frame", frame(kPageWidth - 90, 25, 60, 30)},
                        {"autoresizingMask", kFlexibleLeftMargin},
                        {"image", "SetupOnOFF"},
                        {"highlightedImage", "SetupOnON"}});
    subviews.push_back(settingsCaption(frame(20, 80, kPageWidth - 40, 30), "Intensity"));
    // As wide as the caption above it, 20 to 300, and growing with the page. The stops are not
    // part of the layout.
    subviews.push_back({{"class", "VornStepSlider"},
                        {"outlet", "intensitySlider"},
                        {"frame", frame(20, 120, kPageWidth - 40, 60)},
                        {"autoresizingMask", kFlexibleWidth}});
    Json layout =
        document("BoardSettingsBacklit", kPageWidth, kPageHeight, std::move(subviews), Json::array({0, 0, 0}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

// The board's two external inputs side by side: each column's type and switch-mode choices,
// and the frames of its minimum and maximum faders, which the page fills.
Json externalControlsPage()
{
    // The page is split into halves of 160 with 10 points free at both sides of a column, so a
    // column is 140 wide and starts at 10 or 170.
    constexpr float kHalf = kPageWidth / 2, kWidth = kHalf - 20, kChoice = 36, kFader = 120;
    // A button in smaller type, since two of them share a column at 70 points each. It takes the
    // outlet as a std::string because the names end in the input's number, and assigns it over the
    // one that button set.
    const auto choice = [](Json at, const char* title, const std::string& outlet) {
        Json made = button(std::move(at), title, "");
        made["outlet"] = outlet;
        made["fontSize"] = 13;
        return made;
    };
    Json subviews = Json::array();
    for (int input = 0; input < 2; ++input) {
        const std::string n = std::to_string(input + 1);
        const float x = kHalf * static_cast<float>(input) + 10;
        // The joined string lives until the end of the statement, by which time the label holds
        // its own copy of the text.
        Json title = settingsCaption(frame(x, 10, kWidth, kChoice), ("EXT. " + n).c_str());
        title["outlet"] = "extTitle" + n;
        // A title that grew with the page would run from the first column into the second, so the
        // caption's mask is taken off.
        title.erase("autoresizingMask");
        subviews.push_back(std::move(title));
        // Type and mode are two rows of paired buttons, at 50 and at 90, each pair filling the
        // column: 10 to 80 and 80 to 150 for the first input. The number at the end of the outlet
        // tells the inputs apart.
        subviews.push_back(choice(frame(x, 50, kWidth / 2, kChoice), "Switch", "switchType" + n));
        subviews.push_back(choice(frame(x + kWidth / 2, 50, kWidth / 2, kChoice), "Pedal", "pedalType" + n));
        subviews.push_back(choice(frame(x, 90, kWidth / 2, kChoice), "Latch", "latchMode" + n));
        subviews.push_back(choice(frame(x + kWidth / 2, 90, kWidth / 2, kChoice), "Momentary", "momentaryMode" + n));
        // The two fader frames are 65 wide with 10 points between them: 10 to 75 and 85 to 150 in
        // the first column. Spelling out the type of the first pair lets the second be written in
        // bare braces.
        for (const auto& [outlet, left] : {std::pair{"minimumFrame", x}, {"maximumFrame", x + kWidth / 2 + 5}})
            subviews.push_back({{"class", "View"},
                                {"outlet", outlet + n},
                                {"frame", frame(left, 140, kWidth / 2 - 5, kFader)},
                                {"backgroundColor", Json::array({0.2, 0.2, 0.2})}});
    }
    return document("BoardSettingsExternalControls", kPageWidth, kPageHeight, std::move(subviews),
                    Json::array({0, 0, 0}));
}

// The nine global controls under the switch turning them all on and off: a row each with
// the control's name, the source that triggers it or the learn button in its place, and a
// clear button.
Json globalControlsPage()
{
    constexpr float kRowHeight = 36, kRowsTop = 70;
    // The order of the names sets both the rows and the outlet numbers: Tuner is name1, source1,
    // learn1 and clear1, and Switch Mode ends in 9. Moving a name moves its numbers with it,
    // unlike in setupPage, where the outlets are written out per row.
    const std::array<const char*, 9> names{"Tuner",       "Play",    "Rewind",    "Record",     "Preset Up",
                                           "Preset Down", "Bank Up", "Bank Down", "Switch Mode"};
    Json subviews = Json::array();
    subviews.push_back(settingsCaption(frame(20, 20, kPageWidth - 120, 36), "Global Controls"));
    subviews.push_back({{"class", "UXSwitch"},
                        {"outlet", "enableSwitch"},
                        {"frame", frame(kPageWidth - 90, 23, 60, 30)},
                        {"autoresizingMask", kFlexibleLeftMargin},
                        {"image", "SetupOnOFF"},
                        {"highlightedImage", "SetupOnON"}});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The rows follow each other without a gap, the first at 70 and the last at 358, ending at
        // 394.
        const float y = kRowsTop + kRowHeight * static_cast<float>(i);
        Json name = settingsCaption(frame(20, y, 124, kRowHeight), names[i]);
        name["outlet"] = "name" + n;
        name["fontSize"] = 13;
        // The name's column ends at 144, where the source begins; with the caption's mask left on,
        // the name would grow over it on a wider page.
        name.erase("autoresizingMask");
        Json source = label(frame(144, y, 80, kRowHeight), "", 13);
        source["outlet"] = "source" + n;
        // Has the same frame as the source label, and the two are meant to be shown in turn.
        // Neither is hidden here, so the page has to choose through their outlets.
        Json learn = button(frame(144, y, 80, kRowHeight), "Learn", "");
        learn["outlet"] = "learn" + n;
        Json clear = button(frame(230, y, 80, kRowHeight), "Clear", "");
        clear["outlet"] = "clear" + n;
        // Pointers are listed instead of the nodes because elements of a braced list are constant
        // and could only be copied. The four nodes are empty after the loop and must not be used
        // again.
        for (Json* part : {&name, &source, &learn, &clear})
            subviews.push_back(std::move(*part));
    }
    return document("BoardSettingsGlobalControls", kPageWidth, kPageHeight, std::move(subviews),
                    Json::array({0, 0, 0}));
}

// The two external pedals one under the other: a title, the frame of the meter the page
// puts in, and the Start of the pedal's calibration.
Json pedalsCalibrationPage()
{
    Json subviews = Json::array();
    for (int input = 0; input < 2; ++input) {
        const std::string n = std::to_string(input + 1);
        // The first pedal's block starts at 20 and the second's at 130.
        const float y = 20 + 110 * static_cast<float>(input);
        Json title = settingsCaption(frame(20, y, kPageWidth - 40, 30), ("EXT. PEDAL " + n).c_str());
        title["outlet"] = "pedalTitle" + n;
        subviews.push_back(std::move(title));
        // The meter's frame spans 20 to 200 and the Start button 210 to 300. On a wider page the
        // frame grows and the button moves with the right edge, so the 10 points between them
        // stay.
        subviews.push_back({{"class", "View"},
                            {"outlet", "meterFrame" + n},
                            {"frame", frame(20, y + 35, kPageWidth - 140, 30)},
                            {"autoresizingMask", kFlexibleWidth}});
        // The button is 40 high from y + 30 and the meter's frame 30 high from y + 35, so both are
        // centred on y + 50.
        Json start = button(frame(kPageWidth - 110, y + 30, 90, 40), "Start", "");
        start["outlet"] = "startButton" + n;
        start["autoresizingMask"] = kFlexibleLeftMargin;
        subviews.push_back(std::move(start));
    }
    Json layout = document("BoardSettingsPedalsCalibration", kPageWidth, kPageHeight, std::move(subviews),
                           Json::array({0, 0, 0}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

// The calibration dialog the page lays over itself: its title, the step's instruction, and
// Cancel and OK.
Json calibrationDialog()
{
    // A fixed size: the root gets no mask, unlike the page it is laid over. Title, message and
    // buttons take 10 to 40, 45 to 115 and 130 to 170, which leaves 10 points at the bottom.
    constexpr float kWidth = 300, kHeight = 180;
    Json title = label(frame(10, 10, kWidth - 20, 30), "", 14, "center");
    title["outlet"] = "titleLabel";
    title["fontName"] = "HelveticaNeue-Bold";
    Json message = label(frame(10, 45, kWidth - 20, 70), "", 12, "center");
    message["outlet"] = "messageLabel";
    return document(
        "KelvoSDCalibrationViewController", kWidth, kHeight,
        Json::array({title, message, button(frame(10, kHeight - 50, kWidth / 2 - 10, 40), "Cancel", "cancelButton"),
                     button(frame(kWidth / 2, kHeight - 50, kWidth / 2 - 10, 40), "OK", "okButton")}),
        Json::array({0.15, 0.15, 0.15}));
}

// The foot controller's settings menu: the frame of the list of its pages, which the page
// fills with rows sharing the list's height.
Json boardSettingsMenu()
{
    // The root and the frame for the list both stretch in width and height, so the list covers the
    // page at whatever size it is given.
    Json layout = document("BoardSettingsViewController", kPageWidth, kPageHeight,
                           Json::array({{{"class", "View"},
                                         {"outlet", "tableFrame"},
                                         {"frame", frame(0, 0, kPageWidth, kPageHeight)},
                                         {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                                         {"backgroundColor", Json::array({0, 0, 0})}}}),
                           Json::array({0, 0, 0}));
    layout["root"]["autoresizingMask"] = kFlexibleWidth | kFlexibleHeight;
    return layout;
}

} // namespace

// Collects the finished layouts as pairs of a layout name and its tree. A new screen needs a
// builder above and a line here; without the line it is not put out. The layout name and the owner
// inside the tree are separate things: the associations page, both edit bars and both promotion
// pages have different names but one owner.
PanelOutput generateExternalControlLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"ExternalControlMIDIViewController", associationsPage()});
    // One builder gives both edit bars, and the tablet's is told apart by the prefix of its layout
    // name.
    out.layouts.push_back({"ExternalControlMIDIEditBar", editBar(false)});
    out.layouts.push_back({"iPad_ExternalControlMIDIEditBar", editBar(true)});
    out.layouts.push_back({"ExternalControlMIDIAdPage1", promotionPage(1)});
    out.layouts.push_back({"ExternalControlMIDIAdPage2", promotionPage(2)});
    out.layouts.push_back({"MidiAssociationsBrowserElem", associationRow()});
    out.layouts.push_back({"ExternalControlMIDISettings", setupPage()});
    out.layouts.push_back({"MIDIReceivePickerViewController", receivePicker()});
    out.layouts.push_back({"MidiLiveAssociation", learnOverlay()});
    out.layouts.push_back({"ExternalControlStompdeckViewController", stompdeckPanel()});
    out.layouts.push_back({"KelvoSDBluetoothDevicesViewController", bluetoothDevicesPage()});
    out.layouts.push_back({"KelvoSDBoardViewController", boardPage()});
    out.layouts.push_back({"BoardControlsViewController", boardControlsPage()});
    out.layouts.push_back({"BoardSettingsViewController", boardSettingsMenu()});
    out.layouts.push_back({"BoardSettingsGlobalControls", globalControlsPage()});
    out.layouts.push_back({"BoardSettingsBacklit", backlitPage()});
    out.layouts.push_back({"BoardSettingsExternalControls", externalControlsPage()});
    out.layouts.push_back({"BoardSettingsPedalsCalibration", pedalsCalibrationPage()});
    out.layouts.push_back({"KelvoSDCalibrationViewController", calibrationDialog()});
    return out;
}

} // namespace LayoutGen
