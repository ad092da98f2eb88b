/*
 * Renders audio blocks and passes device, MIDI and drum events on to a host object. A block comes
 * in through OnSamples, which tries for the spin lock and then runs RenderLocked: queued changes
 * and MIDI first, then tuner, input stage, rig or studio, players, metronome and output levels.
 * Code that alters the chain holds the same lock through ChainLock, so a block never overlaps such
 * a change. Other state crosses threads in atomics and a setting queue, which RunMainThreadTasks
 * empties into the host.
 */
#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "Platform/RunLoop/MainThreadWake.h"

#include "Platform/Denormals/ScopedNoDenormals.h"
#include "Platform/Sync/OSSpinLock.h"

#include <algorithm>

namespace {
constexpr float kEngineSampleRate = 44100.0f;

void Zero(float* buffer, int frames) { std::fill(buffer, buffer + frames, 0.0f); }
} // namespace

DspEngine::DspEngine(IDspEngineHost* host) : host_(host)
{
    for (auto& p : presets_)
        p.Clear();
    currentPreset_.Clear();

    for (auto* level : {&inputLevel_, &outputLevelLeft_, &outputLevelRight_}) {
        level->Initialize();
        level->SetSampleRate(kEngineSampleRate);
    }

    midiBinding_ = std::make_unique<Vorn::TWMidiBinding>(kMidiQueueSize);
    midiBinding_->SetDelegate(this);

    // Gives each section a valid table from the start, so a reader needs no null test before a
    // model is chosen.
    for (auto& rows : sectionRows_)
        rows.store(&NoModelRows(), std::memory_order_relaxed);
}

DspEngine::~DspEngine()
{
    // The MIDI binding holds this engine as its delegate, so it goes first, while the members its
    // callbacks use still exist.
    midiBinding_.reset();
    studio_.reset();
}

// After the swap the parameter owns the old bridge, so its destructor runs at return, outside the
// spin lock. A null studio is accepted, and rendering then feeds the rig directly.
void DspEngine::SetStudio(std::unique_ptr<StudioBridge> studio)
{
    {
        ChainLock lock(*this);
        std::swap(studio_, studio);
    }
    // The old bridge goes once no block can be inside it.
}

void DspEngine::DspSetMaxBufferSize(int frames)
{
    SetMaxBufferSize(frames);
    inputLevel_.SetMaxBufferSize(frames);
    outputLevelLeft_.SetMaxBufferSize(frames);
    outputLevelRight_.SetMaxBufferSize(frames);
}

// Null detaches the player. The pointer is not owned and no lock is taken, so a block that has
// already loaded the old player may still be using it after this returns.
void DspEngine::SetPlayer(sxi::OnePlayer* player, bool throughRig)
{
    (throughRig ? inputPlayer_ : outputPlayer_).store(player, std::memory_order_release);
}

bool DspEngine::HasMIDIDeviceAvailable() const { return midiBinding_ && midiBinding_->HasMIDIDeviceAvailable(); }

// Reading clears the flag, so a second call returns false until the preset is touched again.
bool DspEngine::CurrentPresetTouched() { return touched_.exchange(false, std::memory_order_relaxed); }

// ---------------------------------------------------------------- render

DspEngine::ChainLock::ChainLock(DspEngine& engine) noexcept : engine_(engine)
{
    Platform::OSSpinLockLock(&engine_.spinLock);
    engine_.mainLockDepth_.fetch_add(1, std::memory_order_relaxed);
}

DspEngine::ChainLock::~ChainLock()
{
    // Lowered before the unlock, mirroring the constructor, so the count changes only while the
    // lock is held.
    engine_.mainLockDepth_.fetch_sub(1, std::memory_order_relaxed);
    Platform::OSSpinLockUnlock(&engine_.spinLock);
}

void DspEngine::ApplyPendingChanges()
{
    // The render thread drains the same changes at the start of a block, and the lock keeps the
    // two from draining at once.
    ChainLock lock(*this);
    DrainPendingChanges();
}

void DspEngine::OnSamples(float* aux, float* instrument, float* left, float* right, int frames, const void*) noexcept
{
    // Decaying tails produce denormal floats, which can be very slow to compute and could make a
    // block late.
    Platform::ScopedNoDenormals noDenormals;
    const Platform::SpinTryLock lock(spinLock, renderWaitsForChainLock_.load(std::memory_order_relaxed));
    if (!lock.Owns()) {
        // The main thread is switching a model or recalling a preset: this block is
        // silent rather than late. Queued rows and MIDI wait for the next block.
        skippedBlocks_.fetch_add(1, std::memory_order_relaxed);
        Zero(left, frames);
        Zero(right, frames);
        return;
    }
    RenderLocked(aux, instrument, left, right, frames);
}

