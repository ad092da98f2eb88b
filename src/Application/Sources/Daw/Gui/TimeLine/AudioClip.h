#pragma once
// One audio clip in its track's lane: a box in the track's colours as long as the clip
// plays, the take's waveform behind it (a container as wide as the whole take, shifted by
// the trim, filled with about ten pieces), a border that marks the selection and the clip
// layer with its handles and fades. It watches its clip item: a selection or fade change
// redraws it, a move of its start or end lays its lane out again, and every change of the
// played span reaches the track's node so playback follows at once. Touches become
// requests to its delegate. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/ClipActionDelegate.h"
#include "Application/Sources/Daw/Gui/TimeLine/ClipLayer.h"
#include "Application/Sources/Daw/Gui/TimeLine/ClipSpan.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/WaveformView.h"

#include <memory>
#include <optional>
#include <vector>

class TimeLineManager;
class TimeLineTrack;

class AudioClip : public Platform::UI::View, public ProjectItemDelegate {
public:
    static constexpr int kPieces = 10;
    static constexpr double kPiecesFadeSeconds = 0.3;

    // Use make: the container and the gestures are added once the view is shared.
    AudioClip(const Vorn::DAW::Project::Item& clip, TimeLineManager& timeLine);
    static std::shared_ptr<AudioClip> make(const Vorn::DAW::Project::Item& clip, TimeLineManager& timeLine);
    ~AudioClip() override;

    // Not owned.
    ClipActionDelegate* delegate() const { return delegate_; }
    void setDelegate(ClipActionDelegate* delegate) { delegate_ = delegate; }

    // The clip's start as the lane set it, or as a drag in progress moves it.
    float startSample = 0;

    ItemWrapper& itemWrapper() { return *wrapper_; }
    Vorn::DAW::Project::Item& clipItem() { return wrapper_->getItem(); }
    ClipSpan clipSpan() const { return ClipSpan::of(wrapper_->getItem()); }
    bool isSelected() const;
    TimeLineManager& timeLine() const { return timeLine_; }
    // The studio's transport runs.
    bool transportPlaying() const;

    const std::shared_ptr<ClipLayer>& clipLayer() const { return clipLayer_; }
    const Platform::UI::View::Ptr& wavesDisplay() const { return wavesDisplay_; }
    const std::vector<std::shared_ptr<WaveformView>>& pieces() const { return pieces_; }
    // The take's peak bytes; none when the peak file could not be read.
    const std::optional<PeakData>& waveData() const { return waveData_; }

    // The border drawn over the clip: the selected colour 2 points wide, else the track's
    // first clip colour 1 point wide; clear and 2 points before the clip lies in a lane.
    struct Border {
        Platform::UI::Color colour;
        float width = 2;
    };
    Border border() const;

    void updateSelectionState();
    void updateWaveContainerFrame();
    void rebuildWaveform();
    void scrolled(int /*direction*/) {}
    void pinchGestureStarted() { lastClipWidth_ = bounds().width(); }
    void pinchGestureFinished();

    // Whether the clip's own pan may run together with another recognizer: with the
    // timeline's scrolling pan, never with a pinch or a handle's pan.
    static bool recognizesSimultaneouslyWith(const Platform::UI::GestureRecognizer& other);

    void itemPropertyChanged(const juce::Identifier& property) override;
    void layoutSubviews() override;
    void draw(Platform::UI::Canvas& canvas) override;
    void drawOverSubviews(Platform::UI::Canvas& canvas) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;

private:
    class PanGate;

    void build();
    TimeLineTrack* lane() const;
    void createObjects();
    void tellTrackNode();

    TimeLineManager& timeLine_;
    std::unique_ptr<ItemWrapper> wrapper_;
    ClipActionDelegate* delegate_ = nullptr;
    std::shared_ptr<PanGate> panGate_;
    Platform::UI::View::Ptr wavesDisplay_;
    std::vector<std::shared_ptr<WaveformView>> pieces_;
    std::optional<PeakData> waveData_;
    Platform::UI::Rect unresized_;
    std::shared_ptr<ClipLayer> clipLayer_;
    float lastClipWidth_ = 0;
    bool inLane_ = false;
    bool selectedBorder_ = false;
};
