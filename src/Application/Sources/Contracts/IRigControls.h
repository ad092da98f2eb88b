#pragma once
// What the rig screens ask of the engine: the model in each section, its rows, bypass
// status, trims, the rows' display texts and the stomps' live readings. Sections and rows
// as ChainSections.h and RowRef.h name them.

#include "Application/Sources/Contracts/RowRef.h"
#include "Application/Sources/Contracts/SharedContract.h"

#include <string>

class IRigControls : public SharedContract<IRigControls> {
public:
    virtual ~IRigControls() = default;

    virtual void selectInSection(int section, int effect) = 0;
    virtual int getEffectSelectedInSection(int section) const = 0;

    // A row's position: stored at once (it reads back at once) and applied to the model on
    // the next rendered block. A row the model in that section lacks is ignored (reads 0).
    virtual void setRow(RowRef row, float position) = 0;
    virtual float rowPosition(RowRef row) = 0;
    virtual float rowFactoryPosition(RowRef row) const = 0;
    // A switch: a position above 0.5 is on.
    virtual bool rowIsSwitch(RowRef row) const = 0;
    virtual std::string rowDisplay(RowRef row) = 0;
    // The row's control as its panel captions it ("Tremolo Rate"); empty for a row the model
    // in that section lacks.
    virtual std::string rowName(RowRef row) = 0;
    // What the instant-value box shows for a row: the control's name and its value text
    // ("Tremolo Rate: 4.20 Hz"), or the value alone where the row has no name.
    std::string rowNameAndDisplay(RowRef row)
    {
        const std::string name = rowName(row), value = rowDisplay(row);
        return name.empty() ? value : name + ": " + value;
    }

    virtual bool getLastAmpBypassStatus() = 0;
    virtual bool getLastBypassStatusInSection(int section, int bypassParameter) = 0;
    virtual void setTrimmingParameter(int trim, float value, int section) = 0;
    virtual float getTrimmingParameter(int trim, int section) const = 0;

    // The model's display value in that section, 0 for another model.
    virtual float getDataForEffect(int effect, int section) const = 0;
};
