/*
 * Picks the noise filter's layout and knob films by the product class of the owning unit. With no
 * unit, or no entry for that class, each hook falls back to the base panel's answer from the
 * catalogue.
 */
#include "Application/Sources/Stomps/StompNoiseFilter.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/UnitViewController.h"

const StompPanels::NoiseFilterChoice* StompNoiseFilter::choice() const
{
    const auto owner = unit();
    return owner ? StompPanels::noiseFilterFor(owner->product().productClass()) : nullptr;
}

std::string StompNoiseFilter::moduleNibName() const
{
    const auto* c = choice();
    return c ? c->nib : StompPanel::moduleNibName();
}

std::string StompNoiseFilter::knobsFilmImageName() const
{
    const auto* c = choice();
    return c ? c->film : StompPanel::knobsFilmImageName();
}

std::string StompNoiseFilter::knobsFilmSampleName() const
{
    const auto* c = choice();
    return c ? c->sample : StompPanel::knobsFilmSampleName();
}