// The caller must hold spinLock. It protects the pending changes and keeps studio_ from being
// swapped during the block.
void DspEngine::RenderLocked(float* aux, float* instrument, float* left, float* right, int frames)
{
    DrainPendingChanges();
    midiBinding_->DspThreadProcess();

    // Either hold silences the inputs only, so the studio, output player and metronome still
    // sound.
    if (inputHeldUntilMonitorSet_.load(std::memory_order_relaxed) ||
        inputHeldUntilUnmute_.load(std::memory_order_relaxed)) {
        Zero(aux, frames);
        Zero(instrument, frames);
    }

    const bool tuner = tunerActive_.load(std::memory_order_relaxed);
    bool rendered = false;
    // The tuner runs before the input filter and level, so it is handed the signal without them.
    if (tuner) {
        if (basicTunerDisabled_.load(std::memory_order_relaxed))
            ProcessPitchwise(instrument, frames);
        else
            ProcessTuner(instrument, frames);
    }

    // With the tuner active and this flag off, the whole chain is skipped and the tuner section at
    // the end fills the outputs.
    if (!tuner || tunerProcessingSupported_.load(std::memory_order_relaxed)) {
        const bool interApp = interAppAudioMode_.load(std::memory_order_relaxed);
        if (auto* player = inputPlayer_.load(std::memory_order_acquire)) {
            // An attached input player takes the place of the live instrument, whose signal must
            // not reach the rig.
            Zero(instrument, frames);
            if (interApp)
                player->MixAudio(instrument, nullptr, frames);
        } else {
            if (inputFilterEnabled_.load(std::memory_order_relaxed))
                ProcessInputFilter(instrument, instrument, frames);
            inputLevel_.Process(instrument, instrument, frames);
        }

        StudioBridge* studio = studio_.get();
        const bool stopped = studio == nullptr || studio->IsTransportStopped();
        const bool prerolling = studio != nullptr && studio->IsPrerolling();
        if (!stopped && !prerolling)
            metronomePosition_.store(studio->Position(), std::memory_order_relaxed);
        const int64_t prerollPosition = studio != nullptr ? studio->PrerollingFrame() : 0;

        // The direct path renders one channel and copies it to the right, whereas the studio fills
        // both sides itself.
        if (interApp || studio == nullptr) {
            ProcessRigLocked(instrument, left, frames);
            std::copy(left, left + frames, right);
        } else {
            studio->Process(instrument, left, right, frames);
        }

        if (auto* player = outputPlayer_.load(std::memory_order_acquire))
            player->MixAudio(left, right, frames);

        // A bounce keeps the click out of the mix but does not stop the position from advancing.
        const bool bounce = studio != nullptr && studio->IsBounceModeActive();
        if (prerolling) {
            if (!bounce)
                metronome_.MixAudio(left, right, frames, static_cast<uint64_t>(prerollPosition));
        } else if (!stopped) {
            // The exchange makes this happen once: the first rolling block after a preroll
            // switches off a metronome that was on just for the count-in.
            if (metronomeDuringPreroll_.exchange(false, std::memory_order_relaxed))
                metronome_.SetActive(false);
            if (!bounce)
                metronome_.MixAudio(left, right, frames,
                                    static_cast<uint64_t>(metronomePosition_.load(std::memory_order_relaxed)));
        } else if (metronomeWhenStopped_.load(std::memory_order_relaxed)) {
            if (!bounce)
                metronome_.MixAudio(left, right, frames,
                                    static_cast<uint64_t>(metronomePosition_.load(std::memory_order_relaxed)));
            // Carries on from the last position stored while rolling. With 88200 stored and 512
            // frames, stopped blocks click at 88200, then 88712.
            metronomePosition_.fetch_add(frames, std::memory_order_relaxed);
        }

        // Levels come last, so they also scale the output player and the metronome.
        outputLevelLeft_.Process(left, left, frames);
        outputLevelRight_.Process(right, right, frames);
        rendered = true;
    }

    if (tuner) {
        // Mute wins even over a rendered chain. Otherwise a skipped chain leaves left and right
        // unwritten, so the instrument is copied to both.
        if (tunerMute_.load(std::memory_order_relaxed)) {
            Zero(left, frames);
            Zero(right, frames);
        } else if (!rendered) {
            std::copy(instrument, instrument + frames, left);
            std::copy(instrument, instrument + frames, right);
        }
    }
}

