// Audio routes, monitoring, the inverted-phase mix against feedback, buffer sizes and the
// device queries.
#include "Application/Sources/AppEngine/KelvoAppEngine.h"

namespace {
// In frames per buffer: at 44100 Hz, 128 frames last about 2.9 ms and 256 about 5.8 ms.
constexpr int kUltraLowBufferFrames = 128;
constexpr int kNormalBufferFrames = 256;
} // namespace

void KelvoAppEngine::dspApplyLevelInAndOut()
{
    if (!dspEngine_)
        return;
    // Maps a stored level linearly: 0 gives -20, 0.5 gives 0 and 1 gives +20. Both output channels
    // below share one value.
    dspEngine_->InputLevel().Level(static_cast<float>(static_cast<double>(levelIn_) * 40.0 - 20.0));
    const auto out = static_cast<float>(static_cast<double>(levelOut_) * 40.0 - 20.0);
    dspEngine_->OutputLevelLeft().Level(out);
    dspEngine_->OutputLevelRight().Level(out);
}

void KelvoAppEngine::readMeters(float& in, float& outLeft, float& outRight) const
{
    in = dspEngine_->InputLevel().HeldPeak();
    outLeft = dspEngine_->OutputLevelLeft().HeldPeak();
    outRight = dspEngine_->OutputLevelRight().HeldPeak();
}

void KelvoAppEngine::audioRouteChanged(const std::string& inputRoute, const std::string& outputRoute)
{
    // The routes are stored first because the monitor, feedback and input filter updates below
    // read them from these members.
    currentInputRoute_ = inputRoute;
    currentOutputRoute_ = outputRoute;
    enableProcessFilter(inputRoute != "USBAudio");
    // A forced setting lasts only until the route changes. It is cleared before the delegate is
    // called, so a setting forced from inside that callback is still honoured by
    // applyDspNoFeedback below.
    noFeedbackForcedOn_ = noFeedbackForcedOff_ = false;
    if (delegate_)
        delegate_->KelvoAudioRouteChanged();
    applyMonitorArmChanges();
    applyDspNoFeedback();
    updateEnableInputFilter();
}

void KelvoAppEngine::applyMonitorArmChanges()
{
    bool monitor = false;
    if (currentInputRoute_ == "MicrophoneBuiltIn") {
        // With the built-in microphone, headphones leave the choice to inputMonitorMode_, while
        // the speaker and receiver turn monitoring off, since the microphone would pick up its own
        // signal. Wired and USB inputs are monitored whatever the output; an unknown input is not.
        if (currentOutputRoute_ == "Headphones")
            monitor = inputMonitorMode_;
        else
            monitor = currentOutputRoute_ != "Speaker" && currentOutputRoute_ != "Receiver";
    } else if (currentInputRoute_ == "MicrophoneWired" || currentInputRoute_ == "USBAudio") {
        monitor = true;
    }
    if (!dspEngine_)
        return;
    dspEngine_->SetInputHeldUntilMonitorSet(false);
    multiTrax_->SetMonitorEnabledWhenArmed(monitor);
}

void KelvoAppEngine::applyPlaybackMonitorChanges()
{
    if (dspEngine_)
        multiTrax_->SetMonitorEnableDuringPlayback(playbackMonitorMode_);
}

void KelvoAppEngine::applyDspNoFeedback()
{
    // The first match wins: forced off, forced on, USB input (off), then the stored mode. Mode 1
    // turns the mix on for the remaining inputs, mode 2 only for the wired microphone, and other
    // modes leave it off.
    bool on = false;
    if (noFeedbackForcedOff_)
        on = false;
    else if (noFeedbackForcedOn_)
        on = true;
    else if (currentInputRoute_ == "USBAudio")
        on = false;
    else if (noFeedbackMode_ == 1)
        on = true;
    else if (noFeedbackMode_ == 2)
        on = currentInputRoute_ == "MicrophoneWired";
    if (dspEngine_)
        multiTrax_->SetInputInvertPhaseToMix(on);
}

