// The bindings each model's file registers, by catalogue index.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"

#include <array>

namespace ModelBindings {

namespace {
// A fixed table of N pointers, where null means that nothing is registered at that index. It keeps
// the address and makes no copy, so a registered ModelBinding has to stay alive for as long as
// lookups are made.
template <size_t N>
struct Registry {
    std::array<const ModelBinding*, N> bindings{};

    bool Register(int index, const ModelBinding* binding) noexcept
    {
        // The first registration at an index wins: a second one returns false and leaves the entry
        // alone. With N at 4, indices 0 to 3 are accepted and -1 or 4 is refused.
        if (index < 0 || index >= static_cast<int>(N) || bindings[static_cast<size_t>(index)])
            return false;
        bindings[static_cast<size_t>(index)] = binding;
        return true;
    }
    const ModelBinding& At(int index) const noexcept
    {
        // An empty or out-of-range index yields this shared default, so callers need no null
        // check. Being static, it outlives the returned reference.
        static const ModelBinding kNone{};
        const ModelBinding* found =
            index >= 0 && index < static_cast<int>(N) ? bindings[static_cast<size_t>(index)] : nullptr;
        return found ? *found : kNone;
    }
};

// Function-local, so a registration from another file's static initialiser finds it built.
Registry<ProductCodes::kStompCount>& Stomps() noexcept
{
    static Registry<ProductCodes::kStompCount> registry;
    return registry;
}
Registry<ProductCodes::kAmpCount>& Amps() noexcept
{
    static Registry<ProductCodes::kAmpCount> registry;
    return registry;
}
} // namespace

bool RegisterStomp(StompIndex stomp, const ModelBinding* binding) noexcept
{
    return Stomps().Register(static_cast<int>(stomp), binding);
}
bool RegisterAmp(AmpIndex amp, const ModelBinding* binding) noexcept
{
    return Amps().Register(static_cast<int>(amp), binding);
}
const ModelBinding& ForStomp(StompIndex stomp) noexcept { return Stomps().At(static_cast<int>(stomp)); }
const ModelBinding& ForAmp(AmpIndex amp) noexcept { return Amps().At(static_cast<int>(amp)); }

} // namespace ModelBindings
