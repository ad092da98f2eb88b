// The tracks view's edit menu: which items it offers, and the eight edits, each one undo
// step; the clip clipboard; the normalised copy of a take, checked before the clip uses it.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksEdits.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "DAW/Actions/CutClipAction.h"
#include "DAW/Actions/DeleteClipAction.h"
#include "DAW/Actions/MoveClipAction.h"
#include "DAW/Actions/PunchClipActions.h"
#include "DAW/Audio/WaveNormalizer.h"
#include "DAW/Engine.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "Platform/UI/Modals/MenuController.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <cstdint>
#include <mutex>

using namespace Platform::UI;
using namespace TracksEdits;
namespace Ids = Vorn::DAW::ProjectIds;

namespace {

constexpr const char* kNormalizeFailed = "The clip could not be normalized.";

// The menu's items in the order they show; each is one action of the controller.
struct MenuAction {
    const char* title;
    // Ties the menu item to the registered action and to the test in canPerformAction, so the
    // spelling must be the same in all three.
    const char* selector;
    void (TimeLineTracksViewController::*perform)();
};
// A row added here is registered and shown by the loops below, but canPerformAction needs a branch
// for its selector too, or the base class decides whether it is offered.
constexpr MenuAction kMenuActions[] = {
    {"Cut", "menuCut:", &TimeLineTracksViewController::menuCut},
    {"Copy", "menuCopy:", &TimeLineTracksViewController::menuCopy},
    {"Copy Track", "menuCopyTrack:", &TimeLineTracksViewController::menuCopyTrack},
    {"Paste", "menuPaste:", &TimeLineTracksViewController::menuPaste},
    {"Delete", "menuDelete:", &TimeLineTracksViewController::menuDelete},
    {"Delete Track", "menuDeleteTrack:", &TimeLineTracksViewController::menuDeleteTrack},
    {"Norm.", "menuNorm:", &TimeLineTracksViewController::menuNorm},
    {"Split", "menuSplit:", &TimeLineTracksViewController::menuSplit},
};

// Length in samples, or -1 when no basic format can read the file. The caller owns the reader that
// createReaderFor returns, hence the unique_ptr.
std::int64_t lengthOf(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    return reader != nullptr ? reader->lengthInSamples : -1;
}

} // namespace

// The selected clip, or null when there is none or its item lacks one of the four bounds. The clip
// edits start here and stop on null, so they can read the bounds without further checks.
AudioClip* TimeLineTracksViewController::editableClip() const
{
    auto* clip = selectedClip();
    return clip != nullptr && hasBounds(clip->clipItem()) ? clip : nullptr;
}

void TimeLineTracksViewController::registerMenuActions()
{
    static std::once_flag once;
    // The registry is shared by the whole process, so the actions are added once however many
    // controllers are made. The cast in the handler relies on the actions being registered under
    // this class's name.
    std::call_once(once, [] {
        for (const auto& action : kMenuActions)
            ClassRegistry::shared().addAction("TimeLineTracksViewController", action.selector,
                                              [perform = action.perform](Responder& target, Control*) {
                                                  (static_cast<TimeLineTracksViewController&>(target).*perform)();
                                              });
    });
}

// The point comes in the clip's coordinates and is carried over to the controller's view. The clip
// adds only its x, because updateClipsPositions puts clips at y 0 in their lane: (15, 20) in a
// clip at x 200, in a lane at y 60, gives (215, 80).
void TimeLineTracksViewController::displayMenuForClip(AudioClip& clip, Point at)
{
    timeLine_.setDisableAutoScroll(true);
    const float laneY = clip.superview() != nullptr ? clip.superview()->frame().origin.y : 0;
    displayActionsPopover({at.x + clip.frame().origin.x, at.y + laneY});
}

void TimeLineTracksViewController::displayActionsPopover(Point inView)
{
    if (!canBecomeFirstResponder() || transportPlaying())
        return;
    // Has to come before the menu is shown, so that this controller is the one asked which
    // selectors it can perform.
    becomeFirstResponder();
    std::vector<MenuItem> items;
    // All the items are handed over each time; canPerformAction decides which of them apply.
    for (const auto& action : kMenuActions)
        items.push_back({action.title, action.selector});
    auto& menu = MenuController::shared();
    menu.setMenuItems(std::move(items));
    menu.setTargetRect({inView.x, inView.y, 0, 0}, view());
    menu.setMenuVisible(true);
}

bool TimeLineTracksViewController::pasteboardHoldsAudio() const
{
    // The folders come from the app's services, so without those the answer is no.
    if (!IAppServices::hasShared())
        return false;
    const NXFileManager files{IAppServices::shared().folders()};
    return UXAudioPasteboard(files).hasItemsToPaste();
}

