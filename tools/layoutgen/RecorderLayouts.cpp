/*
 * Builds the recorder's JSON layouts for phone and tablet, and the list of art they draw with.
 * Small node makers (view, image, label, toggle, film) feed the screen builders, which collect
 * subviews and wrap them with document(); generateRecorderLayouts() files the results and then
 * lists the art. Layouts and art meet only through image names: toggle() appends Off and On,
 * film() appends First and Film, and the art entries have to produce those same names. Frame sizes
 * and art sizes are written separately in many places, so a resize usually touches both. No
 * mutable state is shared between builders.
 */
#include "RecorderLayouts.h"

#include <string>
#include <tuple>
#include <utility>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// The phone height is the sum of the mixer's 322 points and the 47 point transport bar below it.
constexpr float kPhoneWidth = 320, kPhoneHeight = 369;
constexpr float kPadWidth = 1024, kPadHeight = 723;
// Used for the knob frames and for the size of the knob art, so one film frame fills one knob.
constexpr float kKnob = 44;
// The tablet's sliding panels: eight pages of 113 points, three panels side by side.
constexpr float kPadPage = 113, kPadPanelWidth = 904, kPadPanelHeight = 220;
// Four strips of 80 points fill one 320 point phone page, and eight fill the mixer's two pages.
constexpr float kStripWidth = 80, kStripHeight = 300;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// Makes a list with a single action. The default event suits switches and cursors that report a
// new value; push buttons pass "touchUpInside". A selector ending in a colon receives the sender,
// by the Objective-C convention.
Json actions(const char* selector, const char* event = "valueChanged")
{
    return Json::array({{{"event", event}, {"selector", selector}}});
}

// Here and in image() a null outlet leaves the key out. An empty string is not treated as absent
// and would be written as an outlet with an empty name.
Json view(const char* outlet, Json at, Json subviews = Json::array())
{
    Json node = {{"class", "View"}, {"frame", std::move(at)}, {"subviews", std::move(subviews)}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

Json image(const char* outlet, Json at, const std::string& name)
{
    Json node = {{"class", "ImageView"}, {"frame", std::move(at)}, {"image", name}};
    if (outlet)
        node["outlet"] = outlet;
    return node;
}

// Unlike view() and image(), an empty string means no outlet here, which is how the fixed captions
// such as "PAN" are made. The text is what stands there until the owner sets another.
Json label(const std::string& outlet, Json at, const std::string& text, float size = 11,
           const char* alignment = "center")
{
    Json node = {{"class", "Label"},
                 {"frame", std::move(at)},
                 {"text", text},
                 {"fontName", "HelveticaNeue"},
                 {"fontSize", size},
                 {"textAlignment", alignment},
                 {"textColor", {0.9, 0.9, 0.9}}};
    if (!outlet.empty())
        node["outlet"] = outlet;
    return node;
}

// A switch or button of a two-state image: "<name>Off" normal, "<name>On" lit.
Json toggle(const char* kind, const std::string& outlet, Json at, const std::string& name, const char* selector)
{
    // The outlet is written even when empty, so callers that want none erase the key afterwards.
    Json node = {{"class", kind},
                 {"outlet", outlet},
                 {"frame", std::move(at)},
                 {"image", name + "Off"},
                 {"highlightedImage", name + "On"}};
    // A selector given here is bound to valueChanged. Buttons that act on a tap pass nullptr and
    // set their actions themselves with touchUpInside.
    if (selector)
        node["actions"] = actions(selector);
    return node;
}

// A control showing a frame of a film strip.
Json film(const char* kind, const std::string& outlet, Json at, const std::string& name, const char* selector = nullptr)
{
    // The still image goes under "image" and the whole strip under "highlightedImage":
    // "RecorderKnob" becomes "RecorderKnobFirst" and "RecorderKnobFilm", the two names that
    // rotary() and level() give their art. As in toggle(), an empty outlet is still written.
    Json node = {{"class", kind},
                 {"outlet", outlet},
                 {"frame", std::move(at)},
                 {"image", name + "First"},
                 {"highlightedImage", name + "Film"}};
    if (selector)
        node["actions"] = actions(selector);
    return node;
}

// The root clips its children, so a node placed outside w by h stays invisible while it remains in
// this view. The dark background is fixed here; a builder that needs another one overwrites it in
// the result.
Json document(const char* owner, float w, float h, Json subviews)
{
    return {{"format", 1},
            {"owner", owner},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, w, h)},
              {"clipsToBounds", true},
              {"backgroundColor", {0.09, 0.09, 0.1}},
              {"subviews", std::move(subviews)}}}};
}

