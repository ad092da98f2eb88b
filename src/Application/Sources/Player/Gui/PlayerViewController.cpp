/*
 * Binds the player panel to its layout and to the file player, and handles its showing, hiding and
 * release. Registration ties layout names to outlets and actions, so it has to come before a
 * layout is loaded; the constructor sees to that. Once loaded, the controls are set from the
 * player, whose callbacks then keep the position and the play switch up to date. Showing and
 * hiding drive the footer and the folder check. A memory warning drops the views of a panel that
 * is not showing, while the selection and the player's state stay.
 */
#include "Application/Sources/Player/Gui/PlayerViewController.h"

#include "Application/Sources/Player/Gui/PlayerControlState.h"
#include "Application/Sources/Player/Gui/PlayerRatios.h"
#include "Application/Sources/Player/Gui/PlayerTimeText.h"
#include "Application/Sources/Player/PlayableSong.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <system_error>

using namespace Platform::UI;
using namespace PlayerControlState;

namespace {

constexpr const char* kClass = "PlayerViewController";

// One call takes outlets of a single member type, since a braced list cannot mix pointer types.
template <class Member>
void addOutlets(ClassRegistry& registry, std::initializer_list<std::pair<const char*, Member>> outlets)
{
    for (const auto& [name, member] : outlets)
        registry.addOutlet(kClass, name, member);
}

} // namespace

void PlayerViewController::registerClass(ClassRegistry& registry)
{
    // Defined by name only, as the panel has no default constructor; the row class, which has one,
    // is added with its type.
    registry.defineClass(kClass, "PopoverInMainView");
    using P = PlayerViewController;
    addOutlets<std::shared_ptr<UXSwitch> P::*>(registry, {{"addSongButton", &P::addSongButton},
                                                          {"playButton", &P::playButton},
                                                          {"loopButton", &P::loopButton},
                                                          {"setAbutton", &P::setAbutton},
                                                          {"setBbutton", &P::setBbutton},
                                                          {"voiceCancel", &P::voiceCancel}});
    addOutlets<std::shared_ptr<UXLevelCursor> P::*>(registry, {{"volumeCursor", &P::volumeCursor},
                                                               {"positionCursor", &P::positionCursor},
                                                               {"timeCursor", &P::timeCursor},
                                                               {"pitchCursor", &P::pitchCursor}});
    addOutlets<std::shared_ptr<Label> P::*>(
        registry,
        {{"durationTime", &P::durationTime}, {"positionTime", &P::positionTime}, {"timeLabel", &P::timeLabel}});
    registry.addOutlet(kClass, "songsScroll", &P::songsScroll);
    registry.addOutlet(kClass, "footerView", &P::footerView);

    using Action = void (P::*)();
    const std::pair<const char*, Action> actions[] = {
        {"onPlay", &P::onPlay},
        {"onLoop", &P::onLoop},
        {"onSetA", &P::onSetA},
        {"onSetB", &P::onSetB},
        {"onVolumeTouched", &P::onVolumeTouched},
        {"onPositionTouched", &P::onPositionTouched},
        {"onTimeTouched", &P::onTimeTouched},
        {"onPitchTouched", &P::onPitchTouched},
        {"onVoiceCancel", &P::onVoiceCancel},
        {"onDeleteSong", &P::onDeleteSong},
        {"onToRec", &P::onToRec},
        {"onAddSong", &P::onAddSong},
        {"hackTriggerMode", &P::hackTriggerMode},
    };
    // `action` is captured by value because the table is gone once this function returns. A target
    // that is not a player panel is ignored.
    for (const auto& [selector, action] : actions)
        registry.addAction(kClass, selector, [action](Responder& target, Control*) {
            if (auto* panel = dynamic_cast<P*>(&target))
                (panel->*action)();
        });
    // Kept out of the table because it needs the sender: its tag is the row index given in
    // refreshSongsList.
    registry.addAction(kClass, "hitSong:", [](Responder& target, Control* sender) {
        if (auto* panel = dynamic_cast<P*>(&target); panel && sender)
            panel->hitSong(sender->tag());
    });
}

PlayerViewController::PlayerViewController(ISongPlayer& player, Platform::AlertSink& alerts, PlayerFolders folders,
                                           bool tablet, RecorderTrackTarget* recorder)
    : player_(player), alerts_(alerts), folders_(std::move(folders)), tablet_(tablet), recorder_(recorder)
{
    // A local static runs this once per process, however many panels are made. The comma operator
    // keeps the order: widgets, panel, rows.
    static const bool registered =
        (registerWidgetClasses(ClassRegistry::shared()), registerClass(ClassRegistry::shared()),
         PlayerItemViewController::registerClass(ClassRegistry::shared()), true);
    (void)registered;
}

PlayerViewController::~PlayerViewController()
{
    // The timer's callback holds a bare `this` and the task a reference to the panel as its host,
    // so both go before the members they use.
    folderCheck_.stop();
    uiTask_.reset();
    // Another panel may have become the delegate since; it is then left in place.
    if (player_.delegate() == this)
        player_.setDelegate(nullptr);
}

void PlayerViewController::loadView()
{
    setView(LayoutLoader::shared().load(tablet_ ? "iPad_Player" : "Player", *this).root);
}