bool TimeLineTracksViewController::canPerformAction(const std::string& selector) const
{
    const bool clip = selectedClip() != nullptr;
    // The standard edit commands are refused, so that they do not appear beside the menu's own.
    if (selector == "cut:" || selector == "copy:" || selector == "paste:" || selector == "select:" ||
        selector == "selectAll:")
        return false;
    if (selector == "menuCut:" || selector == "menuCopy:" || selector == "menuCopyTrack:" ||
        selector == "menuDelete:" || selector == "menuNorm:")
        return clip;
    // The cut falls at the transport's position, which has to stand still.
    if (selector == "menuSplit:")
        return clip && !transportPlaying();
    if (selector == "menuPaste:") {
        const int row = getSelectedTrack();
        // Row 0 is the drum row and takes no clips. A selected clip also rules out pasting;
        // otherwise either clipboard will do.
        return !transportPlaying() && row > 0 && !clip && (!clipboard_.empty() || pasteboardHoldsAudio());
    }
    if (selector == "menuDeleteTrack:") {
        const int row = getSelectedTrack();
        auto* lane = audioLaneAt(row);
        // The drum row needs only its lane, while an audio lane must have something in it to
        // delete.
        return (row == 0 && laneAt(0) != nullptr) ||
               (lane != nullptr && lane->itemWrapper().getItem().getNumChildren() > 0);
    }
    return ViewController::canPerformAction(selector);
}

void TimeLineTracksViewController::setClipboard(std::vector<Item> clips, bool wholeTrack)
{
    clipboard_.clear();
    // The wrappers get no delegate, as they only hold items for a later paste.
    for (const auto& clip : clips)
        clipboard_.push_back(std::make_unique<ItemWrapper>(clip, nullptr));
    didCopyTrack_ = wholeTrack;
}

void TimeLineTracksViewController::menuCut()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    // A handle of its own, because the delete drops the clip's view and the item kept in it.
    auto item = clip->clipItem();
    setClipboard({item}, false);
    // menuPaste looks at the system pasteboard first, so audio left there would be pasted instead
    // of this clip.
    Pasteboard::general().clear();
    beginTransaction(item, "Cut Clip");
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
}

void TimeLineTracksViewController::menuCopy()
{
    if (auto* clip = editableClip()) {
        setClipboard({clip->clipItem()}, false);
        Pasteboard::general().clear();
    }
}

void TimeLineTracksViewController::menuCopyTrack()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    // The track is the selected clip's parent, whichever row is marked as selected.
    const auto track = clip->clipItem().getParent();
    std::vector<Item> clips;
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (auto child = track.getChild(i); child.getNode().hasType(Ids::AUDIOCLIP))
            clips.push_back(child);
    setClipboard(std::move(clips), true);
    Pasteboard::general().clear();
}

// Pastes from one of two sources. Audio on the system pasteboard goes first and is left to the
// main controller; otherwise the clipboard's clips are copied into the selected audio lane.
void TimeLineTracksViewController::menuPaste()
{
    if (pasteboardHoldsAudio()) {
        if (main_ != nullptr)
            main_->recorderHitPaste();
        return;
    }
    // The middle of the selection layer is used, as a point on its edge could count as the
    // neighbouring row.
    auto* lane = getSelectedTrack() > 0 ? audioLaneAt(getTrackByY(selectedTrackLayer_->frame().midY())) : nullptr;
    if (lane == nullptr || clipboard_.empty())
        return;
    auto& track = lane->itemWrapper().getItem();
    auto* project = track.getProject();
    if (project == nullptr)
        return;
    // A single copied clip goes to the transport's position. The clips of a copied track keep
    // their own times, even if the track held just one.
    const bool single = !didCopyTrack_ && clipboard_.size() == 1;
    if (!didCopyTrack_ && !single)
        return;
    auto* play = transport();
    const auto cursor = play != nullptr ? play->getPositionInFrames() : std::int64_t{0};
    // Opened once before the loop, so one undo takes back all the pasted clips.
    project->getUndoManager()->beginNewTransaction("Paste Clip");
    for (const auto& wrapper : clipboard_) {
        // A fresh copy for each paste leaves the clipboard's items as they are, ready to be pasted
        // again.
        auto copy = project->createCopyItem(wrapper->getItem());
        if (single) {
            const auto& source = wrapper->getItem();
            // Worked out in whole samples, so the length survives exactly: a source from 10000 to
            // 34000 pasted at 96000 ends at 120000.
            const auto length = static_cast<juce::int64>(property(source, Ids::playEndSample)) -
                                static_cast<juce::int64>(property(source, Ids::playStartSample));
            // Set without undo because the copy is not in a track yet; the punch below is what
            // lays it there.
            copy.getNode().setProperty(Ids::playStartSample, static_cast<juce::int64>(cursor), nullptr);
            copy.getNode().setProperty(Ids::playEndSample, static_cast<juce::int64>(cursor) + length, nullptr);
        }
        Vorn::DAW::Actions::PunchClipAction(copy, track).perform();
    }
}

