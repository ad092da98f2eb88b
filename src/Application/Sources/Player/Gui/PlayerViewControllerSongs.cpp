// The player panel's songs: the list, selecting, loading and playing, the transport and
// cursors, deleting and the copy to a recorder track.

#include "Application/Sources/Player/Gui/PlayerControlState.h"
#include "Application/Sources/Player/Gui/PlayerRatios.h"
#include "Application/Sources/Player/Gui/PlayerSongFolder.h"
#include "Application/Sources/Player/Gui/PlayerTimeText.h"
#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Player/Import/AudioDecodeTask.h"
#include "Application/Sources/Player/Import/ToRecorderTask.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
using namespace PlayerControlState;

namespace {

// A cursor the layout lacks reads as the middle.
float cursorValue(const std::shared_ptr<UXLevelCursor>& cursor) { return cursor ? cursor->value() : kCursorMiddle; }

} // namespace

// An unreadable folder gives the default date, which is also the first value of lastFolderDate_: a
// folder missing from the start causes no rebuild, and one that vanishes later causes a single
// rebuild that empties the list.
std::filesystem::file_time_type PlayerViewController::folderDate() const
{
    std::error_code error;
    const auto date = std::filesystem::last_write_time(folders_.songs, error);
    return error ? std::filesystem::file_time_type{} : date;
}

// A folder's date changes when entries are added, removed or renamed, not when a song is rewritten
// in place. The test is for any difference, since a date can also move back.
void PlayerViewController::checkRefreshSongs()
{
    if (folderDate() != lastFolderDate_)
        refreshSongsList();
}

void PlayerViewController::refreshSongsList()
{
    // Without the scroll view, before loading or after releaseViews, the stored date stays as it
    // is.
    if (folders_.songs.empty() || !songsScroll)
        return;
    for (const auto& row : songListSubviews_)
        row->view()->removeFromSuperview();
    songListSubviews_.clear();
    songListPaths_.clear();
    // Taken before the folder is read: a song added during the listing then shows up as a new date
    // at the next check. Taken afterwards, it could be missed.
    lastFolderDate_ = folderDate();

    // The panel must already be owned by a shared_ptr here, so this cannot run from the
    // constructor.
    const auto self = std::static_pointer_cast<PlayerViewController>(shared_from_this());
    float y = 0;
    for (const auto& path : PlayerSongFolder::ListSongs(folders_.songs)) {
        auto row = std::make_shared<PlayerItemViewController>();
        const auto rowView = row->view();
        // Whole heights keep the rows at whole offsets: rows 44.5 high stand at 0, 44 and 88.
        const float height = std::floor(rowView->bounds().height());
        rowView->setClipsToBounds(true);
        rowView->setFrame({0, y, kWidth, height});
        songsScroll->addSubview(rowView);
        if (row->songPlayButton) {
            // The row is not in the list yet, so the size is its index: 0 for the first.
            row->songPlayButton->setTag(static_cast<int>(songListSubviews_.size()));
            row->songPlayButton->addTarget(self, "hitSong:", kValueChanged);
        }
        if (row->songName)
            row->songName->setText(PlayerSongFolder::RowTitle(path));
        // Paths and rows grow together, so one index serves both lists.
        songListPaths_.push_back(path);
        songListSubviews_.push_back(std::move(row));
        y += height;
    }
    songsScroll->setContentSize({kWidth, y});

    if (songListSubviews_.empty())
        return;
    // With nothing loaded the first row gets the mark, whichever had it before. With a song
    // loaded, playback is left alone and only the new row and the play switch are brought in line.
    if (!songLoaded_)
        hitSong(0);
    else if (songSelectedIndex_ >= 0 && songSelectedIndex_ < static_cast<int>(songListSubviews_.size())) {
        songListSubviews_[static_cast<std::size_t>(songSelectedIndex_)]->setSelected(true);
        setOn(playButton, player_.play());
    }
}

