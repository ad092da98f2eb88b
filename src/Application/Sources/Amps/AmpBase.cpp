/*
 * Adapts one stomp module class to many amp panels from a table: the row found under the object's
 * class name supplies the layout, knob film, icons, tablet dials and logo frame. A class without a
 * row falls back to the StompAmpModule answers, except for its layout name, which is then empty.
 * Once the base class has finished loading the view, viewDidLoad applies the row and sets the
 * thumb and logos. From then on, scrolling the knob strip moves the thumb.
 */
#include "Application/Sources/Amps/AmpBase.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

using namespace Platform::UI;

AmpBase::AmpBase() = default;

void AmpBase::registerClass(ClassRegistry& registry)
{
    // The outlet names below are strings, so renaming one means changing whatever refers to it by
    // name as well.
    registry.addClass<AmpBase>("AmpBase", "StompAmpModule");
    registry.addOutlet("AmpBase", "knobsThumb", &AmpBase::knobsThumb_);
    registry.addOutlet("AmpBase", "ampBody", &AmpBase::ampBody_);
    registry.addOutlet("AmpBase", "tonewellLogo", &AmpBase::tonewellLogo_);
    registry.addOutlet("AmpBase", "brandLogo", &AmpBase::brandLogo_);
}

// Null when the table has no row for this class, so each caller tests the result.
const AmpPanels::Row* AmpBase::row() const { return AmpPanels::rowOfClass(className()); }

bool AmpBase::isPad() const
{
    const auto owner = unit();
    if (owner)
        return owner->product().idiomIsPad();
    // A panel before its unit is set follows the images it is given.
    return UXSharedMappedImages::shared().sources().tablet;
}

// Without a unit the answer is false; unlike isPad, there is no fallback to the image sources.
bool AmpBase::is4InchDisplay() const
{
    const auto owner = unit();
    return owner && owner->product().is4InchDisplay();
}

std::string AmpBase::moduleNibName() const
{
    const auto* r = row();
    return r ? r->nib : "";
}

std::string AmpBase::knobsFilmImageName() const
{
    const auto* r = row();
    if (!r)
        return StompAmpModule::knobsFilmImageName();
    // The tablet film and the prefix are separate choices. On a tablet, a row with film
    // "Dial.png", the prefix flag and no tablet film gives "iPad_Dial.png"; on a phone it gives
    // "Dial.png".
    const std::string name = isPad() && r->tabletFilm ? r->tabletFilm : r->film;
    return (isPad() && r->tabletPrefix ? "iPad_" : "") + name;
}

std::string AmpBase::knobsFilmSampleName() const
{
    const auto* r = row();
    if (!r)
        return StompAmpModule::knobsFilmSampleName();
    // Chosen independently of the film, so a row may replace the sample for tablets and keep the
    // common film.
    const std::string name = isPad() && r->tabletSample ? r->tabletSample : r->sample;
    return (isPad() && r->tabletPrefix ? "iPad_" : "") + name;
}

namespace {

bool wants(AmpPanels::Icon icon, bool pad)
{
    return icon == AmpPanels::Icon::Always || (icon == AmpPanels::Icon::TabletOnly && pad);
}

} // namespace

bool AmpBase::ampWantsCabIcon() const
{
    const auto* r = row();
    return r ? wants(r->cabIcon, isPad()) : StompAmpModule::ampWantsCabIcon();
}

bool AmpBase::ampWantsMicIcon() const
{
    const auto* r = row();
    return r ? wants(r->micIcon, isPad()) : StompAmpModule::ampWantsMicIcon();
}

// Replaces the matrix of the knobs whose tags the row lists. Other knobs keep theirs, and a tag
// listed under two dials ends with the later one.
void AmpBase::bindTabletDials()
{
    const auto* r = row();
    if (!r || r->tabletDials.empty() || !isPad())
        return;
    for (const auto& dial : r->tabletDials) {
        const auto matrix = UXSharedMappedImages::shared().mappedFromSample(dial.sample, dial.matrix, false);
        for (const auto& knob : knobs())
            if (std::find(dial.tags.begin(), dial.tags.end(), knob->tag()) != dial.tags.end())
                knob->setUseMappedImagesMatrix(matrix);
    }
    // Done once after all the matrices are settled, so each knob shows the frame for its value
    // from its final film.
    for (const auto& knob : knobs())
        knob->displaceFilmForCurrentValue();
}

void AmpBase::viewDidLoad()
{
    // The base class runs first because the steps below use the knobs and outlets of the loaded
    // view.
    StompAmpModule::viewDidLoad();
    bindTabletDials();
    // Puts the thumb at the left end, since no scroll has reported a position yet.
    adjustThumbPosition(0);
    // The thumb marks how far the knob strip has scrolled: a strip that shows every knob at
    // once has no such place, and a thumb there would be a bar that answers nothing.
    if (knobsThumb_)
        knobsThumb_->setHidden(!knobStripScrolls());
    if (is4InchDisplay() && tonewellLogo_)
        tonewellLogo_->setHidden(false);
    const auto* r = row();
    if (r && r->logoFrame && is4InchDisplay()) {
        if (brandLogo_)
            brandLogo_->setFrame(*r->logoFrame);
        else
            logMissingOutlet("brandLogo");
    }
    // Zero leaves the first knob as it was loaded.
    if (r && r->firstKnobPositions > 0) {
        // The cast gives null both for a missing knob and for one that is not stepped, so either
        // case is logged.
        if (auto* trigger = dynamic_cast<UXKnobTrigger*>(knob(0).get())) {
            // The count is set before the film is moved, so that the frame is chosen with the new
            // number of positions.
            trigger->setTriggerValuesCount(r->firstKnobPositions);
            trigger->displaceFilmForCurrentValue();
        } else {
            logMissingOutlet("knob0 (a stepped knob)");
        }
    }
}

void AmpBase::adjustThumbPosition(float fraction)
{
    if (!knobsThumb_)
        return;
    const auto track = knobsThumb_->superview();
    if (!track)
        return;
    Rect frame = knobsThumb_->frame();
    // A fraction of 0 is the left end and 1 the right: a 50-point thumb on a 200-point track has
    // 150 points to travel, so 0.5 puts it at 75.
    frame.origin.x = fraction * (track->bounds().width() - frame.width());
    knobsThumb_->setFrame(frame);
}

bool AmpBase::knobStripScrolls()
{
    if (!isViewLoaded())
        return false;
    // Looks only at direct children of the view; a scroll view nested deeper does not count.
    for (const auto& child : view()->subviews())
        if (const auto* strip = dynamic_cast<const ScrollView*>(child.get());
            strip && strip->contentSize().width > strip->frame().width())
            return true;
    return false;
}

void AmpBase::scrollViewDidScroll(ScrollView& scrollView)
{
    const float travel = scrollView.contentSize().width - scrollView.frame().width();
    // Content no wider than the frame does not scroll: the thumb stays.
    if (!(travel > 0))
        return;
    // With 500 points of content in a 320-point frame the travel is 180, so an offset of 90 gives
    // 0.5. The test above keeps this from dividing by zero.
    adjustThumbPosition(scrollView.contentOffset().x / travel);
}

void AmpBase::releaseOutlets()
{
    StompAmpModule::releaseOutlets();
    // An outlet added in registerClass needs its reset here too, or this object keeps holding the
    // view.
    knobsThumb_.reset();
    ampBody_.reset();
    tonewellLogo_.reset();
    brandLogo_.reset();
}