// The cursor over the project's length: the level, its marker and the fine strip under it.
void addCursors(Json& into, float x, float y, float w)
{
    // Both strips send hitTimeCursor: and pass themselves as sender, so a single handler serves
    // the coarse and the fine one.
    into.push_back(film("UXLevel", "timeCursor", frame(x, y, w, 12), "RecorderTime", "hitTimeCursor:"));
    // The marker is 20 points high around a 12 point level, 4 above and 4 below. It lies over the
    // level, so its touches are switched off to let a drag reach the level underneath.
    Json marker = {{"class", "UXLevelCursor"},
                   {"outlet", "timeMarker"},
                   {"frame", frame(x, y - 4, w, 20)},
                   {"image", "RecorderTimeHandle"},
                   {"userInteractionEnabled", false}};
    into.push_back(marker);
    // Starts 2 points below the marker's lower edge. With y at 288 the level covers 288 to 300,
    // the marker 284 to 304 and the fine strip 306 to 314.
    into.push_back(film("UXLevel", "timeCursorFine", frame(x, y + 18, w, 8), "RecorderTime", "hitTimeCursor:"));
}

// The transport's own buttons, from x, in a row.
void addTransport(Json& into, float x, float y, float size)
{
    // The height is 0.7 of the width, the proportion of the 50 by 35 art: a size of 50 gives 35 on
    // the phone, and 90 gives 63 on the tablet, so the same images scale without distortion.
    into.push_back(toggle("UXRowButton", "rewindButton", frame(x, y, size, size * 0.7f), "RecorderRewind", nullptr));
    // Rewind acts on a tap, while play and record beside it are switches and keep the valueChanged
    // event that toggle() gives them.
    into.back()["actions"] = actions("hitRewind", "touchUpInside");
    into.push_back(
        toggle("UXSwitch", "playButton", frame(x + size + 6, y, size, size * 0.7f), "RecorderPlay", "hitPlay"));
    into.push_back(toggle("UXSwitch", "recordButton", frame(x + 2 * (size + 6), y, size, size * 0.7f), "RecorderRecord",
                          "hitRec"));
}

// Loop, tempo and metronome, from x, in a row.
void addLoopAndTempo(Json& into, float x, float y, bool pad)
{
    into.push_back(toggle("UXSwitch", "mpLoopButton", frame(x, y, 44, 26), "RecorderLoop", "hitLoop"));
    into.push_back(toggle("UXButton", "mpLoopInButton", frame(x + 48, y, 34, 26), "RecorderLoopIn", nullptr));
    into.back()["actions"] = actions("hitLoopIn", "touchUpInside");
    into.push_back(toggle("UXButton", "mpLoopOutButton", frame(x + 86, y, 34, 26), "RecorderLoopOut", nullptr));
    into.back()["actions"] = actions("hitLoopOut", "touchUpInside");
    into.push_back(toggle("UXButton", "mpBPMButton", frame(x + 128, y, 60, 26), "RecorderTempo", nullptr));
    into.back()["actions"] = actions("hitBPM", "touchUpInside");
    // The tempo art has an empty caption, and this label lies over the button to supply the
    // number. Its touches are off, otherwise it would take the taps meant for mpBPMButton.
    into.push_back(label("mpBPMLabel", frame(x + 128, y + 4, 60, 18), "120.0", 12));
    into.back()["userInteractionEnabled"] = false;
    into.push_back(toggle("UXSwitch", "metronomeButton", frame(x + 194, y, 44, 26), "RecorderMetronome", "hitMetro"));
    // The two names are not built by toggle(): they come from the art entries "iPad_Metronome" and
    // "TransportMetro", whose own state lists hold "AnimationOff" and "AnimOff".
    into.push_back(image("metronomeImage", frame(x + 244, y + 3, 20, 20),
                         pad ? "iPad_MetronomeAnimationOff" : "TransportMetroAnimOff"));
}

