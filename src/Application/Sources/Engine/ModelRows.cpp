/*
 * Builds one record per amp and per stomp, each joining the catalogue's rows to the model's
 * binding, and hands out references to them by index. Each list is resolved whole on its first
 * request and kept in a function-local static, so the references stay valid and later calls only
 * index it. An index outside the list gets the shared empty record.
 */
#include "Application/Sources/Engine/ModelRows.h"

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Engine/ProductCodes.h"

#include <array>

namespace {
using ModelBindings::RowKind;

ModelRows Resolve(bool amp, int model)
{
    ModelRows r;
    r.amp = amp;
    r.model = model;
    r.rows = amp ? AmpParameterRows(model) : StompParameterRows(model);
    r.binding = amp ? &ModelBindings::ForAmp(ProductCodes::AmpIndex{model})
                    : &ModelBindings::ForStomp(ProductCodes::StompIndex{model});
    r.bypassRow = r.binding->RowOfKind(RowKind::Bypass);
    r.cabinetRow = r.binding->RowOfKind(RowKind::Cabinet);
    r.microphoneRow = r.binding->RowOfKind(RowKind::Microphone);
    r.tempoRow = r.binding->RowOfKind(RowKind::TempoDivision);
    r.tiltRow = r.binding->RowOfKind(RowKind::TiltSwitch);
    return r;
}

template <std::size_t N>
std::array<ModelRows, N> ResolveAll(bool amp)
{
    std::array<ModelRows, N> all;
    for (std::size_t i = 0; i < N; ++i)
        all[i] = Resolve(amp, static_cast<int>(i));
    return all;
}
} // namespace

int ModelRows::RowNamed(int screenRow) const
{
    int row = screenRow;
    if (amp) {
        switch (screenRow) {
        case ChainSections::kAmpBypassRow: row = bypassRow; break;
        case ChainSections::kAmpCabinetRow: row = cabinetRow; break;
        case ChainSections::kAmpMicrophoneRow: row = microphoneRow; break;
        default: break;
        }
    }
    // A special row the amp lacks, already -1, and an index past the table both fail Holds and
    // come out as -1.
    return Holds(row) ? row : -1;
}

// Built on first use, after every binding file registered itself; no allocation.
const ModelRows& RowsOfAmp(int amp) noexcept
{
    static const auto all = ResolveAll<ProductCodes::kAmpCount>(true);
    return amp >= 0 && amp < ProductCodes::kAmpCount ? all[static_cast<std::size_t>(amp)] : NoModelRows();
}

const ModelRows& RowsOfStomp(int stomp) noexcept
{
    static const auto all = ResolveAll<ProductCodes::kStompCount>(false);
    return stomp >= 0 && stomp < ProductCodes::kStompCount ? all[static_cast<std::size_t>(stomp)] : NoModelRows();
}

const ModelRows& NoModelRows() noexcept
{
    // The initialisers follow the field order amp, model, rows, binding, and the row positions
    // keep their -1 defaults. The binding still points at a record, so code reading it needs no
    // null check.
    static const ModelRows none{false, -1, {}, &ModelBindings::ForStomp(ProductCodes::StompIndex{-1})};
    return none;
}
