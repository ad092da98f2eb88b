#pragma once
// Lookups over the models' bindings by plain catalogue index, for tests that hold a model
// outside the chain and call its rows, tempo and trims as the engine does.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"

#include <optional>

namespace BindingLookups {

using ModelBindings::Proxy;
using ModelBindings::RowKind;

struct Row {
    RowKind kind = RowKind::StoreOnly;
    ModelBindings::SetterFn apply = nullptr;
};

inline const ModelBindings::ModelBinding& Stomp(int stomp)
{
    return ModelBindings::ForStomp(ProductCodes::StompIndex{stomp});
}
inline const ModelBindings::ModelBinding& Amp(int amp) { return ModelBindings::ForAmp(ProductCodes::AmpIndex{amp}); }

inline Row StompRow(int stomp, int row)
{
    const auto bound = Stomp(stomp).Row(row);
    return {bound.kind, bound.apply};
}

// The amp's own setter behind a row: Setter with its function, or StoreOnly for the rows
// that call none of the amp's setters (bypass, cabinet, microphone, stored rows).
inline Row AmpRow(int amp, int row)
{
    const auto bound = Amp(amp).Row(row);
    return bound.apply ? Row{RowKind::Setter, bound.apply} : Row{};
}

struct TempoBinding {
    int divisionRow;
    bool rateTable;
    ModelBindings::TempoFn apply;
};
inline std::optional<TempoBinding> StompTempo(int stomp)
{
    const auto& binding = Stomp(stomp);
    const int row = binding.RowOfKind(RowKind::TempoDivision);
    if (!binding.tempo || row < 0)
        return std::nullopt;
    return TempoBinding{row, binding.rateTable, binding.tempo};
}

inline bool SetAmpTrim(int amp, Proxy* proxy, int trim, float value)
{
    const auto& binding = Amp(amp);
    return binding.setTrim && binding.setTrim(proxy, trim, value);
}
inline std::optional<float> AmpTrim(int amp, Proxy* proxy, int trim)
{
    const auto& binding = Amp(amp);
    return binding.trim ? binding.trim(proxy, trim) : std::nullopt;
}

} // namespace BindingLookups