// The page is stacked from top to bottom: texts to 20, tape 24 to 140, meters 144 to 252, loop bar
// 254 to 284, cursors 284 to 314, transport 322 to 369. A change of height in one band has to be
// taken from its neighbours.
Json phoneRecorder()
{
    Json subviews = Json::array();
    subviews.push_back(image(nullptr, frame(0, 0, kPhoneWidth, kPhoneHeight), "RecorderBack"));
    subviews.push_back(label("documentNameLabel", frame(10, 4, 190, 16), "", 12, "left"));
    subviews.push_back(label("timeLabel", frame(200, 4, 110, 16), "00:00:00", 12, "right"));
    subviews.push_back({{"class", "TapeCassetteView"}, {"outlet", "tape"}, {"frame", frame(50, 24, 220, 116)}});

    // The meter panel: two pages of four small meters with their arm LEDs and labels.
    Json pages = Json::array();
    for (int page = 0; page < 2; ++page) {
        Json meters = Json::array();
        // The first page's outlets have no number and the second page's end in 2; the tracks
        // inside are numbered through, 1 to 8.
        meters.push_back(image(page == 0 ? "mpMeterViewBackground" : "mpMeterViewBackground2",
                               frame(0, 0, kPhoneWidth, 108), "MetersBackground"));
        for (int i = 0; i < 4; ++i) {
            // Tracks count from 1 across both pages: page 1 with i = 2 gives 1 * 4 + 2 + 1 = 7,
            // hence "mpAnalogMeter7", "recArmLed7" and "TRACK 7".
            const int track = page * 4 + i + 1;
            const float x = 20 + 80.0f * static_cast<float>(i);
            const std::string n = std::to_string(track);
            // The 70 point height is ten segments of 7 points, as the art for this strip is
            // requested. The UXKnob serves as a display here, so its touches are switched off.
            Json meter = film("UXKnob", "mpAnalogMeter" + n, frame(x + 12, 8, 16, 70), "VULEDsFilmstripBlack");
            meter["userInteractionEnabled"] = false;
            meters.push_back(meter);
            meters.push_back(image(nullptr, frame(x + 14, 82, 12, 12), "ArmLedEmpty"));
            // Set after the call because image() takes a plain C string, while this outlet is put
            // together with the track number.
            meters.back()["outlet"] = "recArmLed" + n;
            meters.push_back(label("trackLabel" + n, frame(x - 10, 94, 60, 12), "TRACK " + n, 9));
        }
        // The second page starts at x = 320, one screen width to the right inside the scroll view.
        pages.push_back(view(page == 0 ? "mpMeterView" : "mpMeterView2",
                             frame(320.0f * static_cast<float>(page), 0, kPhoneWidth, 108), meters));
    }
    Json metersScroll = {{"class", "ScrollView"},
                         {"outlet", "mpMetersScrollView"},
                         {"frame", frame(0, 144, kPhoneWidth, 108)},
                         {"subviews", pages}};
    subviews.push_back(metersScroll);

    // The loop controls sit in a view of their own with coordinates relative to it, so the whole
    // bar can be moved or hidden through one outlet. The cursors that follow go straight into the
    // root.
    Json loopBar = Json::array();
    addLoopAndTempo(loopBar, 10, 2, false);
    subviews.push_back(view("mpLoopBar", frame(0, 254, kPhoneWidth, 30), loopBar));
    addCursors(subviews, 10, 288, 300);

    // The mixer page: eight strips in two pages, placed by the screen.
    Json strips = Json::array();
    // Only the two page backgrounds are listed here. The strips themselves come from the separate
    // RecorderTrackChannelStrip layout.
    strips.push_back(image("mixerBackground", frame(0, 0, kPhoneWidth, kStripHeight), "MixerBackground"));
    strips.push_back(image("mixerBackground2", frame(kPhoneWidth, 0, kPhoneWidth, kStripHeight), "MixerBackground"));
    // The scroll view's 300 points and the 22 point cover add up to 322, exactly where the
    // transport bar begins. The open mixer therefore leaves the transport uncovered, including the
    // mixer button that closes it again.
    Json mixer =
        view("mixer", frame(0, 0, kPhoneWidth, 322),
             Json::array({{{"class", "ScrollView"},
                           {"outlet", "mixerScrollView"},
                           // The arm switches are held to erase a track.
                           {"delaysContentTouches", false},
                           {"frame", frame(0, 0, kPhoneWidth, kStripHeight)},
                           {"subviews", strips}},
                          image("mixerCoverImage", frame(0, kStripHeight, kPhoneWidth, 22), "MixerCoverPlates")}));
    // Shown by the mixer button, over the tape and the meters.
    mixer["hidden"] = true;
    subviews.push_back(mixer);

    Json transport = Json::array();
    // Three buttons of 50 with gaps of 6 end at x = 172, clear of the mixer button at 190.
    addTransport(transport, 10, 6, 50);
    transport.push_back(toggle("UXSwitch", "mpMixerButton", frame(190, 8, 56, 30), "RecorderMixer", "hitMixer"));
    transport.push_back(toggle("UXSwitch", "mpMasterButton", frame(252, 8, 56, 30), "RecorderMaster", "hitMaster"));
    subviews.push_back(view("mpTransportBar", frame(0, 322, kPhoneWidth, 47), transport));

    // Moved by the screen into the main screen's view, under the pages: the project browser,
    // copy and paste (live while the mixer page shows), the bounce to track 1 and the wipe.
    Json bottom = Json::array();
    // The tuples must all have the same type for the braced list to compile, so positions and
    // widths are written as floats (8.0f, not 8) and the wipe, which has no outlet, passes an
    // empty string instead of a null pointer.
    for (const auto& [kind, outlet, x, w, name, selector] :
         {std::tuple{"UXButton", "browserOpenButton", 8.0f, 56.0f, "RecorderBrowser", "hitBrowser"},
          std::tuple{"UXButton", "mpCopyButton", 70.0f, 50.0f, "RecorderCopy", "hitCopy"},
          std::tuple{"UXButton", "mpPasteButton", 124.0f, 50.0f, "RecorderPaste", "hitPaste"},
          std::tuple{"UXRowButton", "bounceButton", 180.0f, 60.0f, "RecorderBounce", "hitBounce"},
          std::tuple{"UXButton", "", 250.0f, 60.0f, "RecorderWipe", "onCleanAll"}}) {
        bottom.push_back(toggle(kind, outlet, frame(x, 3, w, 26), name, nullptr));
        // toggle() has written the empty outlet of the wipe button, and it is removed here so that
        // the node names none.
        if (!*outlet)
            bottom.back().erase("outlet");
        bottom.back()["actions"] = actions(selector, "touchUpInside");
    }
    // Placed just below the root's lower edge, where clipping hides it even without the hidden
    // flag. It can be seen only after it has been moved to another view and shown.
    Json bottomBar = view("mpBottomBar", frame(0, kPhoneHeight, kPhoneWidth, 32), bottom);
    bottomBar["hidden"] = true;
    subviews.push_back(bottomBar);
    return document("RecorderViewController", kPhoneWidth, kPhoneHeight, subviews);
}

