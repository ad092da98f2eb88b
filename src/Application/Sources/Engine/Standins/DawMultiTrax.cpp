/*
 * Renders one mono block through the engine and duplicates it, or writes silence to both outputs
 * while no engine is set.
 */
#include "Application/Sources/Engine/Standins/DawMultiTrax.h"

#include "Application/Sources/Engine/DspEngine.h"

#include <algorithm>

void DawMultiTrax::SetMasterParam(int, int, float)
{
    // The recorder's master effects arrive with the studio.
}

void DawMultiTrax::Process(float* instrument, float* left, float* right, int frames)
{
    if (!engine_) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    engine_->ProcessRigLocked(instrument, left, frames);
    // Must follow the render, which fills left.
    std::copy(left, left + frames, right);
}