// ---------------------------------------------------------------- device delegate

void DspEngine::OnBufferSizeChanged(AudioIOBase* device)
{
    if (host_ && device)
        host_->changeAudioBufferSize(device->GetBufferFrames());
}

void DspEngine::OnAudioRouteChanged(AudioIOBase* device)
{
    if (!host_ || !device)
        return;
    std::string input, output;
    device->GetInputRoute(input);
    device->GetOutputRoute(output);
    host_->audioRouteChanged(input, output);
}

void DspEngine::OnAudioPlayWithoutRouteChange()
{
    if (host_)
        host_->audioPlayWithoutRouteChange();
}

void DspEngine::OnSessionBeginInterruption()
{
    if (host_)
        host_->stop();
}

void DspEngine::OnInterAppAudioConnectionChanged(bool connected)
{
    // A connected routing host takes precedence: inter-app mode is forced off and the host gets
    // neither callback.
    if (host_ && host_->isRoutingHostConnected()) {
        interAppAudioMode_.store(false, std::memory_order_relaxed);
        return;
    }
    // Stored before the callbacks, so a host that reacts to them already meets the new mode.
    interAppAudioMode_.store(connected, std::memory_order_relaxed);
    if (host_) {
        host_->onInterAppAudioConnectionChanged();
        host_->updateTempoToHost();
    }
}

// ---------------------------------------------------------------- MIDI delegate

void DspEngine::OnMidiGuiLearnSuccess()
{
    if (host_)
        host_->onMidiGuiLearnSuccess();
}

void DspEngine::OnMidiGuiParameterChanged(int section, int parameter)
{
    if (host_)
        host_->onMidiGuiSectionParameterChanged(section, parameter);
}

void DspEngine::OnMidiGuiParameterAutomatedChanged(int section, int parameter)
{
    if (host_)
        host_->onMidiGuiSectionParameterAutomated(section, parameter);
}

void DspEngine::OnMidiProgramChange(int program)
{
    if (host_)
        host_->onMidiProgramChange(program);
}

void DspEngine::OnMidiSettingParameterUpdate(int setting, float value)
{
    // Raised on the render thread: the global control runs on the main thread.
    PostSettingToMainThread(setting, value);
}

void DspEngine::PostSettingToMainThread(int setting, float value)
{
    // When the idle tick has fallen far behind the update is dropped rather than blocking.
    settingQueue_.Push({setting, value});
    WakeMainThread();
}

void DspEngine::SetMainThreadWake(const Platform::MainThreadWake* wake)
{
    // Release here pairs with the acquire in WakeMainThread. Null is allowed and means no wake is
    // sent. The object must outlive its use, as only its address is kept.
    mainThreadWake_.store(wake, std::memory_order_release);
    midiBinding_->SetMainThreadWake(wake);
}

void DspEngine::WakeMainThread() const noexcept
{
    if (const auto* wake = mainThreadWake_.load(std::memory_order_acquire))
        wake->wake();
}

void DspEngine::RunMainThreadTasks()
{
    // The exchange stands before the host test, so the request is cleared even when there is no
    // host.
    if (accelerometerCheckPending_.exchange(false, std::memory_order_acq_rel) && host_)
        host_->checkAccelerometerActivation();
    SettingUpdate update;
    // The queue is emptied with or without a host; lacking one, the updates are discarded and
    // cannot arrive late.
    while (settingQueue_.Pop(update)) {
        if (host_)
            host_->onMidiGuiSettingParameter(update.setting, update.value);
    }
    if (studio_)
        studio_->RunMainThreadTasks();
}

// ---------------------------------------------------------------- drums delegate

void DspEngine::OnDrumTrackModeActive(bool active)
{
    if (drumEngine_)
        drumEngine_->SetBounceMode(active);
}

int64_t DspEngine::OnDrumTrackGetTotalFramesDuration()
{
    // Without a drum engine the duration is 0 frames.
    return drumEngine_ ? drumEngine_->GetTotalFramesDuration() : 0;
}