// Reuses the transport, loop and cursor helpers at tablet sizes, so their outlets and selectors
// are the same as on the phone. The time is shown by digit wheels instead of a label, and the
// mixer slides between panels instead of covering the page.
Json padRecorder()
{
    Json subviews = Json::array();
    subviews.push_back(image(nullptr, frame(0, 0, kPadWidth, kPadHeight), "iPad_RecorderBack"));
    subviews.push_back(label("documentNameLabel", frame(20, 10, 380, 22), "", 16, "left"));
    // Six wheels, subview 0 the seconds' units on the right.
    Json digits = Json::array();
    for (int i = 0; i < 6; ++i) {
        // The x positions run backwards, 150 for i = 0 down to 0 for i = 5. The wheels have no
        // outlets, so their order in the list is what identifies them and must be kept.
        Json wheel = film("UXKnob", "", frame(150.0f - 30.0f * static_cast<float>(i), 0, 26, 40), "RecorderDigit");
        wheel.erase("outlet");
        wheel["userInteractionEnabled"] = false;
        digits.push_back(wheel);
    }
    subviews.push_back(view("timeDigits", frame(422, 6, 180, 40), digits));

    // The reels: the tape, the two wheels and the lever.
    for (const auto& [outlet, at, name] : {std::tuple{"padTapeStrip", frame(170, 180, 300, 50), "PadTape"},
                                           std::tuple{"padWheelLeft", frame(110, 60, 110, 110), "PadWheel"},
                                           std::tuple{"padWheelRight", frame(420, 60, 110, 110), "PadWheel"},
                                           std::tuple{"padRecMechanism", frame(290, 120, 60, 44), "PadLever"}}) {
        // Both reels use the one "PadWheel" film, and each of the four is a UXKnob that only shows
        // a frame, with touches off.
        Json strip = film("UXKnob", outlet, at, name);
        strip["userInteractionEnabled"] = false;
        subviews.push_back(strip);
    }
    addTransport(subviews, 650, 60, 90);
    addLoopAndTempo(subviews, 640, 140, true);
    addCursors(subviews, 40, 250, 944);

    // Three panels of 904 points make a content view 2712 wide, of which the scroll view shows one
    // panel at a time. The view is empty here; the track pieces are layouts of their own.
    Json mixer = view("mixer", frame(0, 0, 3 * kPadPanelWidth, kPadPanelHeight));
    subviews.push_back({{"class", "ScrollView"},
                        {"outlet", "mixerScroller"},
                        {"frame", frame(50, 490, kPadPanelWidth, kPadPanelHeight)},
                        {"subviews", Json::array({mixer})}});
    subviews.push_back({{"class", "UXSelector"}, {"outlet", "padSliderSelector"}, {"frame", frame(964, 490, 50, 170)}});
    // The film has three frames, as many as there are panels, so one frame can stand for each
    // panel's title.
    Json titles = film("UXKnob", "slidePanelTitles", frame(964, 670, 50, 40), "RecorderPanelTitle");
    titles["userInteractionEnabled"] = false;
    subviews.push_back(titles);
    // The project browser and the copy/paste popover (copy, paste, bounce) beside the wipe.
    subviews.push_back(
        toggle("UXButton", "browserOpenButton", frame(680, 10, 100, 30), "iPad_RecorderBrowser", nullptr));
    subviews.back()["actions"] = actions("hitBrowser", "touchUpInside");
    subviews.push_back(toggle("UXSwitch", "copypastePopoverButton", frame(790, 10, 100, 30), "iPad_RecorderEdit",
                              "hitCopyPastePopoverButton"));
    // Same art and selector as the phone's wipe button. No outlet is kept, so the button is
    // reached through its action alone.
    Json wipe = toggle("UXButton", "", frame(900, 10, 100, 30), "RecorderWipe", nullptr);
    wipe.erase("outlet");
    wipe["actions"] = actions("onCleanAll", "touchUpInside");
    subviews.push_back(wipe);
    return document("RecorderViewController", kPadWidth, kPadHeight, subviews);
}