void PlayerViewController::viewDidLoad()
{
    // Failures are not reported here; a songs folder that cannot be read simply lists nothing.
    std::error_code error;
    std::filesystem::create_directories(folders_.converted, error);
    std::filesystem::create_directories(folders_.songs, error);
    // A phone's footer stands at the foot of the screen, and only while the page shows.
    if (footerView && !tablet_)
        footerView->removeFromSuperview();
    player_.setDelegate(this);
    place(volumeCursor, player_.volume());
    place(positionCursor, 0);
    place(timeCursor, static_cast<float>(PlayerRatios::CursorOfRatio(player_.timeRatio())));
    place(pitchCursor, kCursorMiddle);
    for (const auto& cursor : {volumeCursor, timeCursor})
        if (cursor)
            cursor->setDoubleTapSetsValue(kCursorMiddle);
    refreshSpeedLabel();
    setText(positionTime, PlayerTimeText::Of(player_.position() * player_.secondsDuration()));
    // -1 reads as "--:--", where a length of 0 would read as "00:00".
    setText(durationTime, PlayerTimeText::Of(player_.hasSong() ? player_.secondsDuration() : -1));
    setOn(setAbutton, player_.markerAset());
    setOn(setBbutton, player_.markerBset());
    setOn(loopButton, player_.loop());
    setOn(voiceCancel, player_.voiceCancelActive());
    // When the views are loaded again after a memory warning with a song still loaded, this also
    // lights its row and sets the play switch from the player.
    refreshSongsList();
}

void PlayerViewController::viewInPopoverDidShow()
{
    // The index is below 0 after unselectSong. The first row is then marked, but nothing is loaded
    // until play.
    if (songSelectedIndex_ < 0 && !songListSubviews_.empty())
        hitSong(0);
}

void PlayerViewController::viewInPopoverDidHide()
{
    setOn(addSongButton, false);
    uiTask_.reset();
}

void PlayerViewController::viewAsPopoverVisibilityChanged(bool visible)
{
    if (tablet_)
        playerVisible(visible, kPopoverHeight);
}

// What shows decides, not the window: a phone's other page is still in the window.
void PlayerViewController::didReceiveMemoryWarning()
{
    if (!isViewLoaded() || (tablet_ ? view()->superview() != nullptr : visible_))
        return;
    // Comes before releaseViews, while footerView can still be taken off its parent. On a phone it
    // returns at once, as the test above lets only a hidden panel through.
    playerVisible(false, 0);
    uiTask_.reset();
    releaseViews();
    view()->removeFromSuperview();
    setView(nullptr);
}

// Lets go of the rows and outlets so that they can be freed with the view. songSelectedIndex_ and
// songLoaded_ are kept on purpose: the rebuilt list finds the loaded song's row by them.
void PlayerViewController::releaseViews()
{
    for (const auto& row : songListSubviews_)
        row->view()->removeFromSuperview();
    songListSubviews_.clear();
    songListPaths_.clear();
    for (auto* control : {&addSongButton, &playButton, &loopButton, &setAbutton, &setBbutton, &voiceCancel})
        control->reset();
    for (auto* cursor : {&volumeCursor, &positionCursor, &timeCursor, &pitchCursor})
        cursor->reset();
    for (auto* label : {&durationTime, &positionTime, &timeLabel})
        label->reset();
    songsScroll.reset();
    footerView.reset();
}

void PlayerViewController::playerVisible(bool visible, float screenHeight)
{
    // A repeated call must not add the footer or start the timer again.
    if (visible == visible_)
        return;
    visible_ = visible;
    if (visible) {
        if (footerView) {
            // On a screen 480 high the footer's top is at 448.
            footerView->setFrame({0, screenHeight - kFooterHeight, kWidth, kFooterHeight});
            if (const auto& main = mainViewController(); main && !tablet_)
                main->view()->addSubview(footerView);
        }
        // The folder may have changed while the panel was hidden and no check ran.
        checkRefreshSongs();
        folderCheck_.start(kFolderCheckSeconds, true, [this] { checkRefreshSongs(); });
    } else {
        if (footerView)
            footerView->removeFromSuperview();
        folderCheck_.stop();
    }
}

// Does not ask which task is running: the touch goes to each of the four progress views that has a
// cancel button, and the others are passed over.
void PlayerViewController::forceStopAddSong()
{
    for (const auto& progress : {extractWait, decodeWait, webWait, toRecWait})
        if (progress && progress->cancelButton)
            progress->cancelButton->sendActionsForControlEvents(kTouchUpInside);
}

bool PlayerViewController::isPlayable(const std::string& path) const { return IsPlayableSong(path); }

void PlayerViewController::resetAddSongButton() { setOn(addSongButton, false); }

void PlayerViewController::playerPositionChanged()
{
    // The position is a fraction of the length: 0.25 of a 200-second song reads "00:50".
    const float position = player_.position();
    setText(positionTime, PlayerTimeText::Of(position * player_.secondsDuration()));
    place(positionCursor, position);
}

void PlayerViewController::hackTriggerMode()
{
    stopPlay();
    // The selection stays, but the next play goes through playSongIndex and loads the song again
    // under the new routing.
    songLoaded_ = false;
    const bool demo = !player_.isDemoPlayer();
    player_.setIsDemoPlayer(demo);
    if (positionTime)
        positionTime->setTextColor(Color::white(demo ? kDemoRoutingGrey : 1.0f));
}

// Only the switch follows the player. songLoaded_ stays set, so the next play starts without
// another load.
void PlayerViewController::playTransportStopped() { setOn(playButton, false); }

// Reads the ratio from the player and not from the cursor, so call it after setTimeRatio.
void PlayerViewController::refreshSpeedLabel() { setText(timeLabel, PlayerRatios::SpeedLabel(player_.timeRatio())); }
