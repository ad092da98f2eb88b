/*
 * Answers the panel's layout, film and live reading from its catalogue row. Without a row the
 * layout name is empty; a missing film or sample name falls back to that of StompAmpModule.
 */
#include "Application/Sources/Stomps/StompPanel.h"

#include "Application/Sources/Contracts/IRigControls.h"

float StompPanel::modelReading() const
{
    const auto* own = row();
    return own ? IRigControls::shared().getDataForEffect(own->model, section()) : 0.0f;
}

std::string StompPanel::moduleNibName() const
{
    const auto* r = row();
    return r ? r->nib : "";
}

std::string StompPanel::knobsFilmImageName() const
{
    const auto* r = row();
    return r && r->film ? r->film : StompAmpModule::knobsFilmImageName();
}

std::string StompPanel::knobsFilmSampleName() const
{
    const auto* r = row();
    return r && r->sample ? r->sample : StompAmpModule::knobsFilmSampleName();
}
