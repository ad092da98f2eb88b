/*
 * Forwards transport queries and commands to an audio device that may be absent. Each query has a
 * fallback for a null device, and the three commands share Send, which passes an event code to the
 * device and then runs the optional callback.
 */
#include "MTK/InterAppAudio/InterAppAudioEngine.h"

#include "MTK/AudioIO/AudioIOBase.h"

bool InterAppAudioEngine::canPlay() { return isConnected(); }
bool InterAppAudioEngine::canRewind() { return isConnected(); }
bool InterAppAudioEngine::isConnected() { return mpAudioIO && mpAudioIO->IsInterAppConnected(); }
bool InterAppAudioEngine::canRecord() { return mpAudioIO && mpAudioIO->CanRecord(); }
bool InterAppAudioEngine::isHostPlaying() { return mpAudioIO && mpAudioIO->IsHostPlaying(); }
bool InterAppAudioEngine::isHostRecording() { return mpAudioIO && mpAudioIO->IsHostRecording(); }

bool InterAppAudioEngine::isHostConnected()
{
    if (!mpAudioIO || mpAudioIO->IsAudiobusConnected())
        return false; // the routing host owns the transport then
    return mpAudioIO->IsInterAppConnected();
}

void InterAppAudioEngine::Send(int event)
{
    // The device gets the event before the callback runs, so a listener that queries the engine
    // sees the state after the command. Without a device the callback still runs.
    if (mpAudioIO)
        mpAudioIO->SendStateToRemoteHost(event);
    if (post_)
        post_(this);
}

void InterAppAudioEngine::togglePlay() { Send(1); }
void InterAppAudioEngine::toggleRecord() { Send(2); }
void InterAppAudioEngine::rewind() { Send(3); }
void* InterAppAudioEngine::getAudioUnitIcon() { return mpAudioIO ? mpAudioIO->GetAudioUnitIcon() : nullptr; }
// Without a device the time reads "00:00", gotoHost gives -1 and the tempo is -1.
std::string InterAppAudioEngine::getPlayTimeString() { return mpAudioIO ? mpAudioIO->GetPlayTimeString() : "00:00"; }
int InterAppAudioEngine::gotoHost() { return mpAudioIO ? mpAudioIO->GotoHost() : -1; }
float InterAppAudioEngine::getHostTempo() { return mpAudioIO ? mpAudioIO->GetHostTempo() : -1.0f; }
