#pragma once
// The trims of the amps that have a pre-amp and a power-amp stage, 0 to 2: power-amp input,
// pre-amp input, power-amp output (dB).

#include "Application/Sources/Engine/Bindings/ModelBinding.h"

namespace ModelBindings {

template <class Model>
bool SetPowerAmpPreTrim(Proxy* proxy, int trim, float value)
{
    auto* m = ModelOf<Model>(proxy);
    if (!m || trim < 0 || trim > 2)
        return false;
    trim == 0 ? m->TrimPowerAmpPre(value) : trim == 1 ? m->GainAdjPre(value) : m->TrimPowerAmpPost(value);
    return true;
}

template <class Model>
std::optional<float> PowerAmpPreTrim(Proxy* proxy, int trim)
{
    const auto* m = ModelOf<Model>(proxy);
    if (!m || trim < 0 || trim > 2)
        return std::nullopt;
    return trim == 0 ? m->TrimPowerAmpPre() : trim == 1 ? m->GainAdjPre() : m->TrimPowerAmpPost();
}

} // namespace ModelBindings