// One track's strip, to be repeated for each track. Its controls carry outlets but no actions, so
// the owner has to connect them in code. The knobs are centred: (80 - 44) / 2 = 18.
Json channelStrip()
{
    Json subviews = Json::array();
    subviews.push_back(toggle("UXSwitch", "fxButton", frame(10, 4, 48, 24), "MixerFxButton", nullptr));
    // The unlit and the lit image share one frame, so the light can change by showing or hiding an
    // image without moving anything.
    subviews.push_back(image("fxLedOff", frame(62, 12, 8, 8), "MixerFxLedOff"));
    subviews.push_back(image("fxLedOn", frame(62, 12, 8, 8), "MixerFxLedOn"));
    subviews.push_back(film("UXKnob", "amountReverbKnob", frame(18, 32, kKnob, kKnob), "RecorderKnob"));
    subviews.push_back(label("", frame(0, 76, kStripWidth, 12), "REVERB", 9));
    subviews.push_back(film("UXKnob", "panKnob", frame(18, 90, kKnob, kKnob), "RecorderKnob"));
    subviews.push_back(label("", frame(0, 134, kStripWidth, 12), "PAN", 9));
    subviews.push_back(toggle("UXSwitch", "muteButton", frame(4, 148, 34, 20), "MixerMute", nullptr));
    subviews.push_back(toggle("UXSwitch", "soloButton", frame(42, 148, 34, 20), "MixerSolo", nullptr));
    // Meter and fader have the same top and height, 172 and 78, so the level and the volume can be
    // read side by side. The meter takes no touches; the fader does.
    Json meter = film("UXKnob", "analogMeter", frame(6, 172, 14, 78), "VULEDsFilmstrip");
    meter["userInteractionEnabled"] = false;
    subviews.push_back(meter);
    subviews.push_back({{"class", "UXLevelCursorVerticalBottom"},
                        {"outlet", "volumeSlider"},
                        {"frame", frame(28, 172, 44, 78)},
                        {"image", "RecorderFaderHandle"}});
    subviews.push_back(toggle("UXSwitch", "recArmButton", frame(12, 268, 44, 26), "MixerButton", nullptr));
    // The "1" only holds the place of the track's own number. The label stands between the meter
    // and the arm button, with touches off.
    subviews.push_back(label("recArmLabel", frame(12, 254, 44, 12), "1", 10));
    subviews.back()["userInteractionEnabled"] = false;
    subviews.push_back(image("recArmLed", frame(62, 276, 10, 10), "MixerLEDOff"));
    return document("RecorderTrackChannelStripViewController", kStripWidth, kStripHeight, subviews);
}

// The row of fx, solo and mute shares the 10 point margins: 38 + 4 + 38 gives the same 80 points
// as the fx switch above and the arm button below. As in channelStrip(), no actions are set.
Json padPre()
{
    Json subviews = Json::array();
    subviews.push_back({{"class", "AnalogMeter"},
                        {"outlet", "analogMeter"},
                        {"frame", frame(48, 10, 4, 58)},
                        {"image", "MasterCompressorNeedle"}});
    // The image is the lit one, and the art for "RecorderClip" has no other state, so an unlit
    // clip light can only be a hidden or emptied view.
    subviews.push_back(image("clipLed", frame(80, 10, 12, 12), "RecorderClipOn"));
    subviews.push_back(toggle("UXSwitch", "fx", frame(10, 84, 80, 26), "RecorderPadFx", nullptr));
    subviews.push_back(toggle("UXSwitch", "solo", frame(10, 114, 38, 26), "RecorderPadSolo", nullptr));
    subviews.push_back(toggle("UXSwitch", "mute", frame(52, 114, 38, 26), "RecorderPadMute", nullptr));
    subviews.push_back({{"class", "UXButton"},
                        {"outlet", "recArm"},
                        {"frame", frame(10, 150, 80, 40)},
                        {"image", "iPad_RecordArmOff"},
                        {"highlightedImage", "iPad_RecordArmOn"}});
    return document("RecorderTrackPreViewController", 100, 200, subviews);
}

// One builder serves both the volume/pan and the two sends layouts. The outlets aknob0 and aknob1
// and the owner stay the same, so the captions are all that tells the two apart in the data.
Json padKnobs(const char* first, const char* second)
{
    Json subviews = Json::array();
    // The second knob and its caption repeat the first pair 90 points lower: 30 and 78 become 120
    // and 168.
    subviews.push_back(film("UXKnob", "aknob0", frame(34, 30, kKnob, kKnob), "RecorderKnob"));
    subviews.push_back(label("", frame(0, 78, kPadPage, 14), first, 10));
    subviews.push_back(film("UXKnob", "aknob1", frame(34, 120, kKnob, kKnob), "RecorderKnob"));
    subviews.push_back(label("", frame(0, 168, kPadPage, 14), second, 10));
    return document("RecorderTrackVolumeViewController", kPadPage, kPadPanelHeight, subviews);
}

