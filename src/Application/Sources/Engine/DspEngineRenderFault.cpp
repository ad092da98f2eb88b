// What the engine does when the audio device found a rendered block that was not finite.

#include "Application/Sources/Engine/DspEngine.h"

#include "Platform/Sync/OSSpinLock.h"

void DspEngine::OnRenderNotFinite()
{
    // A NaN or an infinity in one model's filters would play on for good: every model starts
    // afresh, under the chain lock so that no block runs half reset.
    Platform::SpinLockGuard lock(spinLock);
    Reset();
}
