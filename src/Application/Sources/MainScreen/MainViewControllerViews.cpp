// The main screen's own views: backgrounds, footer switches, meters, the instant-value box,
// the cover that blocks the screen and the route spinner. Their frames are this screen's
// own; the frames the rest of the screen sets in code follow the layout rules.

#include "Application/Sources/MainScreen/MainViewController.h"

#include "Application/Sources/MainScreen/MeterStrip.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Views/PassThroughView.h"

#include <cmath>

using namespace Platform::UI;

namespace {

const Color kBackground = Color::rgba(0.08f, 0.08f, 0.09f);
const Color kAmpBackground = Color::rgba(0.13f, 0.12f, 0.11f);
const Color kFooterButton = Color::rgba(0.22f, 0.22f, 0.24f);
const Color kPlate = Color::rgba(0, 0, 0, 0.75f);

constexpr float kTabletFooterY = 727, kFooterButtonHeight = 37, kFooterButtonWidth = 80, kFooterStep = 84;
constexpr float kPhoneFooterHeight = 34;

std::shared_ptr<UXSwitch> footerSwitch(View& root, float x, float y, bool shown)
{
    auto button = std::make_shared<UXSwitch>();
    button->setFrame(Rect(x, y, kFooterButtonWidth, kFooterButtonHeight));
    button->setBackgroundColor(kFooterButton);
    button->setHidden(!shown);
    root.addSubview(button);
    return button;
}

// A footer switch shows its generated art: the caption released, lit while on.
void footerArt(UXSwitch& button, const std::string& name)
{
    button.setBackgroundColor(Color::clear());
    button.setImage(UXImageCache::imageNamed(name + "Off"), kStateNormal);
    button.setImage(UXImageCache::imageNamed(name + "On"), kStateHighlighted);
}

std::shared_ptr<UXLevel> meter(View& leds, float x)
{
    constexpr int kSegments = 10;
    auto level = std::make_shared<UXLevel>();
    const Size size{8, leds.bounds().height() - 8};
    const Rect frame({x, 4}, size);
    const MeterStrip film = MakeMeterStrip(size, kSegments);
    auto unlit = ImageView::make(film.unlit);
    unlit->setFrame(frame);
    unlit->setUserInteractionEnabled(false);
    leds.addSubview(unlit);
    level->setFrame(frame);
    level->bindStrip(film.strip, film.sample);
    // Silence lights nothing; each tenth of full scale lights one more segment.
    level->setShowsAtZero(false);
    level->setUserInteractionEnabled(false);
    leds.addSubview(level);
    return level;
}

// The mini tuner's bar: 11 segments on the standard edition's full and free tablet builds,
// 23 elsewhere, each side of the middle one.
int miniTunerSegments(const std::string& edition)
{
    return edition == "tonewellpadfull" || edition == "tonewellpadfree" ? 11 : 23;
}

} // namespace

