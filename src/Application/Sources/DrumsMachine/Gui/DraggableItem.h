#pragma once
// A view that carries one groove-library file and can be dragged: a long press (0.1 s, once a
// double tap is ruled out) makes a floating copy, shown 0.05 s later, that follows the finger
// and is dropped where the owner decides; a double tap is a drag that begins and ends at once.
// The owner (DragAndDropEventDelegate) hears every step. Subclasses add to the steps.
//
// Items made in code without gestures (installGestures never called) only carry a file.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"
#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace Platform::UI {
class GestureRecognizer;
}

class DraggableItem : public Platform::UI::View, public DragAndDropItemDelegate {
public:
    static constexpr double kMinimumPressSeconds = 0.1;
    static constexpr double kShowCopySeconds = 0.05;
    // A touch held longer than this is no part of a double tap: the drag goes ahead.
    static constexpr double kDoubleTapMaximumPressSeconds = 0.2;

    // The gap between items and the left margin of a strip (x), the ruler band above them (y).
    static Platform::UI::Point itemOffset() { return {2, 10}; }
    static float beatWidth() { return 15; }

    static std::string patternTitleForFile(const DrumMachineFile::Ptr& file);
    // The substyle's name without its first 7 characters; empty when there are no more.
    static std::string subCategoryTitleForFile(const DrumMachineFile::Ptr& file);
    static std::string categoryTitleForFile(const DrumMachineFile::Ptr& file);

    ~DraggableItem() override;
    std::string className() const override { return "DraggableItem"; }
    void awakeFromLayout() override;

    // The double tap and the long press; run once, for items the user drags.
    void installGestures();
    virtual bool isFill() const { return false; }
    // The touch was a tap: no move since the press.
    bool hasBeenSelected() const { return itemHasBeenSelected_; }
    bool hasBeenInited() const { return itemHasBeenInited_; }
    bool doubleTouch() const { return doubleTouch_; }

    void clearClone();
    void clearItem() { delegate_.reset(); }
    void onItemHasDisappeared(DraggableSurface& copy) override;
    void cloneInitializeAndShow(const Platform::UI::Rect& rect);

    virtual void dragBegin(Platform::UI::GestureRecognizer* gesture);
    virtual void dragMove(float dx, float dy);
    virtual void dragEnd();
    virtual void dragCancel();
    void handleDrag(Platform::UI::GestureRecognizer& gesture);
    void handleDoubleTap(Platform::UI::GestureRecognizer& gesture);

    std::shared_ptr<DragAndDropEventDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<DragAndDropEventDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<DraggableSurface>& clone() const { return clone_; }
    const DrumMachineFile::Ptr& ref() const { return ref_; }
    void setRef(DrumMachineFile::Ptr file) { ref_ = std::move(file); }
    const std::shared_ptr<Platform::UI::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Platform::UI::Label>& subLabel() const { return subLabel_; }
    const std::shared_ptr<Platform::UI::Label>& categoryLabel() const { return categoryLabel_; }
    Platform::UI::Point lastDragPoint() const { return lastDragPoint_; }

protected:
    // The three labels, made once (from make() or awakeFromLayout()).
    virtual void setUpViews();
    // The base steps of a release and a cancel, for the subclasses that replace them.
    void finishDrop(bool reportWhenNeverShown);
    void cancelShown();
    void cancelPendingShow();

    bool itemHasBeenSelected_ = false;
    bool itemHasBeenInited_ = false;
    bool doubleTouch_ = false;
    std::weak_ptr<DragAndDropEventDelegate> delegate_;
    std::shared_ptr<DraggableSurface> clone_;
    std::shared_ptr<Platform::UI::Label> titleLabel_, subLabel_, categoryLabel_;
    DrumMachineFile::Ptr ref_;
    Platform::UI::Point lastDragPoint_;

private:
    bool viewsMade_ = false;
    bool gesturesInstalled_ = false;
};
