#pragma once
// The layer over a clip view: its fades as shaded triangles at all times and, while the
// clip is selected and at least 50 points wide, the four corner handles and the lines at the
// fades' ends. The bottom handles' pans belong to the clip view (trims); the top ones drag
// the fade-in's end and the fade-out's start, written on release as one undoable "Fade
// Clip" edit. The layer reads its clip from the AudioClip it lies in.

#include "Application/Sources/Daw/Gui/TimeLine/ClipFade.h"
#include "Application/Sources/Daw/Gui/TimeLine/ClipHandle.h"

namespace Platform::UI {
class GestureRecognizer;
}

class AudioClip;

class ClipLayer : public Platform::UI::View {
public:
    static constexpr float kHandlesMinWidth = 50;

    // Use make: the pieces are added once the layer is shared.
    ClipLayer();
    static std::shared_ptr<ClipLayer> make();

    void show(bool selected);
    bool displayHandles() const { return displayHandles_; }
    bool draggingHandles() const { return dragging_; }

    const std::shared_ptr<ClipHandle>& leftHandle() const { return leftHandle_; }
    const std::shared_ptr<ClipHandle>& rightHandle() const { return rightHandle_; }
    const std::shared_ptr<ClipHandle>& topLeftHandle() const { return topLeftHandle_; }
    const std::shared_ptr<ClipHandle>& topRightHandle() const { return topRightHandle_; }
    const std::shared_ptr<ClipFade>& fadeIn() const { return fadeIn_; }
    const std::shared_ptr<ClipFade>& fadeOut() const { return fadeOut_; }
    const Platform::UI::View::Ptr& verticalFadeIn() const { return verticalFadeIn_; }
    const Platform::UI::View::Ptr& verticalFadeOut() const { return verticalFadeOut_; }

    void layoutSubviews() override { updateFadesPositions(); }
    void updateFadesPositions();

private:
    void build();
    void updateFadesVisibility();
    void handleMoved(Platform::UI::GestureRecognizer& recognizer);
    void beginFadeDrag(ClipHandle& handle, Platform::UI::GestureRecognizer& recognizer, AudioClip& clip);
    void moveFadeHandle(ClipHandle& handle, Platform::UI::GestureRecognizer& recognizer);
    void writeFade(const ClipHandle& handle, AudioClip& clip);
    AudioClip* clip() const;

    Platform::UI::Point panPoint_;
    bool dragging_ = false;
    bool displayHandles_ = false;
    std::shared_ptr<ClipHandle> leftHandle_, rightHandle_, topLeftHandle_, topRightHandle_;
    std::shared_ptr<ClipFade> fadeIn_, fadeOut_;
    Platform::UI::View::Ptr verticalFadeIn_, verticalFadeOut_;
};
