#pragma once
// The base of the catalogue's stomp panels: a gear panel that names its layout and knob
// films from its row of the stomp panel catalogue, found by its class name.

#include "Application/Sources/Stomps/StompPanelTable.h"
#include "Application/Sources/Units/StompAmpModule.h"

class StompPanel : public StompAmpModule {
public:
    std::string className() const override { return "StompPanel"; }

    // The catalogue's row of this class; null for a class it does not list.
    const StompPanels::Row* row() const { return StompPanels::rowOfClass(className()); }

    // The engine's live reading of this panel's model in its section (a meter's, a light's);
    // 0 for a class the catalogue does not list.
    float modelReading() const;

    std::string moduleNibName() const override;
    std::string knobsFilmImageName() const override;
    std::string knobsFilmSampleName() const override;
};

// A catalogue panel with nothing of its own: the row at that position of the catalogue.
template <std::size_t Row>
class CatalogueStompPanel final : public StompPanel {
public:
    std::string className() const override { return StompPanels::rows()[Row].className; }
};