// The mini tuner sits in the footer, right of the meters; a touch on it switches the
// tools' tuner.
void MainViewController::buildMiniTuner(View& root, float footerY)
{
    const Rect area =
        tablet_ ? Rect(740, footerY, 104, kFooterButtonHeight) : Rect(190, footerY, 76, kFooterButtonHeight - 7);
    const int segments = miniTunerSegments(product_.edition());
    const float segment = std::floor((area.width() - 16) / static_cast<float>(segments));
    const Size barSize{segment * static_cast<float>(segments), 6};
    tunerSwitch = std::make_shared<UXSwitch>();
    tunerSwitch->setFrame(area);
    tunerSwitch->setBackgroundColor(kPlate);
    // Off, the plate says what it is; on, the caption gives way to the note and the bar.
    tunerSwitch->setTitle("TUNER");
    tunerSwitch->setTitle("", kStateHighlighted);
    tunerSwitch->setTitleColor(Color::white(1));
    tunerSwitch->setTitleFont(Font::boldSystem(11));
    root.addSubview(tunerSwitch);
    tunerNote = Label::make(Rect(area.minX(), area.minY(), area.width(), area.height() - 10));
    tunerNote->setTextColor(Color::white(1));
    tunerNote->setTextAlignment(TextAlignment::Center);
    tunerNote->setUserInteractionEnabled(false);
    tunerNote->setHidden(true);
    root.addSubview(tunerNote);
    tunerLevel = std::make_shared<UXBarLevel>();
    tunerLevel->setFrame(Rect({area.midX() - barSize.width / 2, area.maxY() - 9}, barSize));
    const MeterStrip film = MakeMeterStrip(barSize, segments);
    tunerLevel->bindStrip(film.strip, film.sample);
    tunerLevel->setHidden(true);
    root.addSubview(tunerLevel);
    // The tools panel's arrows, small, pointing the way to turn the peg.
    for (auto [arrow, art] :
         {std::pair{&tunerLeftArrow, "Tools_ArrowLeft"}, std::pair{&tunerRightArrow, "Tools_ArrowRight"}}) {
        *arrow = ImageView::make(UXImageCache::imageNamed(art));
        (*arrow)->setHidden(true);
        (*arrow)->setUserInteractionEnabled(false);
        root.addSubview(*arrow);
    }
    tunerLeftArrow->setFrame(Rect(area.minX(), area.maxY() - 9, 8, 6));
    tunerRightArrow->setFrame(Rect(area.maxX() - 8, area.maxY() - 9, 8, 6));
}

// Lies over the page strip until the user has seen there is more of it: a tab at the
// strip's right edge that says so and goes when touched. The rest of the strip stays
// reachable through it.
void MainViewController::buildSlideForMoreHint()
{
    constexpr float kTabWidth = 124, kTabHeight = 20;
    slideForMore = std::make_shared<PassThroughView>();
    slideForMore->setFrame(Rect(0, 23, 320, 56));
    slideForMoreTab = Button::make(Rect(320 - kTabWidth - 4, 56 - kTabHeight - 2, kTabWidth, kTabHeight));
    slideForMoreTab->setBackgroundImage(UXImageCache::imageNamed("SlideForMoreOff"));
    slideForMoreTab->setBackgroundImage(UXImageCache::imageNamed("SlideForMoreOn"), kStateHighlighted);
    slideForMore->addSubview(slideForMoreTab);
}

