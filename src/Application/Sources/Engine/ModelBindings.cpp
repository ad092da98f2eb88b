/*
 * Answers lookups by plain catalogue index from the model's binding record: each public function
 * fetches that record through the two helpers below, then reads a row, finds a row by its kind or
 * calls a trim function.
 */
#include "Application/Sources/Engine/ModelBindings.h"

namespace ModelBindings {

namespace {
const ModelBinding& Stomp(int stomp) { return ForStomp(StompIndex{stomp}); }
const ModelBinding& Amp(int amp) { return ForAmp(AmpIndex{amp}); }
} // namespace

Row StompRow(int stomp, int row)
{
    const RowBinding bound = Stomp(stomp).Row(row);
    return {bound.kind, bound.apply};
}

// A bound row whose function is null becomes a plain StoreOnly, whatever kind it carried.
Row AmpRow(int amp, int row)
{
    const RowBinding bound = Amp(amp).Row(row);
    return bound.apply ? Row{RowKind::Setter, bound.apply} : Row{};
}

std::optional<TempoBinding> StompTempo(int stomp)
{
    const ModelBinding& binding = Stomp(stomp);
    const int row = binding.RowOfKind(RowKind::TempoDivision);
    // Both halves are needed: a tempo setter without a division row, or the reverse, yields
    // nothing.
    if (!binding.tempo || row < 0)
        return std::nullopt;
    return TempoBinding{row, binding.rateTable, binding.tempo};
}

int TiltSwitchRow(int stomp)
{
    return Stomp(stomp).RowOfKind(RowKind::TiltSwitch);
}

bool SetAmpTrim(int amp, Proxy* proxy, int trim, float value)
{
    const ModelBinding& binding = Amp(amp);
    return binding.setTrim && binding.setTrim(proxy, trim, value);
}

std::optional<float> AmpTrim(int amp, Proxy* proxy, int trim)
{
    const ModelBinding& binding = Amp(amp);
    return binding.trim ? binding.trim(proxy, trim) : std::nullopt;
}

} // namespace ModelBindings