// Puts the switches to rest and stops the player without unloading its song. An index of -1 makes
// onPlay and onToRec do nothing; songLoaded_ false sends the next play of a selected row through
// playSongIndex, which resets the player's loop, markers and ratios.
void PlayerViewController::clearSelection()
{
    for (const auto& control : {playButton, setAbutton, setBbutton, loopButton})
        setOn(control, false);
    place(timeCursor, kCursorMiddle);
    if (voiceCancel) {
        // playPath may have disabled it for a song with one channel.
        voiceCancel->setEnabled(true);
        setOn(voiceCancel, false);
    }
    refreshSpeedLabel();
    player_.setPlay(false);
    for (const auto& row : songListSubviews_)
        row->setSelected(false);
    songSelectedIndex_ = -1;
    songLoaded_ = false;
}

// Clears first, so an index out of range leaves nothing selected, and hitting the row that is
// playing stops it.
void PlayerViewController::hitSong(int index)
{
    clearSelection();
    if (index < 0 || index >= static_cast<int>(songListSubviews_.size()))
        return;
    songListSubviews_[static_cast<std::size_t>(index)]->setSelected(true);
    songSelectedIndex_ = index;
}

void PlayerViewController::unselectSong()
{
    clearSelection();
    player_.load(nullptr);
}

// Keeps the selection and the loaded song, so play can start again without loading.
void PlayerViewController::stopPlay()
{
    player_.setPlay(false);
    setOn(playButton, false);
}

void PlayerViewController::onPlay()
{
    if (songSelectedIndex_ < 0)
        return;
    // The switch shows the wanted state: off means stop.
    if (!isOn(playButton)) {
        player_.setPlay(false);
        return;
    }
    // The first play after a selection loads the song; later ones only start it.
    if (!songLoaded_) {
        playSongIndex(songSelectedIndex_, true);
        return;
    }
    player_.setLoop(isOn(loopButton));
    player_.setVoiceCancelActive(isOn(voiceCancel));
    player_.setPlay(true);
}

// Resets the controls and the player, then tries the song itself, its current copy and last a new
// decode. `tryDecode` is false after a decode, so one that left no current copy ends in the alert
// instead of decoding over and over.
void PlayerViewController::playSongIndex(int index, bool tryDecode)
{
    for (const auto& control : {playButton, setAbutton, setBbutton, voiceCancel})
        setOn(control, false);
    // Loading a song ends the old one's loop: the switch follows the player.
    setOn(loopButton, false);
    setText(durationTime, PlayerTimeText::kNoTime);
    setText(positionTime, PlayerTimeText::kNoTime);
    place(timeCursor, kCursorMiddle);
    place(pitchCursor, kCursorMiddle);
    player_.setPlay(false);
    player_.setLoop(false);
    player_.setVoiceCancelActive(false);
    player_.setMarkerAset(false);
    player_.setMarkerBset(false);
    player_.setTimeRatio(1.0f);
    player_.setPitchRatio(1.0f);
    refreshSpeedLabel();

    if (index < 0 || index >= static_cast<int>(songListPaths_.size()))
        return;
    const std::string& path = songListPaths_[static_cast<std::size_t>(index)];
    if (isPlayable(path)) {
        playPath(path);
        return;
    }
    // A current copy that fails to load goes on to the alert and is not decoded again.
    if (PlayerSongFolder::HasCurrentCopy(folders_.converted, path)) {
        if (playPath(PlayerSongFolder::ConvertedCopy(folders_.converted, path).string()))
            return;
    } else if (tryDecode) {
        auto decode = std::make_unique<AudioDecodeTask>(taskContext(decodeWait), *this, folders_.temporary.string());
        // runDecoding is called through the task's own type, and `decode` is empty after the move.
        // The panel owns the task before it starts.
        auto* running = decode.get();
        uiTask_ = std::move(decode);
        running->runDecoding(path);
        return;
    }
    alerts_.Show({kWarning, kCantPlay, {"OK"}});
}

// A failed load returns before any control or songLoaded_ changes, leaving the caller to choose
// what comes next.
bool PlayerViewController::playPath(const std::string& path)
{
    if (!player_.load(path.c_str()))
        return false;
    setText(durationTime, PlayerTimeText::Of(player_.secondsDuration()));
    // The volume cursor is not reset between songs, so its value carries over to the new one.
    player_.setVolume(cursorValue(volumeCursor));
    player_.setPosition(0);
    place(positionCursor, 0);
    player_.setPlay(true);
    setOn(playButton, true);
    if (voiceCancel)
        voiceCancel->setEnabled(player_.channels() > 1);
    songLoaded_ = true;
    return true;
}

