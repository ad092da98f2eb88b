#pragma once
// The audio side of the system in one object. DspEngine is the rig's chain itself (it
// derives from the chain engine), the render delegate of the audio device, the delegate of
// the MIDI binding and the drums delegate of the multitrack bridge. It owns the current and
// stored presets, the per-model memory of control positions, the metronome, the level
// stages, the multitrack bridge and the MIDI binding, and renders every block in OnSamples.
//
// Threads: OnSamples and the MIDI path run on the render thread; everything else on the
// main thread. The chain lock guards model changes: the live render only tries it (a block
// that finds it taken is silent, the render never waits for the main thread), an offline
// render waits for it so that a rendered file never drops a block.
//
// The rule for a model's setters: they run only where Process cannot, that is on the render
// thread or under the chain lock. A row set on the main thread (a screen, the command line)
// is stored at once, so it reads back at once, and its (section, row) is posted to a
// lock-free queue; so are a new tempo, a tilt and the fine tuner's settings. The render
// thread drains that queue at the start of every block, under the chain lock, just before
// the MIDI binding drains its own queues, and applies each row's stored position of that
// moment through the section's current model, in the order the rows first changed. A row
// already queued is not queued again, so the queue is never full and the last position
// wins. MIDI changes arrive on the render thread and apply directly. The main thread, while
// it holds the chain lock through ChainLock (selection, recall), drains the queue first and
// then applies at once. Amp trims, whose getters read the amp back, are direct calls under
// the chain lock.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Contracts/RowRef.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/DspEngineHost.h"
#include "Application/Sources/Engine/DspEnginePreset.h"
#include "Application/Sources/Engine/EngineTables.h"
#include "Application/Sources/Engine/ModelRows.h"
#include "Application/Sources/Engine/PendingChanges.h"
#include "Application/Sources/Engine/PresetDrumsProvider.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Application/Sources/Engine/StudioBridge.h"
#include "Application/Sources/Engine/Standins/SongPlayers.h"
#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/FX/TWMO/LevelAdjust/TWMO_LevelAdjust_Module.h"
#include "MTK/AudioIO/AudioIOBase.h"
#include "MTK/Nxux/CXText.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

class DrumMachineEngine;

namespace Platform {
class MainThreadWake;
}

