/*
 * Maps a hardware device id to an input filter configuration by a range check and a table lookup.
 */
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_DeviceModelToFilter.h"

namespace Vorn::Dorvek::FX::TWMO::Engine {

InputFilter::Module::FilterType DeviceModelToFilter(DeviceModels::ID id) noexcept
{
    using Filter = InputFilter::Module;
    constexpr Filter::FilterType F = Filter::kFilterFlat, G = Filter::kFilterGain11dB;
    // Devices 2 to 22.
    constexpr Filter::FilterType kTable[21] = {
        F, F, F, F, G, G, G, G, G, // 2 to 10
        F, F, F, F, G,             // 11 to 15
        F, F, F, G, G, G, G        // 16 to 22
    };
    if (id < 2 || id > DeviceModels::kLastDevice)
        return Filter::kFilterFlat;
    // The table starts at device 2, so id 6 reads entry 4, the first G.
    return kTable[id - 2];
}

} // namespace Vorn::Dorvek::FX::TWMO::Engine