// The progress panel of the recorder's copies and bounces.
Json bounceProgress(float w, float h)
{
    // The texts are placed from the top and the meter, spinner and button from the bottom, so
    // added height opens up between the two groups. At 400 by 240 the meter starts at y = 164, the
    // spinner at 178 and the cancel button at 204, the last two centred across the width.
    Json subviews = Json::array();
    subviews.push_back(label("titleLabel", frame(10, 8, w - 20, 20), "", 15));
    for (const auto& [outlet, y] : {std::pair{"mainDescription", 34.0f}, std::pair{"auxText1", 74.0f},
                                    std::pair{"auxText2", 96.0f}, std::pair{"abortDescription", 118.0f}})
        subviews.push_back({{"class", "TextView"}, {"outlet", outlet}, {"frame", frame(10, y, w - 20, 20)}});
    subviews.push_back(
        {{"class", "ProgressView"}, {"outlet", "progressMeter"}, {"frame", frame(20, h - 76, w - 40, 9)}});
    subviews.push_back({{"class", "ActivityIndicator"},
                        {"outlet", "activityIndicator"},
                        {"frame", frame(w / 2 - 10, h - 62, 20, 20)}});
    Json cancel = toggle("Button", "cancelButton", frame(w / 2 - 40, h - 36, 80, 28), "RecorderCancel", nullptr);
    // The cancel button is a plain Button and keeps just the "RecorderCancelOff" image; the lit
    // name that toggle() added is dropped.
    cancel.erase("highlightedImage");
    subviews.push_back(cancel);
    return document("UserInterfaceTaskViewController", w, h, subviews);
}

// The project browser: its list above a bar of the commands on the selected project. The
// same box serves both idioms (the tablet shows it in a popover of its size).
Json projectBrowser()
{
    // Five buttons of 60 with four gaps of 4 and a margin of 2 on each side fill the width
    // exactly: 300 + 16 + 4 = 320. A sixth command would need narrower buttons.
    constexpr float w = 320, h = 480, bar = 44, button = 60;
    Json subviews = Json::array();
    // An empty view that reserves the 436 points above the bar for the list.
    subviews.push_back(view("listArea", frame(0, 0, w, h - bar)));
    subviews.push_back(
        toggle("UXSwitch", "playButton", frame(2, h - bar + 6, button, 32), "RecorderBrowserPlay", "hitPlay"));
    // Play is left out because it is a switch and reports valueChanged; these four act on a tap.
    // The type is spelled out so that each braced row converts to a tuple.
    const std::tuple<const char*, const char*, const char*> commands[] = {
        {"deleteButton", "RecorderBrowserDelete", "hitDelete"},
        {"duplicateButton", "RecorderBrowserDuplicate", "hitDuplicate"},
        {"exportButton", "RecorderBrowserExport", "hitExport"},
        {"closeButton", "RecorderBrowserClose", "hitClose"},
    };
    // The first command starts after the play button, at 66; the following ones stand at 130, 194
    // and 258.
    float x = 2 + button + 4;
    for (const auto& [outlet, art, selector] : commands) {
        Json node = toggle("UXButton", outlet, frame(x, h - bar + 6, button, 32), art, nullptr);
        node["actions"] = actions(selector, "touchUpInside");
        subviews.push_back(node);
        x += button + 4;
    }
    return document("RecorderBrowser", w, h, subviews);
}

// One row of the project browser: the project's name and the spinner of its preview.
Json browserItem()
{
    constexpr float w = 320, h = 44;
    // The name ends at x = 272 and the spinner starts at 280, so a long name cannot run under it.
    Json subviews = Json::array();
    subviews.push_back(label("docName", frame(12, 0, 260, h), "", 16, "left"));
    subviews.push_back(
        {{"class", "ActivityIndicator"}, {"outlet", "previewing"}, {"frame", frame(w - 40, h / 2 - 10, 20, 20)}});
    return document("RecorderBrowserItem", w, h, subviews);
}

