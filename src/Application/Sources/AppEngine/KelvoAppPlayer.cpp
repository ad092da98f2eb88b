/*
 * Connects the user's settings, the song chain in thePlayer_ and the DSP engine. The volume,
 * ratio, voice cancel, loop and position setters store their value and pass it to the chain if
 * there is one, so they can be called with no song loaded. load and setPlay decide what is heard,
 * assignPlayer does the hand-over to the engine, and during play the idle timer feeds the chain
 * and notices the end. A chain has to be taken from the engine before deleteChain destroys it.
 */
#include "Application/Sources/AppEngine/KelvoAppPlayer.h"

#include "Application/Sources/Player/PlayableSong.h"
#include "Application/Sources/Engine/DspEngine.h"

KelvoAppPlayer::KelvoAppPlayer(DspEngine* dsp) : dspEngine_(dsp)
{
    setTimeRatio(1.0f);
    setPitchRatio(1.0f);
}

KelvoAppPlayer::~KelvoAppPlayer()
{
    if (thePlayer_ && dspEngine_)
        dspEngine_->SetPlayer(nullptr, handedAsDemo_);
    deleteChain(std::move(thePlayer_));
    idleTimer_.stop();
}

void KelvoAppPlayer::deleteChain(std::unique_ptr<sxi::OnePlayer> chain)
{
    if (!chain)
        return;
    // The render thread renders every block under the chain lock: once the lock has been
    // free, a block that took the chain before the hand-over has finished with it.
    if (dspEngine_) {
        // The inner scope gives the lock back before the chain is destroyed, so the destruction
        // does not hold up rendering.
        const DspEngine::ChainLock taken(*dspEngine_);
    }
    chain.reset();
}

void KelvoAppPlayer::assignPlayer()
{
    if (!dspEngine_)
        return;
    if (play_ && thePlayer_) {
        // When the demo flag has changed since the last hand-over, the old slot is emptied first,
        // or it would keep pointing at this chain next to the new slot.
        if (handedAsDemo_ != isDemoPlayer_)
            dspEngine_->SetPlayer(nullptr, handedAsDemo_);
        handedAsDemo_ = isDemoPlayer_;
        dspEngine_->SetPlayer(thePlayer_.get(), handedAsDemo_);
    } else {
        dspEngine_->SetPlayer(nullptr, handedAsDemo_);
    }
}

void KelvoAppPlayer::checkMarkersSet()
{
    if (!thePlayer_)
        return;
    // With loop on, set markers at 0.25 and 0.5 loop that stretch; markers at 0.6 and 0.4, equal
    // ones or a missing one loop the whole song, 0 to 1. Loop off passes 0 and 0.
    if (loop_ && markerAset_ && markerBset_ && markerA_ < markerB_)
        thePlayer_->SetLoopActive(markerA_, markerB_);
    else if (loop_)
        thePlayer_->SetLoopActive(0.0f, 1.0f);
    else
        thePlayer_->SetLoopActive(0.0f, 0.0f);
}

bool KelvoAppPlayer::isPlayable(const char* path) { return path && IsPlayableSong(path); }

bool KelvoAppPlayer::load(const char* path)
{
    setPlay(false);
    auto old = std::move(thePlayer_);
    if (!path) {
        assignPlayer();
        checkMarkersSet();
        deleteChain(std::move(old));
        return false;
    }
    auto chain = std::make_unique<sxi::OnePlayer>();
    // thePlayer_ is already empty here, so a refused file leaves no song rather than the old one.
    if (chain->SetSource(path) != 1) {
        deleteChain(std::move(old));
        return false;
    }
    thePlayer_ = std::move(chain);
    thePlayer_->SetTimeRatio(1.0f);
    thePlayer_->SetPitchRatio(1.0f);
    secondsDuration_ = thePlayer_->GetSecondsDuration();
    channels_ = thePlayer_->GetChannels();
    assignPlayer();
    checkMarkersSet();
    deleteChain(std::move(old));
    return true;
}

void KelvoAppPlayer::setPlay(bool play)
{
    if (play == play_)
        return;
    if (play && thePlayer_) {
        idleTimer_.start(kIdleSeconds, true, [this] { idlePlayer(); });
        play_ = true;
        // A song that stands at its end starts over; otherwise play goes on from where it was.
        if (thePlayer_->GetPosition() >= 1.0f)
            thePlayer_->SetPosition(0.0f);
        thePlayer_->Play();
    } else if (play) {
        // With no song play_ stays false, and the delegate hears that the transport is stopped.
        if (delegate_)
            delegate_->playTransportStopped();
    } else {
        idleTimer_.stop();
        play_ = false;
        if (thePlayer_)
            thePlayer_->Stop();
    }
    assignPlayer();
}

void KelvoAppPlayer::idlePlayer()
{
    if (!thePlayer_)
        return;
    thePlayer_->IdleLoad();
    const float position = thePlayer_->GetPosition();
    const bool ended = position >= 1.0f && !loop_;
    if (ended && delegate_)
        delegate_->playTransportStopped();
    if (position != position_) {
        position_ = position;
        if (delegate_)
            delegate_->playerPositionChanged();
    }
    // Stopping comes after both reports; if the delegate has already stopped play, this call
    // returns at once.
    if (ended)
        setPlay(false);
}

void KelvoAppPlayer::setLoop(bool loop)
{
    loop_ = loop;
    checkMarkersSet();
}

void KelvoAppPlayer::setMarkerAset(bool set)
{
    markerAset_ = set;
    checkMarkersSet();
}

void KelvoAppPlayer::setMarkerBset(bool set)
{
    markerBset_ = set;
    checkMarkersSet();
}

void KelvoAppPlayer::setVolume(float volume)
{
    volume_ = volume;
    if (thePlayer_)
        thePlayer_->SetVolume(volume);
}

void KelvoAppPlayer::setTimeRatio(float ratio)
{
    timeRatio_ = ratio;
    if (thePlayer_)
        thePlayer_->SetTimeRatio(ratio);
}

void KelvoAppPlayer::setPitchRatio(float ratio)
{
    pitchRatio_ = ratio;
    if (thePlayer_)
        thePlayer_->SetPitchRatio(ratio);
}

void KelvoAppPlayer::setVoiceCancelActive(bool on)
{
    voiceCancelActive_ = on;
    if (thePlayer_)
        thePlayer_->SetVoiceCancelerOn(on);
}

void KelvoAppPlayer::setPosition(float position)
{
    // Storing it here means the next idle tick reports a change only if the chain has moved on
    // from this position.
    position_ = position;
    if (thePlayer_)
        thePlayer_->SetPosition(position);
}