void TimeLineTracksViewController::menuDelete()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    auto item = clip->clipItem();
    beginTransaction(item, "Delete Clip");
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
}

void TimeLineTracksViewController::menuDeleteTrack()
{
    const int row = getSelectedTrack();
    // The drum row has no clip items to remove, so the main controller is asked to erase the drums
    // instead.
    if (row == 0) {
        if (main_ != nullptr && laneAt(0) != nullptr)
            main_->drumsOnEraseCommandSent();
        return;
    }
    auto* lane = audioLaneAt(row);
    if (lane == nullptr)
        return;
    auto track = lane->itemWrapper().getItem();
    if (track.getNumChildren() == 0)
        return;
    beginTransaction(track, "Delete All Clips");
    // Counts down because each removal shifts the later children by one; from the end, the indexes
    // still to come stay valid.
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
        track.getChild(i).removeItemFromProject(true);
    // Written in the same transaction, so undoing the delete restores the flag together with the
    // clips.
    track.getNode().setProperty(Ids::edited, true, undoOf(track));
}

// Writes a normalised copy beside the take and returns its file, or nothing on failure. The take
// itself is only read.
std::optional<juce::File> TimeLineTracksViewController::writeNormalizedTake(AudioClip& clip) const
{
    auto* project = clip.clipItem().getProject();
    const auto name = clip.clipItem().getNode()[Ids::audioFile].toString();
    if (project == nullptr || name.isEmpty())
        return std::nullopt;
    const auto folder = project->getAudioDir();
    const auto source = folder.getChildFile(name);
    // A take named take.wav gives take_Norm.wav.
    const auto destination = folder.getChildFile(source.getFileNameWithoutExtension() + "_Norm.wav");
    // Written beside the destination first, so a failed write leaves an older copy alone and
    // a stale copy is never taken for the new one.
    const auto partial = folder.getChildFile(source.getFileNameWithoutExtension() + "_Norm.partial.wav");
    // A partial file left by an earlier run could have the right length and pass the check below.
    partial.deleteFile();
    Vorn::DAW::Audio::WaveNormalizer(source.getFullPathName(), partial.getFullPathName()).process(true);
    const auto length = lengthOf(source);
    // The clip's wave bounds count samples in the take, so the copy must be exactly as long. The
    // source's -1 is ruled out first, or two unreadable files would count as equal. The move
    // stands last, so the destination is replaced only once the copy has passed.
    if (length < 0 || lengthOf(partial) != length || !partial.moveFileTo(destination)) {
        partial.deleteFile();
        return std::nullopt;
    }
    return destination;
}

void TimeLineTracksViewController::menuNorm()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    auto item = clip->clipItem();
    setClipboard({item}, didCopyTrack_);
    // Done before the transaction opens, so a failure leaves the clip unchanged and adds no empty
    // undo step.
    const auto normalized = writeNormalizedTake(*clip);
    if (!normalized) {
        if (IAppServices::hasShared())
            IAppServices::shared().alerts().showWithMessage(kNormalizeFailed);
        return;
    }
    beginTransaction(item, "Normalize Clip");
    auto* undo = undoOf(item);
    // Both names change under undo, and the old take stays on disk for an undo to return to.
    item.getNode().setProperty(Ids::fullAudioFile, normalized->getFullPathName(), undo);
    item.getNode().setProperty(Ids::audioFile, normalized->getFileName(), undo);
    const KeptClipId kept(item);
    // The move goes to the clip's own track and start, so the clip is laid anew with its new file
    // but stays in place.
    Vorn::DAW::Actions::MoveClipAction(item.getParent(), item, property(item, Ids::playStartSample), false, true)
        .perform();
}

void TimeLineTracksViewController::menuSplit()
{
    auto* clip = editableClip();
    auto* play = transport();
    if (clip == nullptr || play == nullptr)
        return;
    auto item = clip->clipItem();
    const auto position = static_cast<double>(play->getPositionInFrames());
    // Both comparisons are strict, since a cut at either end would leave a part with no length:
    // for a clip from 10000 to 34000, 10000 is refused and 10001 accepted.
    if (!(property(item, Ids::playStartSample) < position && position < property(item, Ids::playEndSample)))
        return;
    beginTransaction(item, "Split Clip");
    Vorn::DAW::Actions::CutClipAction(item, position).perform();
}
