#pragma once
// What the rig screens ask of the engine: the model in each section, its rows, bypass
// status, trims, the rows' display texts and the stomps' live readings. Sections and rows
// as ChainSections.h names them.

#include "Application/Sources/Contracts/SharedContract.h"

#include <string>

class IRigControls : public SharedContract<IRigControls> {
public:
    virtual ~IRigControls() = default;

    virtual void selectInSection(int section, int effect) = 0;
    virtual int getEffectSelectedInSection(int section) const = 0;

    virtual void setParameter(int parameter, float value, int section) = 0;
    virtual float getParameter(int parameter, int section) = 0;
    virtual float getFactoryParameter(int parameter, int section) const = 0;
    virtual bool getStateTypeForParameter(int parameter, int section) const = 0;
    virtual std::string getParameterDisplay(int parameter, int section) = 0;

    virtual bool getLastAmpBypassStatus() = 0;
    virtual bool getLastBypassStatusInSection(int section, int bypassParameter) = 0;
    virtual void setTrimmingParameter(int trim, float value, int section) = 0;
    virtual float getTrimmingParameter(int trim, int section) const = 0;

    // The model's display value in that section, 0 for another model.
    virtual float getDataForEffect(int effect, int section) const = 0;
};