// The name editor of a new or renamed project: a plate with the field, Cancel and the button
// that creates or renames. A phone shows the plate alone at the top of the screen, above the
// keyboard; a tablet dims the whole screen around a plate in its upper middle.
Json nameEditor(bool tablet)
{
    constexpr float plateW = 320, plateH = 120;
    // The tablet form is 768 high, not kPadHeight, because it covers the whole screen and not just
    // the recorder's page. Its plate starts at x = (1024 - 320) / 2 = 352, y = 160; on the phone
    // both offsets are 0 and the root is the plate.
    const float w = tablet ? kPadWidth : plateW, h = tablet ? 768.0f : plateH;
    const float x = tablet ? (w - plateW) / 2 : 0, y = tablet ? 160.0f : 0;
    Json subviews = Json::array();
    // The phone needs no plate view, since the root already has the plate's size and the same
    // colour from document().
    if (tablet)
        subviews.push_back(
            {{"class", "View"}, {"frame", frame(x, y, plateW, plateH)}, {"backgroundColor", {0.09, 0.09, 0.1}}});
    subviews.push_back({{"class", "TextField"},
                        {"outlet", "documentName"},
                        {"frame", frame(x + 10, y + 20, plateW - 20, 31)},
                        {"fontSize", 16},
                        {"textColor", Json::array({0, 0, 0})},
                        {"backgroundColor", Json::array({1, 1, 1})}});
    for (const auto& [outlet, title, left, selector] : {std::tuple{"cancelButton", "Cancel", 10.0f, "onCancel"},
                                                        std::tuple{"saveButton", "Create", 220.0f, "onSave"}})
        subviews.push_back({{"class", "Button"},
                            {"outlet", outlet},
                            {"frame", frame(x + left, y + 70, 90, 37)},
                            {"title", title},
                            {"fontSize", 15},
                            {"titleColor", Json::array({1, 1, 1})},
                            {"actions", actions(selector, "touchUpInside")}});
    Json editor = document("RecorderEditName", w, h, subviews);
    // Replaces the opaque colour set by document() with black at 0.6 alpha, so the screen behind
    // stays visible but dimmed. This has to follow the document() call.
    if (tablet)
        editor["root"]["backgroundColor"] = Json::array({0, 0, 0, 0.6});
    return editor;
}

// Without states the key is left out, and the layouts count on the pair toggle() uses:
// "RecorderPlay" has to yield "RecorderPlayOff" and "RecorderPlayOn". A state list replaces that
// pair where a layout uses other endings.
Json button(const std::string& name, float w, float h, const char* caption, Json states = nullptr)
{
    Json entry = {{"family", "button"}, {"name", name}, {"size", {w, h}}, {"caption", caption}};
    if (!states.is_null())
        entry["states"] = std::move(states);
    return entry;
}

// The size is that of a single frame, not of the whole strip. The two name endings must stay as
// film() writes them, or a control finds no image.
Json rotary(const std::string& name, float w, float h, int frames)
{
    return {{"family", "rotary"},
            {"name", name + "Film"},
            {"sample", name + "First"},
            {"size", {w, h}},
            {"frames", frames}};
}

// The size is that of one segment, so the lit bar's length is segments times the extent along the
// direction: 50 segments of 6 points make the 300 point time cursor of the phone.
Json level(const std::string& name, float w, float h, int segments, const char* direction)
{
    return {{"family", "level"}, {"name", name + "Film"}, {"sample", name + "First"},
            {"size", {w, h}},    {"segments", segments},  {"direction", direction}};
}

} // namespace

