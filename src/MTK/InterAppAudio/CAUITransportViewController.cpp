/*
 * Keeps a snapshot of the transport engine's state for a bar to display. Commands go to the engine
 * only while it is connected, and updateTransportControls then copies the resulting state back.
 * Polling refreshes just the time text between those updates, and it starts only in the foreground
 * with a host connected.
 */
#include "MTK/InterAppAudio/CAUITransportViewController.h"

#include "MTK/InterAppAudio/CAUITransportEngine.h"

void CAUITransportViewController::setDelegateAddObserver(CAUITransportEngine* engine)
{
    if (engine == engine_)
        return;
    engine_ = engine;
    // The cached icon came from the previous engine, so it is dropped and fetched again.
    hostIcon_ = nullptr;
    updateTransportControls();
}

bool CAUITransportViewController::Connected() const { return engine_ && engine_->isConnected(); }

void CAUITransportViewController::updateTransportControls()
{
    if (!engine_)
        return;
    if (!engine_->isHostConnected()) {
        shown_ = false;
        return;
    }
    // Fetched once and then kept; a null answer is asked for again at the next refresh.
    if (!hostIcon_)
        hostIcon_ = engine_->getAudioUnitIcon();
    recordStyle_ = engine_->isHostRecording() ? kRecording : kRecord;
    // The button shows the action a press would take: pause while the host plays, play otherwise.
    playPauseStyle_ = engine_->isHostPlaying() ? kPause : kPlay;
    recordEnabled_ = engine_->canRecord();
    currentTime_ = engine_->getPlayTimeString();
    shown_ = true;
}

void CAUITransportViewController::togglePlayback()
{
    if (!Connected())
        return;
    engine_->togglePlay();
    startPollingPlayer();
    updateTransportControls();
}

void CAUITransportViewController::toggleRecording()
{
    if (!Connected())
        return;
    engine_->toggleRecord();
    startPollingPlayer();
    updateTransportControls();
}

void CAUITransportViewController::rewindAction()
{
    if (!Connected())
        return;
    engine_->rewind();
    updateTransportControls();
}

void CAUITransportViewController::hostIconSelected()
{
    if (engine_)
        engine_->gotoHost();
}

void CAUITransportViewController::appHasGoneInBackground()
{
    // Cleared so that a toggle made in the background cannot restart the polling.
    inForeground_ = false;
    stopPollingPlayer();
}

void CAUITransportViewController::appHasGoneForeground()
{
    inForeground_ = true;
    if (engine_ && engine_->isHostPlaying())
        startPollingPlayer();
    else
        stopPollingPlayer();
    updateTransportControls();
}

void CAUITransportViewController::startPollingPlayer()
{
    if (engine_ && engine_->isHostConnected() && inForeground_)
        polling_ = true;
}

void CAUITransportViewController::pollHost()
{
    if (engine_ && polling_)
        currentTime_ = engine_->getPlayTimeString();
}
