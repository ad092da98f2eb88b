#pragma once
// Every model's rows, resolved once for the program's life: the catalogue's rows, the
// model's bindings, and where the rows the engine itself acts on stand in the model's table.
// A section points at the record of the model it holds, swapped when the model changes; a
// row of a section is that record and an index into it (RowHandle). The records never
// change once built, so either thread may read them.

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"

#include <span>

struct ModelRows {
    bool amp = false;
    int model = -1; // the catalogue index; -1 for no model, whose every lookup misses
    std::span<const tParameterInfo> rows;
    const ModelBindings::ModelBinding* binding = nullptr;
    // -1 where the model has no such row.
    int bypassRow = -1, cabinetRow = -1, microphoneRow = -1, tempoRow = -1, tiltRow = -1;

    int Count() const { return static_cast<int>(rows.size()); }
    bool Holds(int row) const { return row >= 0 && row < Count(); }
    // The row a screen's row names: the amp section's bypass, cabinet and microphone
    // (ChainSections' amp rows) stand wherever the model's table has them; every other row
    // is its own. -1 when the model has no such row.
    int RowNamed(int screenRow) const;
};

const ModelRows& RowsOfAmp(int amp) noexcept;
const ModelRows& RowsOfStomp(int stomp) noexcept;
const ModelRows& NoModelRows() noexcept;

// One row of the model a section holds, resolved: what it is in the catalogue and what it
// does to the model. Kept as long as the section holds that model.
struct RowHandle {
    int section = -1;
    int row = -1;
    const ModelRows* model = nullptr;

    explicit operator bool() const { return model && model->Holds(row); }
    const tParameterInfo& Info() const { return model->rows[static_cast<std::size_t>(row)]; }
    ModelBindings::RowBinding Binding() const { return model->binding->Row(row); }
};