// The first half pairs layout names with documents; the name and the owner inside a document are
// independent, and several layouts share an owner. The second half lists the art, where each name
// has to match what the builders above wrote.
PanelOutput generateRecorderLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"Recorder", phoneRecorder()});
    out.layouts.push_back({"iPad_Recorder", padRecorder()});
    out.layouts.push_back({"RecorderTrackChannelStrip", channelStrip()});
    out.layouts.push_back({"iPad_RecorderTrackPre", padPre()});
    out.layouts.push_back({"iPad_RecorderTrackVolume", padKnobs("VOLUME", "PAN")});
    out.layouts.push_back({"iPad_RecorderTrackSends", padKnobs("SEND 1", "SEND 2")});
    out.layouts.push_back({"RecorderBounce2", bounceProgress(300, 200)});
    out.layouts.push_back({"iPad_RecorderBounce2", bounceProgress(400, 240)});
    // Both idioms get the same document, registered under two names so that a lookup with or
    // without the iPad_ prefix finds it.
    out.layouts.push_back({"RecorderBrowser", projectBrowser()});
    out.layouts.push_back({"iPad_RecorderBrowser", projectBrowser()});
    out.layouts.push_back({"RecorderBrowserItem", browserItem()});
    out.layouts.push_back({"RecorderEditName", nameEditor(false)});
    out.layouts.push_back({"iPad_RecorderEditName", nameEditor(true)});

    // Sizes reuse the layout constants so each background fills its view. The 4Inch meter and
    // mixer backgrounds are 88 points taller (108 + 88 = 196, 300 + 88 = 388), while the cover
    // plates keep their 22.
    for (const auto& [name, w, h] :
         {std::tuple{"RecorderBack", kPhoneWidth, kPhoneHeight}, std::tuple{"iPad_RecorderBack", kPadWidth, kPadHeight},
          std::tuple{"MetersBackground", kPhoneWidth, 108.0f}, std::tuple{"MetersBackground4Inch", kPhoneWidth, 196.0f},
          std::tuple{"MixerBackground", kPhoneWidth, kStripHeight},
          std::tuple{"MixerBackground4Inch", kPhoneWidth, kStripHeight + 88},
          std::tuple{"MixerCoverPlates", kPhoneWidth, 22.0f}, std::tuple{"MixerCoverPlates4Inch", kPhoneWidth, 22.0f}})
        out.art.push_back({{"family", "background"}, {"name", name}, {"size", {w, h}}});
    out.art.push_back(button("RecorderRewind", 50, 35, "REW"));
    out.art.push_back(button("RecorderPlay", 50, 35, "PLAY"));
    out.art.push_back(button("RecorderRecord", 50, 35, "REC"));
    out.art.push_back(button("RecorderLoop", 44, 26, "LOOP"));
    out.art.push_back(button("RecorderLoopIn", 34, 26, "IN"));
    out.art.push_back(button("RecorderLoopOut", 34, 26, "OUT"));
    // The caption is empty because mpBPMLabel draws the tempo over the button.
    out.art.push_back(button("RecorderTempo", 60, 26, ""));
    out.art.push_back(button("RecorderMetronome", 44, 26, "CLICK"));
    out.art.push_back(button("RecorderMixer", 56, 30, "MIXER"));
    out.art.push_back(button("RecorderMaster", 56, 30, "MASTER"));
    out.art.push_back(button("RecorderWipe", 60, 26, "WIPE"));
    out.art.push_back(button("RecorderBrowser", 56, 26, "SONGS"));
    out.art.push_back(button("RecorderCopy", 50, 26, "COPY"));
    out.art.push_back(button("RecorderPaste", 50, 26, "PASTE"));
    out.art.push_back(button("RecorderBounce", 60, 26, "BOUNCE"));
    out.art.push_back(button("iPad_RecorderBrowser", 100, 30, "PROJECTS"));
    out.art.push_back(button("iPad_RecorderEdit", 100, 30, "EDIT"));
    out.art.push_back(button("RecorderCancel", 80, 28, "CANCEL"));
    for (const auto& [name, caption] :
         {std::pair{"Play", "PLAY"}, std::pair{"Delete", "DELETE"}, std::pair{"Duplicate", "DUPLICATE"},
          std::pair{"Export", "EXPORT"}, std::pair{"Close", "CLOSE"}})
        out.art.push_back(button(std::string("RecorderBrowser") + name, 60, 32, caption));
    // These entries list their states because their images are named directly in the layouts:
    // "TransportMetro" with "AnimOff" gives the "TransportMetroAnimOff" that addLoopAndTempo()
    // uses.
    out.art.push_back(button("TransportMetro", 20, 20, "", {"On", "AnimOff"}));
    out.art.push_back(button("iPad_Metronome", 20, 20, "", {"On", "AnimationOff"}));
    out.art.push_back(button("ArmLed", 12, 12, "", {"Empty", "On"}));
    out.art.push_back(button("MixerLED", 10, 10, ""));
    out.art.push_back(button("MixerFxLed", 8, 8, ""));
    out.art.push_back(button("MixerFxButton", 48, 24, "FX"));
    out.art.push_back(button("MixerMute", 34, 20, "M"));
    out.art.push_back(button("MixerSolo", 34, 20, "S"));
    out.art.push_back(button("MixerButton", 44, 26, "ARM"));
    out.art.push_back(button("RecorderClip", 12, 12, "", {"On"}));
    out.art.push_back(button("RecorderPadFx", 80, 26, "FX"));
    out.art.push_back(button("RecorderPadSolo", 38, 26, "S"));
    out.art.push_back(button("RecorderPadMute", 38, 26, "M"));
    out.art.push_back(button("iPad_RecordArm", 80, 40, "ARM", {"Off", "On", "PressedOff"}));
    for (const auto& [panel, caption] :
         {std::pair{"Main", "VOL"}, std::pair{"Send", "SEND"}, std::pair{"Mast", "MAST"}})
        out.art.push_back(button(std::string("iPad_SlidingPanelSelector") + panel, 50, 50, caption));
    // Each rotary size equals the frame of the control that shows it, here kKnob and below the
    // digits' 26 by 40 and the reels' sizes. The digit film has ten frames, one for each digit.
    out.art.push_back(rotary("RecorderKnob", kKnob, kKnob, 64));
    out.art.push_back(rotary("RecorderDigit", 26, 40, 10));
    out.art.push_back(rotary("RecorderPanelTitle", 50, 40, 3));
    out.art.push_back(rotary("PadTape", 300, 50, 25));
    out.art.push_back(rotary("PadWheel", 110, 110, 25));
    out.art.push_back(rotary("PadLever", 60, 44, 25));
    out.art.push_back(level("RecorderTime", 6, 12, 50, "right"));
    out.art.push_back(level("VULEDsFilmstripBlack", 16, 7, 10, "up"));
    out.art.push_back(level("VULEDsFilmstrip", 14, 9, 10, "up"));
    // The handle is as high as the 20 point marker frame in addCursors(), and the fader's 40 point
    // handle fits within the 44 point width of volumeSlider.
    out.art.push_back({{"family", "plate"}, {"name", "RecorderTimeHandle"}, {"size", {12, 20}}, {"shape", "thumb"}});
    out.art.push_back({{"family", "plate"}, {"name", "RecorderFaderHandle"}, {"size", {40, 20}}, {"shape", "thumb"}});
    return out;
}

} // namespace LayoutGen
