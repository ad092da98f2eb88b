#pragma once
// What the two kinds of master effects share, decided by their row tables: the rows and
// element names, which rows are track rows, the stored positions on the item with their
// fallbacks, the texts, defaults and reloads, and the master part of the older text. A kind
// adds how a row's value reaches its module (ApplyToModule).

#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"

#include <span>

struct MasterFxTable {
    std::span<const tParameterInfo> rows;
    // The element names of the older text, one a row.
    std::span<const char* const> names;
    // The item's property of each row; null for a track row.
    std::span<const juce::Identifier* const> properties;
    // Rows 0 to trackRows - 1 are the track rows.
    int trackRows = 0;
};

class MasterFxTableAdapter : public MasterFxWrapper {
public:
    MasterFxTableAdapter(const Vorn::DAW::Project::Item& item, const MasterFxTable& table);

    const tParameterInfo* ParamInfo(int index) const override;
    void SetParameter(int index, float position) final;
    float GetParameter(int index) const override;
    float GetFactoryParameter(int index) const override;
    void ReloadFromItem() override;
    std::string GetDisplayText(int index) const override;
    void ApplyDefaults() override;
    bool IsTrackParameter(int index) const override;
    const char* ParamName(int index) const override;

protected:
    bool IsMasterParameter(int index) const;
    // The kind's part of SetParameter, for a master row, once the position is stored:
    // `position` is held to 0 to 1 and `value` is the row's value for the module.
    virtual void ApplyToModule(int index, float position, float value) = 0;
    // The master part of the older text; false when it holds no master-effects element
    // or one of a later version, which changes nothing.
    bool LoadMasterParametersFromOldXml(std::string_view text);

private:
    MasterFxTable table_;
};
