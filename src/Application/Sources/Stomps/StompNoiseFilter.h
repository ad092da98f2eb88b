#pragma once
// The noise filter's panel: its layout and films follow the edition's family, asked each
// time a hook is asked.

#include "Application/Sources/Stomps/StompPanel.h"

class StompNoiseFilter final : public StompPanel {
public:
    std::string className() const override { return "StompNoiseFilter"; }
    std::string moduleNibName() const override;
    std::string knobsFilmImageName() const override;
    std::string knobsFilmSampleName() const override;

private:
    // Null: the standard panel.
    const StompPanels::NoiseFilterChoice* choice() const;
};
