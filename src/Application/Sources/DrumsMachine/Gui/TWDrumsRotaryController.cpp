/*
 * Builds the face and its ring, and translates between three things: a segment's place in the
 * ring, its tag (the pattern index) and the pattern the files delegate currently lists there.
 * Choosing a style loads its substyles and falls through to the first one, which loads the
 * patterns and retitles the ring. Touches go to the preview manager, whose current file decides
 * which segments syncToPreview lights. During a drag the lifted copy belongs to the segment, while
 * the drag delegate is told of each stage. The files and drag delegates are held weakly and
 * checked at each use.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsRotaryController.h"

#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

// A segment's pattern index (its tag) from its place in the ring, and back.
constexpr int tagOfSegment(int segment) { return (segment + 4) % TWDrumsRotaryController::kSegments; }
// Adding 4 modulo 8 is its own inverse, so both directions use the same sum: segment 6 carries tag
// 2, and tag 2 leads back to segment 6.
constexpr int segmentOfTag(int tag) { return (tag + 4) % TWDrumsRotaryController::kSegments; }

} // namespace

TWDrumsRotaryController::TWDrumsRotaryController(Setup setup) : setup_(setup) {}

TWDrumsRotaryController::~TWDrumsRotaryController() { clearPatternsCircle(); }

const std::array<std::string, TWDrumsRotaryController::kSegments>& TWDrumsRotaryController::getRawNames()
{
    static const std::array<std::string, kSegments> names = {"Intro", "Main A", "Main B", "Var A",
                                                             "Var B", "Fill A", "Fill B", "Outro"};
    return names;
}

const std::array<std::string, TWDrumsRotaryController::kSegments>& TWDrumsRotaryController::getSortedNames()
{
    // Built once, on first use. Segment 0 has tag 4, so the ring order begins with "Var B", and
    // "Intro" (tag 0) sits at segment 4.
    static const std::array<std::string, kSegments> names = [] {
        std::array<std::string, kSegments> sorted;
        for (int i = 0; i < kSegments; ++i)
            sorted[static_cast<std::size_t>(i)] = getRawNames()[static_cast<std::size_t>(tagOfSegment(i))];
        return sorted;
    }();
    return names;
}

std::shared_ptr<TWArcButtonDelegate> TWDrumsRotaryController::self()
{
    // Needs the controller to be owned by a shared_ptr already, so it cannot be used from the
    // constructor or the destructor.
    return std::dynamic_pointer_cast<TWDrumsRotaryController>(shared_from_this());
}

void TWDrumsRotaryController::loadView()
{
    const Size size = setup_.faceSize;
    auto face = View::make(Rect(0, 0, size.width, size.height));
    arcButtonsView_ = View::make(Rect(0, 0, size.width, size.height));
    face->addSubview(arcButtonsView_);

    // The centre: the two selectors above the preview switch.
    const float cx = size.width / 2, cy = size.height / 2;
    // With the default 320 by 320 face the centre is (160, 160): the selectors start at (100, 110)
    // and (100, 145), and the switch holder at (140, 180).
    styleSelector_ = TWDrumsSwipeView::make<StyleSwipeView>(Rect(cx - 60, cy - 50, 120, 30));
    substyleSelector_ = TWDrumsSwipeView::make<SubstyleSwipeView>(Rect(cx - 60, cy - 15, 120, 30));
    // The switch gets a holder of its own because previewActiveChanged dims the switch through its
    // superview.
    auto switchHolder = View::make(Rect(cx - 20, cy + 20, 40, 40));
    previewSwitch_ = std::make_shared<UXSwitch>();
    previewSwitch_->setFrame(Rect(0, 0, 40, 40));
    switchHolder->addSubview(previewSwitch_);
    // Added after the arc buttons view, so the centre controls lie in front of it.
    for (const auto& centre : {View::Ptr(styleSelector_), View::Ptr(substyleSelector_), switchHolder})
        face->addSubview(centre);
    setView(face);
}

void TWDrumsRotaryController::viewDidLoad()
{
    auto target = std::dynamic_pointer_cast<TWDrumsRotaryController>(shared_from_this());
    styleSelector_->setController(target);
    substyleSelector_->setController(target);
    // The ring must exist before syncToPreview, which walks the segments to light the one being
    // previewed.
    buildPatternsCircle();
    syncToPreview();
}

void TWDrumsRotaryController::didReceiveMemoryWarning()
{
    ViewController::didReceiveMemoryWarning();
    // Without a view the ring has no face to sit on. Emptying the list also lets the next
    // viewDidLoad build a fresh ring instead of appending to the old one.
    if (!isViewLoaded())
        clearPatternsCircle();
}

void TWDrumsRotaryController::buildPatternsCircle()
{
    const Size size = arcButtonsView_->bounds().size;
    const float m = std::max(size.width, size.height), n = std::min(size.width, size.height);
    const float top = setup_.fourInchOrPad ? 44.0f : 0.0f;
    // For a square 320 face m and n are equal, so the container is 320 by 320 at y 44, or at y 0
    // when fourInchOrPad is false.
    arcsContainer_ = TWDrumsCircularView::make(Rect(0, top - (m - n) / 2, m, m));
    arcButtonsView_->insertSubview(arcsContainer_, 0);

    const auto radii = TWArcButton::ringRadii(setup_.fourInchOrPad);
    auto delegate = self();
    // Appends to patternsCircle_, which must be empty here: atabIndexForFile gives up unless there
    // are exactly eight segments.
    for (int i = 0; i < kSegments; ++i) {
        auto segment = TWArcButton::make(arcsContainer_->bounds());
        segment->setColors(TWArcButton::patternRingColors());
        // Each arc is 44 of its 45 degrees, leaving a gap of one degree: segment 0 covers 0.5 to
        // 44.5 and segment 1 starts at 45.5.
        segment->setArc(kSegmentStep * static_cast<float>(i) + kFirstSegmentStart, kSegmentDegrees, radii.inner,
                        radii.outer);
        // Segments 4 to 7, which carry tags 0 to 3, have their labels turned to the inside.
        segment->setLabelToInside(i > 3);
        segment->setCanDrag(true);
        segment->setFourInchOrPad(setup_.fourInchOrPad);
        segment->setScreenScale(setup_.screenScale);
        segment->setTag(tagOfSegment(i));
        segment->setDelegate(delegate);
        arcButtonsView_->addSubview(segment);
        patternsCircle_.push_back(segment);
    }
    refreshTitles();
}

void TWDrumsRotaryController::clearPatternsCircle()
{
    // The view tree holds the segments too, so dropping them from the list is not enough: the
    // timer is stopped and the segment detached first.
    for (const auto& segment : patternsCircle_) {
        segment->activateTimer(false);
        segment->clear();
        segment->removeFromSuperview();
    }
    patternsCircle_.clear();
}

void TWDrumsRotaryController::refreshTitles()
{
    for (std::size_t i = 0; i < patternsCircle_.size(); ++i) {
        auto& segment = *patternsCircle_[i];
        // The pattern is looked up by tag but the name by ring place. With four patterns, tags 0
        // to 3 exist, so segments 4 to 7 get titles and segments 0 to 3 get none.
        if (patternAtIndex(segment.tag()))
            segment.setLabelText(getSortedNames()[i]);
        else
            segment.setLabelText(std::nullopt);
        segment.applyChanges();
    }
}

DrumMachineFile::Ptr TWDrumsRotaryController::patternAtIndex(int index) const
{
    // Null stands for a files delegate that has gone, a negative index and an index past the end
    // alike, so callers need a single test.
    auto files = files_.lock();
    if (!files || index < 0)
        return nullptr;
    const auto patterns = files->onTWDrumsFilesGetPatterns();
    return index < static_cast<int>(patterns.size()) ? patterns[static_cast<std::size_t>(index)] : nullptr;
}

void TWDrumsRotaryController::selectCategoryAtIndex(int index)
{
    auto files = files_.lock();
    if (!files)
        return;
    // The list is kept as a local copy, so the style taken from it stays valid while the files
    // delegate loads the subcategories.
    const auto styles = files->onTWDrumsFilesGetCategories();
    if (index < 0 || index >= static_cast<int>(styles.size()))
        return;
    const auto& style = styles[static_cast<std::size_t>(index)];
    if (styleSelector_) {
        styleSelector_->setIndex(index);
        styleSelector_->updateText(style->displayName());
    }
    // Must come before selectSubcategoryAtIndex(0), which reads the list of substyles this call
    // sets.
    files->onTWDrumsFilesSetSubcategories(style);
    if (substyleSelector_)
        substyleSelector_->resetIndex();
    selectSubcategoryAtIndex(0);
}

void TWDrumsRotaryController::selectSubcategoryAtIndex(int index)
{
    auto files = files_.lock();
    if (!files)
        return;
    const auto substyles = files->onTWDrumsFilesGetSubcategories();
    if (index < 0 || index >= static_cast<int>(substyles.size()))
        return;
    // The pattern previewing now goes on at the same index of the new substyle.
    const int previewing = previewManager_ ? atabIndexForFile(previewManager_->currentPreview()) : -1;
    const auto& substyle = substyles[static_cast<std::size_t>(index)];
    // The patterns may change only after the lookup above, because atabIndexForFile searches the
    // list that is current.
    files->onTWDrumsFilesSetPatterns(substyle);
    if (substyleSelector_) {
        substyleSelector_->setIndex(index);
        substyleSelector_->updateText(substyle->displayName());
    }
    refreshTitles();
    if (previewing >= 0 && previewManager_) {
        // The new pattern waits out the usual start delay. Where the new substyle has nothing at
        // that index, the preview stops instead.
        if (auto pattern = patternAtIndex(previewing))
            isPlayingPreview_ = previewManager_->onStartPreview(pattern);
        else
            sendStopPreviewCommand();
    }
    // Comes after the preview has been moved or stopped, since the lights follow the manager's
    // current file.
    syncToPreview();
    refreshButtons();
}

int TWDrumsRotaryController::atabIndexForFile(const DrumMachineFile::Ptr& pattern) const
{
    auto files = files_.lock();
    // A null pattern, a missing files delegate or an incomplete ring gives -1. The size test also
    // keeps the segment lookup below within range.
    if (!pattern || !files || patternsCircle_.size() != kSegments)
        return -1;
    const auto patterns = files->onTWDrumsFilesGetPatterns();
    const int count = std::min(kSegments, static_cast<int>(patterns.size()));
    for (int k = 0; k < count; ++k) {
        if (patterns[static_cast<std::size_t>(k)] != pattern)
            continue;
        const auto& segment = *patternsCircle_[static_cast<std::size_t>(segmentOfTag(k))];
        // A match counts only while its segment is lit. For pattern index 2 this checks segment 6,
        // whose tag is 2 again; if it is unlit, the search goes on in case the pattern is listed
        // twice.
        if (segment.getStatus())
            return segment.tag();
    }
    return -1;
}

void TWDrumsRotaryController::syncToPreview()
{
    for (const auto& segment : patternsCircle_) {
        const auto pattern = patternAtIndex(segment->tag());
        // The manager names its file when the request is made, so a segment is lit during the
        // start delay as well.
        segment->setStatus(pattern && previewManager_ && previewManager_->isPreviewingFile(pattern));
    }
}

void TWDrumsRotaryController::refreshButtons()
{
    for (const auto& segment : patternsCircle_)
        segment->setAlpha(1);
}

void TWDrumsRotaryController::selectPatternAtIndex(int index)
{
    const auto pattern = patternAtIndex(index);
    if (!pattern)
        return;
    // False also when this press stopped the preview. The touched segment lights up regardless,
    // and onArcButtonDragEnd puts it out when this flag is false.
    isPlayingPreview_ = previewManager_ && previewManager_->onStartPreview(pattern);
    for (const auto& segment : patternsCircle_)
        segment->setStatus(segment->tag() == index);
}

void TWDrumsRotaryController::onArcButtonTouchDown(TWArcButton& button) { selectPatternAtIndex(button.tag()); }

void TWDrumsRotaryController::onArcButtonDragStart(TWArcButton& button, Point at)
{
    const auto& copy = button.dummy();
    const auto face = view()->superview();
    if (!copy || !face)
        return;
    // The copy goes into the parent of the controller's view, so it can be carried beyond the
    // face. Without a copy or a parent no drag is announced.
    face->addSubview(copy);
    copy->setBounds(Rect(0, 0, kCopySide, kCopySide));
    copy->setCenter(face->convertPointFrom(at, button.drumsRootView().get()));
    auto item = std::make_shared<DraggableItem>();
    item->setRef(patternAtIndex(button.tag()));
    // The item must be attached before the drag delegate hears of the pick, so that the copy
    // already carries its pattern.
    copy->setSourceItem(item);
    if (auto drag = drag_.lock())
        drag->onItemHasBeenPicked(copy);
}

void TWDrumsRotaryController::onArcButtonDragMove(TWArcButton& button, Point translation)
{
    const auto& copy = button.dummy();
    // Until the pattern is lifted out the finger may wander a little: the preview goes on.
    if (!copy)
        return;
    // Clears isPlayingPreview_ too, so the segment goes dark when the drag ends.
    sendStopPreviewCommand();
    // Replaces the transform rather than adding to it, so the translation counts from where the
    // copy was first placed: moves of (10, 0) and then (25, 5) leave it at (25, 5).
    copy->setTransform(AffineTransform::translation(translation.x, translation.y));
    if (auto drag = drag_.lock())
        drag->onItemIsBeingDragged(*copy);
}

void TWDrumsRotaryController::onArcButtonDragEnd(TWArcButton& button, Point)
{
    // A strong reference of its own, so the copy lasts through both delegate calls.
    const auto copy = button.dummy();
    auto drag = drag_.lock();
    if (copy && drag)
        drag->onItemHasDone(*copy);
    if (!isPlayingPreview_)
        button.setStatus(false);
    if (copy && drag)
        drag->onItemHasBeenDropped(*copy);
    // Comes last, because the drag delegate is still handed the copy in the drop call above.
    button.clearClone();
}

void TWDrumsRotaryController::sendStopPreviewCommand()
{
    isPlayingPreview_ = false;
    if (previewManager_)
        previewManager_->onStopPreview();
}

void TWDrumsRotaryController::changePreviewEnabled(bool allowed)
{
    if (previewManager_)
        previewManager_->setPreviewAllowed(allowed);
}

void TWDrumsRotaryController::previewActiveChanged(bool allowed)
{
    // The switch exists only once loadView has run, and the manager may call before that.
    if (previewSwitch_) {
        previewSwitch_->setUserInteractionEnabled(allowed);
        if (auto holder = previewSwitch_->superview())
            holder->setAlpha(allowed ? 1.0f : 0.4f);
    }
    // Only darkens. When previews are allowed again, no segment is relit here.
    if (!allowed)
        for (const auto& segment : patternsCircle_)
            segment->setStatus(false);
}

void TWDrumsRotaryController::previewStatusChanged(bool enabled)
{
    if (previewSwitch_)
        previewSwitch_->setValue(enabled ? 1.0f : 0.0f);
    if (!enabled)
        for (const auto& segment : patternsCircle_)
            segment->setStatus(false);
}

void TWDrumsRotaryController::turnAllButtonsOff()
{
    for (const auto& segment : patternsCircle_) {
        segment->clear();
        segment->setStatus(false);
    }
}

void TWDrumsRotaryController::clearButtons()
{
    // Unlike turnAllButtonsOff, this sets no status.
    for (const auto& segment : patternsCircle_)
        segment->clear();
}