void KelvoAppEngine::setNoFeedbackMode(int mode, bool forced)
{
    // A forced change sets only the flags, so the user's stored mode returns once they are
    // cleared. An ordinary change clears the flags and is written to the defaults only when the
    // mode differs.
    if (forced) {
        noFeedbackForcedOff_ = mode == 0;
        noFeedbackForcedOn_ = mode != 0;
    } else {
        noFeedbackForcedOff_ = noFeedbackForcedOn_ = false;
        if (mode != noFeedbackMode_) {
            noFeedbackMode_ = mode;
            defaults().SetInteger("noFeedbackMode", mode);
        }
    }
    applyDspNoFeedback();
}

void KelvoAppEngine::updateEnableInputFilter()
{
    if (dspEngine_)
        dspEngine_->EnableInputFilter(currentInputRoute_ != "USBAudio");
}

void KelvoAppEngine::enableProcessFilter(bool on)
{
    if (dspEngine_)
        dspEngine_->SetProcessFilter(on);
}

bool KelvoAppEngine::IsProcessingFilter() const { return dspEngine_ && dspEngine_->IsProcessingFilter(); }

void KelvoAppEngine::setAudioBufferSize(int frames)
{
    // Remembered so that the device is stopped while buffers change and restarted only if it was
    // playing before.
    const bool wasPlaying = playing_;
    if (wasPlaying)
        dspAudioHardware_->Stop();
    preferredBufferSize_ = currentBufferSize_ = frames;
    changeAudioBufferSize(frames);
    dspAudioHardware_->SetBufferFrames(frames);
    if (wasPlaying)
        dspAudioHardware_->Play();
}

void KelvoAppEngine::changeAudioBufferSize(int frames)
{
    currentBufferSize_ = frames;
    // Buffers are sized for the largest block the device may deliver, not for the requested size,
    // so the frames argument only updates currentBufferSize_.
    const int maxFrames = dspAudioHardware_->GetMaxBufferFrames();
    dspEngine_->DspSetMaxBufferSize(maxFrames);
    dspEngine_->Metronome().SetInfo(44100, static_cast<unsigned>(maxFrames));
    multiTrax_->SetBufferSamples(maxFrames);
    if (delegate_)
        delegate_->buffersizeChangeDetected();
}

void KelvoAppEngine::applyUltraLowBufferSize()
{
    // Goes through setAudioBufferSize so that a playing device is stopped and restarted around the
    // change.
    setAudioBufferSize(ultraLowBufferSize_ ? kUltraLowBufferFrames : kNormalBufferFrames);
}

bool KelvoAppEngine::isRunningNormalBuffersize() const
{
    if (isInterAppAudioConnected())
        return false;
    // A preference of 0 means none has been set, so whatever size is running counts as normal.
    // changeAudioBufferSize alone moves only the current size: with 256 preferred and 512 running,
    // this is false.
    return preferredBufferSize_ == 0 || preferredBufferSize_ == currentBufferSize_;
}

int KelvoAppEngine::deviceInputChannels() const
{
    return dspAudioHardware_ ? dspAudioHardware_->GetNumInputChannels() : 0;
}

bool KelvoAppEngine::isInterAppAudioConnected() const
{
    return dspAudioHardware_ && dspAudioHardware_->IsInterAppConnected();
}

double KelvoAppEngine::getStreamFormatSampleRate() const
{
    return dspAudioHardware_ ? dspAudioHardware_->GetStreamFormatSampleRate() : 0.0;
}

float KelvoAppEngine::getCpuLoad() const { return dspAudioHardware_ ? dspAudioHardware_->GetCPULoad() : 0.0f; }

float KelvoAppEngine::getMaxCpuLoad() const { return dspAudioHardware_ ? dspAudioHardware_->GetMaxCPULoad() : 0.0f; }

int KelvoAppEngine::getRecordingLatencySamples() const
{
    if (!dspAudioHardware_)
        return 0;
    // The device reports its latencies in 44.1 kHz frames already; the I/O buffer counts
    // twice, once each way.
    const double frames = dspAudioHardware_->GetInputLatencyFrames() + dspAudioHardware_->GetOutputLatencyFrames() +
                          2.0 * dspAudioHardware_->GetBufferFrames();
    // For example, latencies of 100 and 150 frames with a 256-frame buffer give 100 + 150 + 512 =
    // 762; a fraction is cut off.
    return static_cast<int>(frames);
}

std::string KelvoAppEngine::getSystemInformations() const
{
    std::string text = "Machine: " + probes_.readHwMachine() + "\n";
    if (dspAudioHardware_)
        text += dspAudioHardware_->GetSystemInformations();
    return text;
}
