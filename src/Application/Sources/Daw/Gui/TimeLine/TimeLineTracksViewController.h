#pragma once
// The studio timeline's lanes, stacked top to bottom: row 0 the drum lane, rows 1 to 8 the
// audio lanes of tracks 0 to 7 (row r lies at y = r x trackHeight, with or without a drum
// lane). It keeps the clip selection and the selected-track band, turns the clip views'
// gestures into edits of the project (move, trim), shows the recording rectangle while the
// transport records and runs the clip edit menu. Every edit goes through the project's
// undo manager as one named transaction; the lanes and clip views follow the tree's
// changes by themselves. The studio screen controller owns it and puts its view into the
// tracks scroll view. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/ClipActionDelegate.h"
#include "Application/Sources/Daw/Gui/TimeLine/ClipParametersMemento.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioClip;
class IMainViewController;
class ITimeLineViewController;
class ItemWrapper;
class TimeLineDrumsTrack;
class TimeLineManager;
class TimeLineTrack;
struct TimeLineDevice;

namespace Vorn::DAW {
class Engine;
class Transport;
} // namespace Vorn::DAW

class TimeLineTracksViewController : public Platform::UI::ViewController, public ClipActionDelegate {
public:
    // Lane heights in points.
    static constexpr float kTabletTrackHeight = 70;
    static constexpr float kPhoneTrackHeight = 58;
    static constexpr float kFourInchPhoneTrackHeight = 65;
    // A trimmed clip is never shorter than this (0.15 s at 44.1 kHz).
    static constexpr float kMinimumClipSamples = 6615;

    // Neither is owned; both outlive the controller.
    TimeLineTracksViewController(ITimeLineViewController& studio, TimeLineManager& timeLine);
    ~TimeLineTracksViewController() override;

    std::string className() const override { return "TimeLineTracksViewController"; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Where the edit menu's recorder paste and drum erase go; not owned, null: nowhere.
    void setMainViewController(IMainViewController* main) { main_ = main; }
    // The lane height for the device: the tablet's (also when the idiom is unknown), the
    // phone's or the 4-inch phone's.
    static float preferredTrackHeight(const TimeLineDevice& device);

    // ---- lanes
    float trackHeight() const { return trackHeight_; }
    // Lays every lane out at the new height; the selected row stays selected.
    void setTracksHeight(float height);
    // Replaces every lane with lanes built from the studio engine's channels and empties the
    // clip clipboard.
    void createTracks();
    // Every lane takes the view's width and lays its clips out again.
    void rebuildTracks();
    // The drum lane builds its items again from the drum sequence.
    void rebuildDrumClips();
    // The bottom of the last lane; 0 without lanes.
    float getTotalTracksHeight() const;
    // The audio row under y: row 1 above the first audio lane, the last row below the last
    // lane (a clip is never dropped onto the drum lane); 0 without audio lanes.
    int getTrackByY(float y) const;
    // The lane of a row; null when there is none.
    Platform::UI::View* laneAt(int row) const;
    TimeLineTrack* audioLaneAt(int row) const;
    TimeLineDrumsTrack* getDrumsTrack() const { return drumsTrack_.get(); }
    const std::vector<std::shared_ptr<TimeLineTrack>>& audioLanes() const { return audioLanes_; }
    // Row of the first lane whose track is armed; -1 when none.
    int getArmedTrack() const;

    // ---- selection
    // Moves the band onto the row's lane; nothing when there is no such lane.
    void selectTrack(int row);
    // The row under the band's centre, shown or not (0 until something else is selected);
    // -1 when no lane lies there.
    int getSelectedTrack() const;
    // The band takes the frame of the lane under the point and shows; no lane: nothing.
    void updateSelectedTrackLayer(Platform::UI::Point inView);
    void deselectAllClips();
    // The selected clip; null when none.
    AudioClip* selectedClip() const;
    const Platform::UI::View::Ptr& selectedTrackLayer() const { return selectedTrackLayer_; }

    // ---- the studio screen's calls
    // Places the recording rectangle on the armed row, or hides it.
    void updateRecordingClip();
    const Platform::UI::View::Ptr& recordingClip() const { return recordingClip_; }
    // Passes the scroll direction since the last call to every lane.
    void scrolled();
    void pinchGestureStarted();
    void pinchGestureFinished();

    // ---- the clip views' requests
    void clipSelectionChanged(bool selected, AudioClip& clip) override;
    void displayMenuForClip(AudioClip& clip, Platform::UI::Point at) override;
    void handleDrag(Platform::UI::GestureRecognizer& pan, AudioClip& clip) override;
    void handleResizeLeft(Platform::UI::GestureRecognizer& pan, AudioClip& clip) override;
    void handleResizeRight(Platform::UI::GestureRecognizer& pan, AudioClip& clip) override;

    // ---- the edit menu
    // Shows the menu's available items over the point (in the view); nothing while playing.
    void displayActionsPopover(Platform::UI::Point inView);
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& selector) const override;
    void menuCut();
    void menuCopy();
    void menuCopyTrack();
    void menuPaste();
    void menuDelete();
    void menuDeleteTrack();
    void menuNorm();
    void menuSplit();
    // The clip clipboard: whether it holds a whole track, and how many clips.
    bool didCopyTrack() const { return didCopyTrack_; }
    std::size_t clipboardSize() const { return clipboard_.size(); }

private:
    // The edit menu's actions, registered once for every controller.
    static void registerMenuActions();
    Vorn::DAW::Engine* engine() const;
    Vorn::DAW::Transport* transport() const;
    bool transportPlaying() const;
    // The selected clip when its item says where it plays; null otherwise.
    AudioClip* editableClip() const;
    float rowTop(int row) const { return static_cast<float>(row) * trackHeight_; }
    int lastRow() const;
    void releaseLanes();
    void layOutLane(Platform::UI::View& lane, int row);
    void addAudioLane(const Vorn::DAW::Project::Item& track, int index);
    void setClipboard(std::vector<Vorn::DAW::Project::Item> clips, bool wholeTrack);
    bool pasteboardHoldsAudio() const;
    // A trim event: the clip's new edges from the memento and the finger's travel.
    // How far a trim of either end has been dragged, in samples; none when the drag is not
    // (or no longer) a trim. The drag's start opens the undo step and keeps the clip's bounds.
    std::optional<float> trimDistance(Platform::UI::GestureRecognizer& pan, AudioClip& clip);
    void writeTrim(AudioClip& clip, float playStart, float playEnd, float waveStart, float waveEnd, float fadeOut);
    void finishTrim(AudioClip& clip);
    // The normalised copy of the clip's take, checked; none when it could not be written.
    std::optional<juce::File> writeNormalizedTake(AudioClip& clip) const;

    ITimeLineViewController& studio_;
    TimeLineManager& timeLine_;
    IMainViewController* main_ = nullptr;

    float trackHeight_ = kTabletTrackHeight;
    std::shared_ptr<TimeLineDrumsTrack> drumsTrack_;
    std::vector<std::shared_ptr<TimeLineTrack>> audioLanes_;
    std::vector<std::shared_ptr<AudioClip>> selectedClips_;
    Platform::UI::View::Ptr selectedTrackLayer_;
    Platform::UI::View::Ptr recordingClip_;
    Platform::UI::Point panPoint_;
    int lastContentOffset_ = 0;
    bool didCopyTrack_ = false;
    std::vector<std::unique_ptr<ItemWrapper>> clipboard_;
    ClipParametersMemento memento_;
};