class DspEngine : public Vorn::Dorvek::FX::TWMO::Engine::Module,
                  public AudioIOBaseDelegate,
                  public Vorn::TWMidiBindingDelegate,
                  public IMultiTraxDrumsDelegate {
public:
    using Preset = DspEnginePreset;
    // The last position of one row of one model. MIDI writes it on the render thread.
    struct OneParamsLast {
        std::atomic<float> value{0.0f};
        std::atomic<bool> set{false};
        void Store(float position) noexcept
        {
            value.store(position, std::memory_order_relaxed);
            set.store(true, std::memory_order_relaxed);
        }
    };
    // Main thread: holds the chain lock. While it is held, rows set on this thread apply
    // at once (after whatever was still queued), as model selection and recall need.
    class ChainLock {
    public:
        explicit ChainLock(DspEngine& engine) noexcept;
        ~ChainLock();
        ChainLock(const ChainLock&) = delete;
        ChainLock& operator=(const ChainLock&) = delete;

    private:
        DspEngine& engine_;
    };
    static constexpr int kPresetSlots = 36;
    static constexpr int kMidiQueueSize = 200;

    explicit DspEngine(IDspEngineHost* host = nullptr);
    ~DspEngine() override;
    DspEngine(const DspEngine&) = delete;
    DspEngine& operator=(const DspEngine&) = delete;

    void SetHost(IDspEngineHost* host) { host_ = host; }
    // Main thread, before audio starts: woken whenever the render thread queues work for
    // RunMainThreadTasks, so the idle tick need not poll for it. Not owned; outlives audio.
    // The MIDI binding's work for the main thread wakes it the same way.
    void SetMainThreadWake(const Platform::MainThreadWake* wake);

    // ---- switches and accessors
    void DspSetMaxBufferSize(int frames);
    void EnableInputFilter(bool enabled) { inputFilterEnabled_.store(enabled, std::memory_order_relaxed); }
    void DisableBasicTuner(bool disabled) { basicTunerDisabled_.store(disabled, std::memory_order_relaxed); }
    void SetProcessFilter(bool on) { processFilter_ = on; }
    bool IsProcessingFilter() const { return processFilter_; }
    // true: the player is fed through the rig in place of the instrument.
    void SetPlayer(sxi::OnePlayer* player, bool throughRig);
    // The player that goes through the rig (the demo song); null when none. Either thread.
    sxi::OnePlayer* InputPlayer() const { return inputPlayer_.load(std::memory_order_acquire); }
    bool HasMIDIDeviceAvailable() const;
    bool CurrentPresetTouched();
    // Offline renders wait for the chain lock instead of skipping a block.
    void SetRenderWaitsForChainLock(bool wait) { renderWaitsForChainLock_.store(wait, std::memory_order_relaxed); }
    // Live blocks that found the chain lock taken and rendered silence.
    uint64_t SkippedBlocks() const { return skippedBlocks_.load(std::memory_order_relaxed); }
    // Main thread, from the idle tick: hands over what the render thread queued for it.
    void RunMainThreadTasks();
    // Any thread, the render thread too: asks for RunMainThreadTasks soon.
    void WakeMainThread() const noexcept;
    // Main thread: applies the queued rows, tempo and tilt now, under the chain lock, as the
    // next block would. For renders driven by hand and for tests that measure a model.
    void ApplyPendingChanges();

    // ---- AudioIOBaseDelegate
    void OnSamples(float* aux, float* instrument, float* left, float* right, int frames,
                   const void* timeStamp) noexcept override;
    void OnMIDI(int, int, int, int) override {}
    void OnBufferSizeChanged(AudioIOBase* device) override;
    void OnAudioRouteChanged(AudioIOBase* device) override;
    void OnAudioPlayWithoutRouteChange() override;
    void OnSessionBeginInterruption() override;
    void OnInterAppAudioConnectionChanged(bool connected) override;
    void OnRenderNotFinite() override;

    // ---- TWMidiBindingDelegate
    void OnMidiDspParameterUpdate(int section, int parameter, float position) override;
    void OnMidiGuiLearnSuccess() override;
    void OnMidiGuiParameterChanged(int section, int parameter) override;
    void OnMidiGuiParameterAutomatedChanged(int section, int parameter) override;
    void OnMidiProgramChange(int program) override;
    void OnMidiSettingParameterUpdate(int setting, float value) override;

    // ---- IMultiTraxDrumsDelegate
    void OnDrumTrackModeActive(bool active) override;
    int64_t OnDrumTrackGetTotalFramesDuration() override;

    // ---- rows: a screen's RowRef resolves to a handle of the section's model (the amp's
    // bypass, cabinet and microphone mapped to wherever its table has them); a row by
    // position is the handle of that row. A handle that misses is false.
    RowHandle Resolve(RowRef row) const;
    RowHandle RowAt(int section, int row) const;
    // Main thread: stores the position and queues the row for the render thread.
    void SetRow(const RowHandle& row, float position);
    // The last position of the row for its model; null for a handle that misses.
    OneParamsLast* LastPosition(const RowHandle& row);
    float FactoryPosition(const RowHandle& row) const;

    // ---- the same by section and row position
    void DspSetParameter(int section, int parameter, float position);
    int DspGetParametersCount(int section, int model = -1) const;
    float DspGetDefaultParameter(int section, int parameter);
    float DspGetFactoryParameter(int section, int parameter) const;
    const tParameterInfo* GetParamDataForSection(int section, int parameter) const;
    int GetParameterStateType(int section, int parameter) const;
    OneParamsLast* DspGetLastForParameter(int section, int parameter);
    OneParamsLast* DspGetLastForBypass(int section);
    int DspGetBypassParameterForEffectInSection(int section) const;
    int DspGetCabIndexForAmpInSection(int section) const;
    int DspGetMicIndexForAmpInSection(int section) const;
    void DspSetTrimmingParameter(int section, int trim, float value);
    float DspGetTrimmingParameter(int section, int trim) const;
    void bypassAmp();
    void bypassCab();

    // ---- model selection, tempo, tilt, device
    void DspSelectStompOrAmp(int section, int model, bool resetPositions);
    // Main thread, chain lock held, once a newly selected model has taken its positions:
    // its smoothers and glides start at those positions, so the model plays at its level
    // from its first block (glides stay for knob turns).
    void SettleSection(int section);
    static bool IsVocalEffect(int stompIndex) { return ProductCodes::IsVocalEffect(stompIndex); }
    static int GetEffectIndexForCode(std::string_view code, int section);
    void DectectDevice();
    bool GetNeedsAccelerometer() const;
    void AccelerometerChanged(float tilt);
    void ApplyBpmInSection(int section);
    // Main thread: the tempo reaches the metronome and the tempo-synchronised stomps on the
    // render thread, like a row.
    void UpdateBpm(float tempo);
    // Main thread: the fine tuner's settings, applied on the render thread like a row.
    enum class TunerSetting { Sensitivity, Reference, Temperament, RootKey, Transposition, Count };
    void SetTunerSetting(TunerSetting setting, float value);
    float GetDataDspData(int stompIndex, int section) const;
    void BypassMasterEffects(bool tabletLayout);
    // Device machine string to device number (0 = unknown).
    static int DeviceModelForMachine(std::string_view machine);

    // ---- presets (main thread)
    // The current preset as "singlepreset": the preset, the MIDI bindings, the drums.
    void CurrentPresetXmlSave(CXText::Text& text) const;
    // Reads the first "singlepreset" of the text into the current preset (sections it
    // lacks keep the rig), applies it and takes its MIDI bindings, and its drums when
    // asked. False, with nothing changed, when the text holds no "singlepreset".
    bool CurrentPresetXmlLoad(std::string_view text, bool loadDrums);
    // Hands the drums of the text's first "singlepreset" to the drums provider; false
    // when there is none.
    bool CurrentPresetXmlDrumsLoad(std::string_view text);
    // Sets stomp slots and amp from the current preset and re-sends every position, all
    // under the chain lock.
    void ApplyCurrentPreset();
    // Stored slots 0 to 35 (other numbers are ignored): store takes the current preset's
    // sections and marks the slot valid; resume applies a valid slot's sections.
    void StorePreset(int slot);
    void ResumePreset(int slot);
    bool IsPresetValid(int slot) const;
    // The legacy preset file: every slot as tagged text, and that text written atomically
    // as "presets.xml" in the given Documents folder (false, old file kept, on failure).
    CXText::Text PresetXmlText() const;
    bool PresetXmlSave(const std::filesystem::path& documentsFolder) const;
    static constexpr const char* kPresetsFileName = "presets.xml";
    // Not owned; the application engine attaches the drum machine's side here.
    void SetPresetDrums(IPresetDrumsProvider* drums) { presetDrums_ = drums; }

    int ModelIndex(int section) const { return SectionRows(section).model; }
    // The chain's bypass by plain section number.
    void Bypass(int section, bool bypass)
    {
        BypassSection(static_cast<Vorn::Dorvek::FX::TWMO::Engine::Sections>(section), bypass);
    }

    // ---- state the application engine reaches. Main thread unless a line says otherwise;
    // the flags the render thread reads are atomics, so either thread may call those.
    std::array<Preset, kPresetSlots>& StoredPresets() { return presets_; }
    const std::array<Preset, kPresetSlots>& StoredPresets() const { return presets_; }
    // The render thread reads the positions (atomics), never the codes or the name.
    Preset& CurrentPreset() { return currentPreset_; }
    const Preset& CurrentPreset() const { return currentPreset_; }
    sxi::Metronome& Metronome() { return metronome_; }
    float Bpm() const { return bpm_.load(std::memory_order_relaxed); }
    // The studio's multitrack bridge, owned; null until one is handed in (the direct path).
    // Set on the main thread, under the chain lock, so no block renders through the old one.
    StudioBridge* Studio() const { return studio_.get(); }
    void SetStudio(std::unique_ptr<StudioBridge> studio);
    Vorn::TWMidiBinding& MidiBinding() { return *midiBinding_; }
    // Not owned; the drum machine's real-time engine, for the bounce of the drums track.
    void SetDrumEngine(DrumMachineEngine* engine) { drumEngine_ = engine; }
    // Whether a newly selected model starts from the positions it was last given.
    bool RetainSettings() const { return retainSettings_; }
    void SetRetainSettings(bool retain) { retainSettings_ = retain; }
    // A phone-sized screen has three stomp slots: loaded presets leave the fourth empty
    // and the legacy file says platform 0. Set by the application engine from the device
    // idiom; the tablet is the default.
    bool PhoneSized() const { return phoneSized_; }
    void SetPhoneSized(bool phone) { phoneSized_ = phone; }
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module& InputLevel() { return inputLevel_; }
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module& OutputLevelLeft() { return outputLevelLeft_; }
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module& OutputLevelRight() { return outputLevelRight_; }
    // Either thread.
    bool TunerMute() const { return tunerMute_.load(std::memory_order_relaxed); }
    void SetTunerMute(bool mute) { tunerMute_.store(mute, std::memory_order_relaxed); }
    bool TunerActive() const { return tunerActive_.load(std::memory_order_relaxed); }
    void SetTunerActive(bool active) { tunerActive_.store(active, std::memory_order_relaxed); }
    bool TunerProcessingSupported() const { return tunerProcessingSupported_.load(std::memory_order_relaxed); }
    void SetTunerProcessingSupported(bool supported)
    {
        tunerProcessingSupported_.store(supported, std::memory_order_relaxed);
    }
    bool InputHeldUntilMonitorSet() const { return inputHeldUntilMonitorSet_.load(std::memory_order_relaxed); }
    void SetInputHeldUntilMonitorSet(bool held) { inputHeldUntilMonitorSet_.store(held, std::memory_order_relaxed); }
    bool InputHeldUntilUnmute() const { return inputHeldUntilUnmute_.load(std::memory_order_relaxed); }
    void SetInputHeldUntilUnmute(bool held) { inputHeldUntilUnmute_.store(held, std::memory_order_relaxed); }
    bool InputFilterEnabled() const { return inputFilterEnabled_.load(std::memory_order_relaxed); }
    bool InterAppAudioMode() const { return interAppAudioMode_.load(std::memory_order_relaxed); }
    void SetInterAppAudioMode(bool on) { interAppAudioMode_.store(on, std::memory_order_relaxed); }
    int64_t MetronomePosition() const { return metronomePosition_.load(std::memory_order_relaxed); }
    void SetMetronomePosition(int64_t frame) { metronomePosition_.store(frame, std::memory_order_relaxed); }
    bool MetronomeWhenStopped() const { return metronomeWhenStopped_.load(std::memory_order_relaxed); }
    void SetMetronomeWhenStopped(bool on) { metronomeWhenStopped_.store(on, std::memory_order_relaxed); }
    bool MetronomeDuringPreroll() const { return metronomeDuringPreroll_.load(std::memory_order_relaxed); }
    void SetMetronomeDuringPreroll(bool on) { metronomeDuringPreroll_.store(on, std::memory_order_relaxed); }

    // Render thread, chain lock held: runs the rig mono from in to out (in may equal out).
    // The inter-app branch and the studio's armed track render through it; each caller
    // copies to its right channel itself.
    void ProcessRigLocked(const float* in, float* out, int frames) noexcept { ProcessNoLock(in, out, frames); }
    // The bounce thread: the same, waiting for the chain lock first.
    void ProcessRigWaitingForLock(const float* in, float* out, int frames) noexcept
    {
        Vorn::Dorvek::FX::TWMO::Engine::Module::Process(in, out, frames);
    }

private:
    void RenderLocked(float* aux, float* instrument, float* left, float* right, int frames);
    // Who sets a row: the main thread, or the render thread (MIDI), which queues main-thread
    // work instead of calling the host.
    enum class Caller { MainThread, RenderThread };
    // The shared dispatch of both threads: stores the position, then applies it or queues it.
    void SetParameter(const RowHandle& row, float position, Caller caller);
    // Calls what the row stands for with the position; render thread or chain lock held.
    void ApplyRow(const RowHandle& row, float position);
    // Render thread or chain lock held: applies what the main thread queued.
    void DrainPendingChanges();
    void ApplyTiltInSlot(int section, float tilt);
    void ApplyTunerSetting(TunerSetting setting, float value);
    bool MainHoldsChainLock() const { return mainLockDepth_.load(std::memory_order_relaxed) > 0; }
    // The rows of the model the section holds; no model's outside the rig.
    const ModelRows& SectionRows(int section) const;
    const ModelBindings::ModelBinding& BindingForSection(int section) const { return *SectionRows(section).binding; }
    // Where the model is selected, under the chain lock: the section's rows from now on.
    void HoldRowsOf(int section, int model);
    bool TiltSwitchOnInSlot(int section) const;
    void PostSettingToMainThread(int setting, float value);
    // Host calls raised while the main thread holds the chain lock for a preset wait
    // until it is released, so no alert or screen work runs while the render is held up.
    void HostEnforceBypassForCNFX();
    void HostCheckAccelerometerActivation();
    void HoldHostCalls() { ++hostCallsHeld_; }
    void ReleaseHeldHostCalls();

    std::array<Preset, kPresetSlots> presets_;
    Preset currentPreset_;
    sxi::Metronome metronome_;
    // Written on the main thread, read by the render thread when it applies the tempo.
    std::atomic<float> bpm_{120.0f};
    std::unique_ptr<StudioBridge> studio_;
    bool retainSettings_ = true;
    std::atomic<bool> touched_{false};
    std::atomic<bool> tunerMute_{true};
    std::atomic<bool> tunerActive_{false};
    std::atomic<bool> inputHeldUntilMonitorSet_{true};
    std::atomic<bool> inputHeldUntilUnmute_{true};
    std::unique_ptr<Vorn::TWMidiBinding> midiBinding_;
    std::atomic<int64_t> metronomePosition_{0};
    DrumMachineEngine* drumEngine_ = nullptr;
    std::atomic<bool> metronomeWhenStopped_{false};
    std::atomic<bool> metronomeDuringPreroll_{false};
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module inputLevel_;
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module outputLevelLeft_;
    Vorn::Dorvek::FX::TWMO::LevelAdjust::Module outputLevelRight_;
    bool processFilter_ = false;
    std::atomic<bool> inputFilterEnabled_{true};
    std::atomic<bool> interAppAudioMode_{false};
    std::atomic<bool> basicTunerDisabled_{false};
    std::atomic<bool> tunerProcessingSupported_{true};
    bool phoneSized_ = false;
    // On a phone, the fourth stomp slot as the last loaded preset stored it: the phone
    // cannot show it, so it plays empty, and saves write it back unchanged.
    Preset::FxSections unshownFourthStomp_;

    IDspEngineHost* host_ = nullptr;
    std::atomic<const Platform::MainThreadWake*> mainThreadWake_{nullptr};
    std::atomic<sxi::OnePlayer*> outputPlayer_{nullptr};
    std::atomic<sxi::OnePlayer*> inputPlayer_{nullptr};
    // The rows of each section's model, swapped when the model changes; the render thread
    // reads them too.
    std::array<std::atomic<const ModelRows*>, EngineTables::kSectionCount> sectionRows_{};
    std::array<std::array<OneParamsLast, EngineTables::kMaxRows>, ProductCodes::kStompCount> stompLastValues_;
    std::array<std::array<OneParamsLast, EngineTables::kMaxRows>, ProductCodes::kAmpCount> ampLastValues_;
    std::atomic<int> mainLockDepth_{0};

    // What the main thread changed for the render thread: a row of a section, the tempo, or
    // the tilt of a stomp slot. The row's value is its stored position, the tempo's bpm,
    // the tilt's tiltBySection_.
    static constexpr std::size_t kRowKeys = EngineTables::kSectionCount * EngineTables::kMaxRows;
    static constexpr std::size_t kTempoKey = kRowKeys;
    static constexpr std::size_t kTiltKeys = kTempoKey + 1;
    static constexpr std::size_t kTunerKeys = kTiltKeys + EngineTables::kSectionCount;
    static constexpr std::size_t kTunerSettingCount = static_cast<std::size_t>(TunerSetting::Count);
    PendingChanges<kTunerKeys + kTunerSettingCount> pending_;
    std::array<std::atomic<float>, EngineTables::kSectionCount> tiltBySection_{};
    std::array<std::atomic<float>, kTunerSettingCount> tunerSettings_{};
    std::atomic<bool> renderWaitsForChainLock_{false};
    std::atomic<uint64_t> skippedBlocks_{0};
    std::atomic<bool> accelerometerCheckPending_{false};
    IPresetDrumsProvider* presetDrums_ = nullptr;
    int hostCallsHeld_ = 0;
    bool heldEnforceBypassForCNFX_ = false;
    bool heldAccelerometerCheck_ = false;

    // Global-control updates raised by MIDI on the render thread, for the idle tick.
    struct SettingUpdate {
        int setting;
        float value;
    };
    SpscRing<SettingUpdate, 256> settingQueue_;
};