void MainViewController::buildScreenViews()
{
    View& root = *view();
    const Rect screen = product_.CGRectFullScreen();
    const float w = screen.width(), h = screen.height();

    mainBackground = ImageView::make();
    mainBackground->setFrame(screen);
    mainBackground->setBackgroundColor(kBackground);
    root.addSubview(mainBackground);
    ampBackground_ = ImageView::make();
    ampBackground_->setFrame(tablet_ ? Rect(0, 387, w, 313) : Rect());
    ampBackground_->setBackgroundColor(kAmpBackground);
    ampBackground_->setHidden(!tablet_);
    root.addSubview(ampBackground_);

    // The tablet's footer opens the panels; a phone reaches the rig, tools, song and studio
    // on the page strip, so its footer holds help, presets, MIDI, the meters and the menu.
    const float footerY = tablet_ ? kTabletFooterY : h - kPhoneFooterHeight + 2;
    std::shared_ptr<UXSwitch>* footer[] = {&rigOpenButton,      &presetOpenButton_, &mpMidiButton,
                                           &toolsOpenButton,    &playerOpenButton,  &drumsOpenButton,
                                           &showRecorderButton, &showStudioButton};
    float x = 8;
    for (auto* button : footer) {
        *button = footerSwitch(root, x, footerY, tablet_);
        x += kFooterStep;
    }
    drumsOpenButton->setHidden(!tablet_ || !drums_);
    showStudioButton->setHidden(!tablet_ || !studio_);
    constexpr float kPhoneButtonHeight = kFooterButtonHeight - 7;
    if (!tablet_) {
        presetOpenButton_->setFrame(Rect(42, footerY, 48, kPhoneButtonHeight));
        mpMidiButton->setFrame(Rect(94, footerY, 38, kPhoneButtonHeight));
        presetOpenButton_->setHidden(false);
        mpMidiButton->setHidden(false);
    }
    menuButton = footerSwitch(root, tablet_ ? w - kFooterStep - 8 : w - kFooterButtonWidth / 2 - 8, footerY, true);
    if (!tablet_)
        menuButton->setFrame(Rect(menuButton->frame().origin, {kFooterButtonWidth / 2, kPhoneButtonHeight}));
    const std::string prefix = tablet_ ? "iPad_Footer" : "Footer";
    const std::pair<UXSwitch*, const char*> art[] = {
        {rigOpenButton.get(), "Rig"},           {presetOpenButton_.get(), "Presets"}, {mpMidiButton.get(), "Midi"},
        {toolsOpenButton.get(), "Tools"},       {playerOpenButton.get(), "Song"},     {drumsOpenButton.get(), "Drums"},
        {showRecorderButton.get(), "Recorder"}, {showStudioButton.get(), "Studio"},   {menuButton.get(), "Menu"}};
    for (const auto& [button, name] : art)
        if (tablet_ || !button->isHidden())
            footerArt(*button, prefix + name);
    helpButton = Button::make(tablet_ ? Rect(w - 2 * kFooterStep - 8, footerY, kFooterButtonWidth, kFooterButtonHeight)
                                      : Rect(8, footerY, 30, kPhoneButtonHeight));
    helpButton->setBackgroundImage(UXImageCache::imageNamed(prefix + "HelpOff"));
    helpButton->setBackgroundImage(UXImageCache::imageNamed(prefix + "HelpOn"), kStateSelected);
    root.addSubview(helpButton);

    inOutLedsView = View::make(tablet_ ? Rect(x + 8, footerY, 48, kFooterButtonHeight)
                                       : Rect((w - 48) / 2, footerY, 48, kFooterButtonHeight - 7));
    inOutLedsView->setBackgroundColor(kPlate);
    inOutLedsView->setHidden(true);
    root.addSubview(inOutLedsView);
    meterIn = meter(*inOutLedsView, 8);
    meterOutLeft = meter(*inOutLedsView, 24);
    meterOutRight = meter(*inOutLedsView, 34);

    buildMiniTuner(root, footerY);

    buildSlideForMoreHint();

    instantValueDisplayView = View::make(Rect((w - 240) / 2, tablet_ ? 330 : 200, 240, 44));
    instantValueDisplayView->setBackgroundColor(kPlate);
    instantValueDisplayView->setUserInteractionEnabled(false);
    instantValueDisplayLabel = Label::make(instantValueDisplayView->bounds());
    instantValueDisplayLabel->setTextColor(Color::white(1));
    instantValueDisplayLabel->setTextAlignment(TextAlignment::Center);
    instantValueDisplayView->addSubview(instantValueDisplayLabel);
    root.addSubview(instantValueDisplayView);

    allDisableCover = View::make(screen);
    allDisableCover->setBackgroundColor(Color::rgba(0, 0, 0, 0.5f));
    allDisableCoverSubview = View::make(Rect((w - 200) / 2, (h - 100) / 2, 200, 100));
    allDisableCoverSubview->setBackgroundColor(kPlate);
    allDisableCover->addSubview(allDisableCoverSubview);

    audioRouteActivity = ActivityIndicator::make(true);
    audioRouteActivity->setFrame(Rect((w - 37) / 2, (h - 37) / 2, 37, 37));
    audioRouteActivity->setHidden(true);
    root.addSubview(audioRouteActivity);

    spinningView = View::make(Rect((w - 60) / 2, (h - 60) / 2, 60, 60));
    root.addSubview(spinningView);
}
