/*
 * Producer side of both pipes: each Feed fills a free slot and only then publishes it, or drops
 * the value when the ring is full.
 */
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Pipes.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

void OutputCentsPipe::Feed(float value) noexcept
{
    if (float* slot = SlotToWrite()) {
        *slot = value;
        Publish();
    }
}

void OutputAudioPipe::Feed(const float* points, unsigned count) noexcept
{
    OscWindow* slot = SlotToWrite();
    if (!slot)
        return;
    // Limits both the copy and the stored count: 6000 points become 5000.
    count = std::min(count, kMaxOscPoints);
    std::copy(points, points + count, slot->samples);
    std::fill(slot->samples + count, slot->samples + kMaxOscPoints, 0.0f);
    slot->count = count;
    Publish();
}

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
