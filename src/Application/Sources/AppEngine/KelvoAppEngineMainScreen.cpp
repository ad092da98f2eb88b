// What the main screen reads of the audio session and how it takes over the drum machine's
// engine delegate.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"

namespace {
// The session is always asked for the engine's own rate.
constexpr double kPreferredSessionRate = 44100.0;
} // namespace

double KelvoAppEngine::sessionSampleRate() const
{
    return dspAudioHardware_ ? static_cast<double>(dspAudioHardware_->GetSampleRate()) : 0.0;
}

double KelvoAppEngine::sessionPreferredSampleRate() const { return kPreferredSessionRate; }

DrumEngineDelegate* KelvoAppEngine::drumEngineDelegate() const
{
    return drumMachine_ ? drumMachine_->engineDelegate : nullptr;
}

void KelvoAppEngine::setDrumEngineDelegate(DrumEngineDelegate* delegate)
{
    if (drumMachine_)
        drumMachine_->engineDelegate = delegate ? delegate : drumEngineDelegate_.get();
}

void KelvoAppEngine::loadDrumSounds()
{
    if (drumMachine_)
        drumMachine_->loadSounds();
}
