#pragma once
// One row of the rig as a screen names it: the section (ChainSections.h) and the row of the
// model in it, from that model's row list (Catalogue/Rows) or, for the amp section's
// bypass, cabinet and microphone, ChainSections' amp rows. A control that drives a row is
// given its RowRef when its panel is built and hands it to the engine as it is; the engine
// resolves it to the model's row once per model.

struct RowRef {
    int section = 0;
    int row = 0;
    friend constexpr bool operator==(RowRef, RowRef) = default;
};