void PlayerViewController::playAgainDecoded() { playSongIndex(songSelectedIndex_, false); }

void PlayerViewController::onLoop() { player_.setLoop(isOn(loopButton)); }

// The point is stored before the marker is switched on, so the marker does not start with an older
// position. Switching it off sends no new point.
void PlayerViewController::onSetA()
{
    if (isOn(setAbutton))
        player_.setMarkerA(player_.position());
    player_.setMarkerAset(isOn(setAbutton));
}

void PlayerViewController::onSetB()
{
    if (isOn(setBbutton))
        player_.setMarkerB(player_.position());
    player_.setMarkerBset(isOn(setBbutton));
}

void PlayerViewController::onVolumeTouched() { player_.setVolume(cursorValue(volumeCursor)); }

void PlayerViewController::onPositionTouched()
{
    const float position = cursorValue(positionCursor);
    // Written at once, without waiting for the player's position callback.
    setText(positionTime, PlayerTimeText::Of(position * player_.secondsDuration()));
    player_.setPosition(position);
}

void PlayerViewController::onTimeTouched()
{
    // A cursor at 0.75 sets 1.5, and the label, read back from the player, shows "1.5x".
    player_.setTimeRatio(static_cast<float>(PlayerRatios::RatioOfCursor(cursorValue(timeCursor))));
    refreshSpeedLabel();
}

void PlayerViewController::onPitchTouched()
{
    player_.setPitchRatio(static_cast<float>(PlayerRatios::RatioOfCursor(cursorValue(pitchCursor))));
}

void PlayerViewController::onVoiceCancel() { player_.setVoiceCancelActive(isOn(voiceCancel)); }

void PlayerViewController::onDeleteSong()
{
    // Playback stops before the question and stays stopped if the answer is Cancel.
    if (isOn(playButton))
        stopPlay();
    const bool anySelected = std::any_of(songListSubviews_.begin(), songListSubviews_.end(),
                                         [](const auto& row) { return row->isSelected(); });
    if (!anySelected)
        return;
    // The answer can come after the panel is gone, so the callback holds it weakly. Button 1 is
    // Delete, the second in the list.
    std::weak_ptr<PlayerViewController> weak = std::static_pointer_cast<PlayerViewController>(shared_from_this());
    alerts_.Show({"", kDeleteQuestion, {kCancel, kDelete}}, [weak](int button) {
        if (const auto panel = weak.lock(); panel && button == 1)
            panel->doDeleteSelection();
    });
}

void PlayerViewController::doDeleteSelection()
{
    // Looked up again because the folder check may have rebuilt the rows while the alert was open.
    const auto selected = std::find_if(songListSubviews_.begin(), songListSubviews_.end(),
                                       [](const auto& row) { return row->isSelected(); });
    if (selected == songListSubviews_.end())
        return;
    const auto index = static_cast<std::size_t>(selected - songListSubviews_.begin());
    // The player lets go of the song before its files are deleted. With songLoaded_ false, the
    // refresh below marks the first remaining row.
    player_.load(nullptr);
    songLoaded_ = false;
    setText(durationTime, PlayerTimeText::kNoTime);
    PlayerSongFolder::DeleteSong(folders_.converted, songListPaths_[index]);
    songSelectedIndex_ = std::max(songSelectedIndex_ - 1, 0);
    refreshSongsList();
}

void PlayerViewController::onToRec()
{
    if (songSelectedIndex_ < 0)
        return;
    // Deleting the last song leaves index 0 with an empty list, which passes the test above and
    // gets this message.
    if (songListPaths_.empty() || songSelectedIndex_ >= static_cast<int>(songListPaths_.size())) {
        alerts_.Show({"", kNoSongToCopy, {"OK"}});
        return;
    }
    stopPlay();
    if (!recorder_)
        return;
    const auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    // Assigning destroys any earlier task; the new one is stored before it runs.
    uiTask_ = std::make_unique<ToRecorderTask>(
        ImportTaskContext{self, toRecWait, alerts_}, *this, *recorder_, folders_.temporary.string(),
        songListPaths_[static_cast<std::size_t>(songSelectedIndex_)], isOn(voiceCancel));
    uiTask_->run();
}
