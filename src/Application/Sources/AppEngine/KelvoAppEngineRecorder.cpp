// What the recorder screen asks of the engine beyond the studio: the routing host's
// transport triggers and the drum machine following the recorder's transport.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"

void KelvoAppEngine::setTransportTrigger(int type, bool on)
{
    if (type >= 0 && type < static_cast<int>(transportTriggers_.size()))
        transportTriggers_[static_cast<std::size_t>(type)] = on;
}

bool KelvoAppEngine::transportTrigger(int type) const
{
    return type >= 0 && type < static_cast<int>(transportTriggers_.size()) &&
           transportTriggers_[static_cast<std::size_t>(type)];
}

void KelvoAppEngine::drumsPlayFromExternal()
{
    if (drumMachine_)
        drumMachine_->playFromExternal();
}

void KelvoAppEngine::drumsStopFromExternal()
{
    if (drumMachine_)
        drumMachine_->stopFromExternal();
}

void KelvoAppEngine::drumsLoopUpdatedFromExternal()
{
    if (drumMachine_)
        drumMachine_->loopUpdatedFromExternal();
}

int KelvoAppEngine::drumsFramePositionRoundToBeat(int frame) const
{
    return drumMachine_ ? drumMachine_->framePositionRoundToBeat(frame) : frame;
}

int KelvoAppEngine::drumsFramesForBeats(int beats) const
{
    if (drumMachine_)
        return drumMachine_->framesForBeats(beats);
    // Without the drum machine, beats at the engine's tempo.
    const float bpm = getBpm();
    return bpm > 0 ? beats * static_cast<int>(44100.0f * 60.0f / bpm) : 0;
}

void KelvoAppEngine::drumsNewDefaultDocument()
{
    if (drumMachine_)
        drumMachine_->newDefaultDocument();
}
