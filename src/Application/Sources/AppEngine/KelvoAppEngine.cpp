/*
 * Builds the audio program in a fixed order, connects its parts and takes them down again. The DSP
 * engine comes first and owns the multitrack studio; the audio device, players, drum machine and
 * routing objects are then attached to it, mostly through plain pointers, which is why the
 * destructor detaches before it frees. Settings are read into members and pushed to the DSP
 * engine, while tempo and levels are written back by a delayed save. A timer and a wake object
 * both lead to idleTick for main-thread work, and MIDI results are passed on to the screens'
 * delegate.
 */
#include "Application/Sources/AppEngine/KelvoAppEngine.h"

#include "Application/Sources/AppEngine/EditionRegistration.h"
#include "Application/Sources/AppEngine/KelvoAppEngineModels.h"
#include "Application/Sources/Editions/DeviceProbes.h"
#include "Application/Sources/Sharing/SharingServices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Given to both the DSP engine and the audio device in initEngine, so the two start at the same
// rate.
constexpr float kEngineSampleRate = 44100.0f;
constexpr double kIdleTickSeconds = 0.1;
constexpr int kStudioTracks = 8;

// A function-local static is created on first use, so the slot exists however early another file's
// start-up code asks for it.
std::unique_ptr<KelvoAppEngine>& SharedSlot()
{
    static std::unique_ptr<KelvoAppEngine> instance;
    return instance;
}

// Start-up amp of the edition's family; the main screen's section defaults come after.
int StartAmpForEdition(std::string_view edition)
{
    // Stays in force for every edition not matched below. The phone and pad builds of a family
    // share one amp: "tonewellbrekkafull" and "tonewellbrekkapadfull" both start with
    // "brekkamh200".
    std::string_view code = "65morvalerev";
    if (edition == "tonewellcorvanefull" || edition == "tonewellcorvanepadfull")
        code = "corvanemarshallafd";
    else if (edition == "tonewellveshuvaskeldfull" || edition == "tonewellveshuvaskeldpadfull")
        code = "tmdual";
    else if (edition == "tonewellbrekkafull" || edition == "tonewellbrekkapadfull")
        code = "brekkamh200";
    return ProductCodes::IndexForAmpProductCode(code);
}

} // namespace

// ---------------------------------------------------------------- shared instance

void KelvoAppEngine::installShared(std::unique_ptr<KelvoAppEngine> engine)
{
    // The slot takes ownership before the contracts get the plain pointer. Passing null empties
    // the slot and uninstalls every contract.
    SharedSlot() = std::move(engine);
    IKelvoAppEngine::setShared(SharedSlot().get());
}

KelvoAppEngine& KelvoAppEngine::shared()
{
    if (!SharedSlot())
        throw std::logic_error("KelvoAppEngine::shared before the program installed its engine");
    return *SharedSlot();
}

std::unique_ptr<KelvoAppEngine> KelvoAppEngine::releaseShared()
{
    // The contracts are cleared before ownership leaves the slot, so no screen can reach the
    // engine through them while the caller destroys it.
    IKelvoAppEngine::setShared(nullptr);
    return std::move(SharedSlot());
}

// ---------------------------------------------------------------- construction

KelvoAppEngine::KelvoAppEngine(KelvoAppServices services)
    : services_(std::move(services)), probes_(services_.device, services_.edition)
{
    // Later code uses these four without a check. Throwing here ends construction, so the
    // destructor body does not run for a half-built engine.
    if (!services_.defaults || !services_.files || !services_.alerts || !services_.notifications)
        throw std::invalid_argument("KelvoAppEngine needs settings, folders, alerts and notifications");
    // An empty factory gets the platform default, so initEngine can call it unconditionally.
    if (!services_.createAudioIO)
        services_.createAudioIO = [](int inputs, int outputs, const AudioIOConfig& config) {
            return AudioIOBase::Create(inputs, outputs, config);
        };
    // The product-code tables are the engine bridge's constant arrays.
    setupStompdeck();
}

KelvoAppEngine::~KelvoAppEngine()
{
    // These callbacks are removed before the board and the rest of the engine are taken apart.
    for (auto& observer : stompdeckObservers_)
        observer.Remove();
    // The board sends nothing more once the engine bridge goes.
    stompdeck_.reset();
    routingObserver_.Remove();
    idleTimer_.reset();
    timedSaveChanges_.reset();
    // The device is stopped first, then loses its pointers to the DSP engine and the routing
    // object. Both are freed further down, so neither pointer may remain.
    if (dspAudioHardware_) {
        dspAudioHardware_->Stop();
        dspAudioHardware_->setDelegate(nullptr);
        dspAudioHardware_->SetAudiobusIO(nullptr);
    }
    // The DSP engine is missing if initEngine never ran. The studio's sources are the two drum
    // bridges and its drums delegate is the DSP engine; they are unhooked while all of them still
    // exist.
    if (dspEngine_) {
        if (multiTrax_) {
            multiTrax_->SetDrumsSource(nullptr);
            multiTrax_->SetPostMixerSource(nullptr);
            multiTrax_->SetDrumsDelegate(nullptr);
        }
        dspEngine_->SetPresetDrums(nullptr);
        dspEngine_->SetHost(nullptr);
        dspEngine_->SetMainThreadWake(nullptr);
    }
    interAppEngine_.reset();
    dspAudioHardware_.reset();
    // The bridges hold a plain pointer to the drum machine's engine, so they go while the drum
    // machine is still alive.
    drumsEngineBridge_.reset();
    drumsEnginePreviewBridge_.reset();
    if (drumMachine_)
        drumMachine_->engineDelegate = nullptr;
    // The players hand their chains back to the engine, so they go before it.
    filePlayer_.reset();
    demoPlayer_.reset();
    // Built on the studio, which is destroyed together with the DSP engine, so it has to go first.
    recorderMultiTrax_.reset();
    multiTrax_ = nullptr; // owned by the DSP engine
    dspEngine_.reset();
    audiobus_.reset();
}

void KelvoAppEngine::trace(std::string_view step) const
{
    if (services_.traceStep)
        services_.traceStep(step);
}

// Reading can also write: a missing number is stored as the fallback and returned as it is,
// without the corrections below.
float KelvoAppEngine::getFloatFromUserSetting(Platform::UserDefaults& defaults, std::string_view key, float fallback)
{
    if (!defaults.HoldsNumber(key)) {
        defaults.SetFloat(key, fallback);
        return fallback;
    }
    float v = defaults.FloatForKey(key);
    // The negated test also catches NaN, which fails every comparison. Zero, negative and NaN
    // values all become 1.
    if (!(v > 0.0f))
        v = 1.0f;
    // Doubling brings a slow tempo to at least 55: a stored 13 goes 26, 52, 104. The loop ends
    // only because the value is positive by now; a stored 0 became 1 above and ends at 64.
    if (key == "bpm")
        while (v < 55.0f)
            v *= 2.0f;
    return v;
}

float KelvoAppEngine::getLevelFromUserSetting(Platform::UserDefaults& defaults, std::string_view key)
{
    constexpr float kDefaultLevel = 0.5f;
    if (!defaults.HoldsNumber(key)) {
        defaults.SetFloat(key, kDefaultLevel);
        return kDefaultLevel;
    }
    // A level turned all the way down is stored as 0 and must come back as 0 (-20 dB),
    // not as the 1.0 (+20 dB) the general float reader would make of it.
    const float v = defaults.FloatForKey(key);
    // NaN would pass through the clamp unchanged, so it is caught first. The default is returned
    // but not stored. Other values are limited, so 1.7 comes back as 1.
    if (std::isnan(v))
        return kDefaultLevel;
    return std::clamp(v, 0.0f, 1.0f);
}

AudioComponentDescription KelvoAppEngine::interAppAudioDescription() const
{
    return EditionRegistration::InterAppAudioDescription(services_.edition);
}

std::string KelvoAppEngine::audiobusApiKey() const
{
    return EditionRegistration::AudiobusApiKey(services_.edition, defaults());
}

// ---------------------------------------------------------------- initEngine

void KelvoAppEngine::initEngine()
{
    // The steps below depend on their order, since most of them use this object or something
    // attached to it.
    trace("create engine bridge");
    dspEngine_ = std::make_unique<DspEngine>(this);
    dspEngine_->SetPhoneSized(services_.device.Idiom() == Platform::DeviceIdiom::Phone);

    trace("studio bridge");
    auto studio = std::make_unique<DawMultiTrax>(services_.device.Idiom() == Platform::DeviceIdiom::Pad, defaults());
    studio->SetTracksCount(kStudioTracks);
    studio->SetWantsDrumsChannel(DeviceProbes(services_.device, services_.edition).applicationSupportsCadencer());
    studio->SetDspEngine(dspEngine_.get());
    // The plain pointer is kept before ownership moves to the DSP engine a few lines down; it is
    // valid only as long as that engine lives.
    multiTrax_ = studio.get();
    recorderMultiTrax_ = std::make_unique<RecorderMultiTrax>(*studio);
    dspEngine_->SetStudio(std::move(studio));
    if (services_.files != nullptr)
        DawMultiTrax::MoveProjectsFromOldLocation(
            juce::File(services_.files->appPrivatePath()).getChildFile("recorder"),
            juce::File(services_.files->appDocumentsPath()));

    trace("sample rate");
    dspEngine_->SetSampleRate(kEngineSampleRate);

    trace("detect device");
    dspEngine_->DectectDevice();

    trace("create audio device");
    // One input and two outputs. The device must exist before the inter-app, routing and buffer
    // steps, which all work on it.
    dspAudioHardware_ = services_.createAudioIO(1, 2, services_.audioConfig);
    dspAudioHardware_->setDelegate(dspEngine_.get());
    // An offline render must never drop a block while the main thread holds the chain.
    dspEngine_->SetRenderWaitsForChainLock(services_.audioConfig.kind == AudioIOConfig::Kind::Offline);

    trace("background audio");
    dspAudioHardware_->SetAudioActiveInBackground(backgroundAudio());

    trace("device sample rate");
    dspAudioHardware_->SetSampleRate(kEngineSampleRate);

    trace("inter-app audio");
    setupInterAppAudio();

    trace("routing host");
    setupAudiobus();

    trace("buffer size");
    // Read straight into the member, because the setter would also write the value back to the
    // settings.
    ultraLowBufferSize_ = defaults().BoolForKey("ultraLowBufferSize");
    applyUltraLowBufferSize();

    trace("bypass tuners");
    namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
    dspEngine_->Bypass(Chain::kSectionTuner, true);
    dspEngine_->Bypass(Chain::kSectionTunerFine, true);

    trace("empty stomps");
    // All four stomp slots start with the empty product, and are bypassed once the amp is chosen.
    for (int section = Chain::kSectionStomp1; section <= Chain::kSectionStomp4; ++section)
        dspEngine_->DspSelectStompOrAmp(section, ProductCodes::kEmptyStompIndex, true);

    trace("start amp");
    dspEngine_->DspSelectStompOrAmp(Chain::kSectionAmp, StartAmpForEdition(services_.edition), true);

    trace("bypass stomps");
    for (int section = Chain::kSectionStomp1; section <= Chain::kSectionStomp4; ++section)
        dspEngine_->Bypass(section, true);

    trace("tuner refresh rate");
    // The lookup can give null, in which case the rate is left alone.
    if (auto* tuner = KelvoAppEngineModels::BasicTuner(*dspEngine_))
        tuner->RefreshRate(10.0f);

    trace("settings");
    // The setters called in there push values to the DSP engine, and some skip it silently when it
    // is missing, so this step follows its creation.
    setupSettingsParameters();

    trace("players");
    filePlayer_ = std::make_unique<KelvoAppPlayer>(dspEngine_.get());
    demoPlayer_ = std::make_unique<KelvoAppDemoPlayer>(dspEngine_.get());

    trace("metronome");
    initMetronome();

    trace("tempo");
    // A first start stores and uses 120. A stored tempo under 55 is doubled before the engine sees
    // it.
    const float bpm = getFloatFromUserSetting("bpm", 120.0f);
    dspEngine_->UpdateBpm(bpm);
    if (timelineTempo_)
        timelineTempo_->setBpm(bpm);

    trace("idle timer");
    // The timer gives a regular tick, ten a second, while the wake object lets the DSP engine ask
    // for one. Both run the same function.
    idleTimer_ = NXTimer::createOnTarget([this] { idleTick(); }, kIdleTickSeconds);
    mainThreadTasksWake_ = std::make_unique<Platform::MainThreadWake>([this] { idleTick(); });
    dspEngine_->SetMainThreadWake(mainThreadTasksWake_.get());
    // A need may have been recorded before the timer existed; this starts it for those.
    if (idleTickNeeds_ != 0)
        idleTimer_->run();

    trace("drum machine");
    drumMachine_ = std::make_unique<DrumMachine>(DrumMachine::Places{services_.files->appCachesPath(),
                                                                     services_.files->appDocumentsPath(),
                                                                     services_.files->appResourcesPath()},
                                                 defaults());
    // A tempo that comes from the drum side goes through setBpm here.
    drumEngineDelegate_ =
        std::make_unique<StudioDrumEngineDelegate>(*multiTrax_, [this](float tempo) { setBpm(tempo); });
    drumMachine_->engineDelegate = drumEngineDelegate_.get();
    drumMachine_->setBpm(dspEngine_->Bpm()); // the drums play at the tempo the settings gave

    trace("drums bridge");
    drumsEngineBridge_ = std::make_unique<DrumsEngineBridge>(drumMachine_->drumMachineEngine());
    multiTrax_->SetDrumsSource(drumsEngineBridge_.get());

    trace("drums preview bridge");
    drumsEnginePreviewBridge_ = std::make_unique<DrumsEnginePreviewBridge>(drumMachine_->drumMachineEngine());
    multiTrax_->SetPostMixerSource(drumsEnginePreviewBridge_.get());

    trace("drums delegate");
    multiTrax_->SetDrumsDelegate(dspEngine_.get());
    dspEngine_->SetDrumEngine(drumMachine_->drumMachineEngine());
    // The engine hands out its own address, which the destructor takes back with a null.
    dspEngine_->SetPresetDrums(this);
}

void KelvoAppEngine::setBoolAndSynchronizeWhenAbsent(std::string_view key, bool fallback)
{
    // Only an absent number is filled in, so a choice the user has stored is kept.
    if (defaults().HoldsNumber(key))
        return;
    defaults().SetBool(key, fallback);
    defaults().Synchronize();
}

// Most values go through the public setters, which also store them, so reading a default leaves it
// in the settings. Both levels are the exception: their setters start the delayed save instead.
void KelvoAppEngine::setupSettingsParameters()
{
    auto& d = defaults();
    setAutoSleep(d.BoolForKey("autoSleep"));
    applyAutoSleep();

    // Mode 2 is the default. The stored number is otherwise passed on unchanged.
    setNoFeedbackMode(d.HoldsNumber("noFeedbackMode") ? d.IntegerForKey("noFeedbackMode") : 2);
    noFeedbackForcedOn_ = noFeedbackForcedOff_ = false;

    dspEngine_->SetTunerMute(d.BoolForKey("tunerMute"));

    setRetainSettings(d.HoldsNumber("retainSettings") ? d.BoolForKey("retainSettings") : true);

    // The default is stored first, so the plain read that follows finds a value.
    setBoolAndSynchronizeWhenAbsent("inputMonitorMode", false);
    setInputMonitorMode(d.BoolForKey("inputMonitorMode"));
    applyMonitorArmChanges();

    setBoolAndSynchronizeWhenAbsent("playbackMonitorMode", true);
    setPlaybackMonitorMode(d.BoolForKey("playbackMonitorMode"));
    applyPlaybackMonitorChanges();

    setLevelIn(getLevelFromUserSetting(d, "levelIn"));
    setLevelOut(getLevelFromUserSetting(d, "levelOut"));
    dspApplyLevelInAndOut();

    setBoolAndSynchronizeWhenAbsent("recorderPreRoll", false);
    setRecordPreRollEnabled(d.BoolForKey("recorderPreRoll"));

    auto& binding = dspEngine_->MidiBinding();
    binding.SetSettingChannel(d.HoldsNumber("settingMidiChannel") ? d.IntegerForKey("settingMidiChannel") : 16);

    // Each entry pairs an association's number with the start of its settings keys. Entry 2 reads
    // "tunerLearnMessage", "tunerLearnChannel" and "tunerLearnCC".
    static constexpr std::pair<int, const char*> kLearnKeys[] = {
        {2, "tunerLearn"},  {0, "presetUpLearn"}, {1, "presetDownLearn"}, {3, "playbackLearn"},
        {4, "recordLearn"}, {5, "rewindLearn"},   {6, "bankUpLearn"},     {7, "bankDownLearn"},
    };
    for (const auto& [id, key] : kLearnKeys) {
        const std::string base(key);
        // The message key alone decides whether an association was stored; without it the entry is
        // left as it is.
        if (!d.KeyExists(base + "Message"))
            continue;
        binding.SettingAssociationSetEntry(
            id, {d.IntegerForKey(base + "Message"), d.IntegerForKey(base + "Channel"), d.IntegerForKey(base + "CC")},
            false);
    }
    if (stompdeckWasEverConnected())
        loadStompdeckGlobalControls();
}

// ---------------------------------------------------------------- device

void KelvoAppEngine::play()
{
    // Does nothing while the app holds the engine muted, so a play request during that time is
    // dropped, not remembered.
    if (engineMutedByApp_ || playing_ || !dspAudioHardware_)
        return;
    // A device that could not open or start leaves the engine stopped, so a later
    // play (coming back to the foreground) tries again.
    playing_ = dspAudioHardware_->Play();
}

void KelvoAppEngine::stop()
{
    if (engineMutedByApp_ || !playing_)
        return;
    dspAudioHardware_->Stop();
    playing_ = false;
}

void KelvoAppEngine::setEngineMutedByApp(bool muted)
{
    // The order matters in both branches, because stop and play return at once while the flag is
    // set. Muting therefore stops before setting it, and unmuting clears it before playing.
    // Unmuting starts the device even if it was already stopped before the mute.
    if (muted) {
        stop();
        engineMutedByApp_ = true;
    } else {
        engineMutedByApp_ = false;
        play();
    }
}

void KelvoAppEngine::safeUnmute()
{
    if (dspAudioHardware_)
        dspAudioHardware_->Unmute();
    if (dspEngine_)
        dspEngine_->SetInputHeldUntilUnmute(false);
    updateEnableInputFilter();
}

void KelvoAppEngine::resetDspEngine()
{
    if (dspEngine_)
        dspEngine_->Reset();
}

void KelvoAppEngine::idleTick()
{
    if (!dspEngine_)
        return;
    dspEngine_->MidiBinding().GuiThreadProcess();
    dspEngine_->RunMainThreadTasks();
}

void KelvoAppEngine::setIdleTickNeeded(IdleTickNeed need, bool needed)
{
    // Each need must be a bit of its own. With bits 1 and 2 set the mask is 3; dropping bit 1
    // leaves 2, so the timer runs on until the last need is gone.
    const auto bit = static_cast<unsigned>(need);
    idleTickNeeds_ = needed ? idleTickNeeds_ | bit : idleTickNeeds_ & ~bit;
    if (!idleTimer_)
        return; // initEngine starts it if it is needed by then
    if (idleTickNeeds_ == 0)
        idleTimer_->stop();
    else
        idleTimer_->run();
}

// ---------------------------------------------------------------- settings

void KelvoAppEngine::setAutoSleep(bool on)
{
    autoSleep_ = on;
    defaults().SetBool("autoSleep", on);
}

// The two flags are opposites: allowing sleep means the idle timer is not disabled.
void KelvoAppEngine::applyAutoSleep() { idleTimerDisabled_ = !autoSleep_; }

void KelvoAppEngine::setRetainSettings(bool on)
{
    retainSettings_ = on;
    defaults().SetBool("retainSettings", on);
    if (dspEngine_)
        dspEngine_->SetRetainSettings(on);
}

void KelvoAppEngine::setRecordPreRollEnabled(bool on)
{
    recordPreRollEnabled_ = on;
    defaults().SetBool("recorderPreRoll", on);
}

void KelvoAppEngine::setBackgroundAudio(bool on)
{
    // Stored even when there is no device yet; initEngine reads it back and applies it.
    defaults().SetBool("backgroundAudio", on);
    if (dspAudioHardware_)
        dspAudioHardware_->SetAudioActiveInBackground(on);
}

bool KelvoAppEngine::backgroundAudio() const { return defaults().BoolForKey("backgroundAudio"); }

void KelvoAppEngine::setPreferredInputChannel(int channel)
{
    defaultInputChannel_ = channel;
    if (dspAudioHardware_)
        dspAudioHardware_->SetPreferredInputChannel(channel);
}

// Applied at once but stored later, so dragging a control does not write the settings at every
// step.
void KelvoAppEngine::setLevelIn(float level)
{
    levelIn_ = level;
    startDelayedSaveTimer();
    dspApplyLevelInAndOut();
}

void KelvoAppEngine::setLevelOut(float level)
{
    levelOut_ = level;
    startDelayedSaveTimer();
    dspApplyLevelInAndOut();
}

void KelvoAppEngine::setUltraLowBufferSize(bool on)
{
    ultraLowBufferSize_ = on;
    defaults().SetBool("ultraLowBufferSize", on);
    applyUltraLowBufferSize();
}

void KelvoAppEngine::setInputMonitorMode(bool on)
{
    inputMonitorMode_ = on;
    defaults().SetBool("inputMonitorMode", on);
    applyMonitorArmChanges();
}

void KelvoAppEngine::setPlaybackMonitorMode(bool on)
{
    playbackMonitorMode_ = on;
    defaults().SetBool("playbackMonitorMode", on);
    applyPlaybackMonitorChanges();
}

// Steps through the modes 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0.
void KelvoAppEngine::toggleNoFeedback() { setNoFeedbackMode((noFeedbackMode_ + 1) % 3); }

// ---------------------------------------------------------------- delayed save

void KelvoAppEngine::startDelayedSaveTimer()
{
    // Each call restarts the wait, so a run of quick changes ends in one save, counted from the
    // last change.
    if (timedSaveChanges_)
        timedSaveChanges_->stop();
    timedSaveChanges_ = NXTimer::runOnceOnTarget([this] { saveChanges(); }, services_.delayedSaveSeconds);
}

void KelvoAppEngine::saveChanges()
{
    // All three values are written whichever one changed.
    defaults().SetFloat("bpm", getBpm());
    defaults().SetFloat("levelIn", levelIn_);
    defaults().SetFloat("levelOut", levelOut_);
}

bool KelvoAppEngine::flushPendingSave()
{
    // True means that a waiting save was written now. The timer is stopped first so that the same
    // save does not run twice.
    if (!isSavePending())
        return false;
    timedSaveChanges_->stop();
    saveChanges();
    return true;
}

// ---------------------------------------------------------------- inter-app audio and routing host

void KelvoAppEngine::setupInterAppAudio()
{
    // The node is offered twice with the same subtype and maker: as an effect ("aurx") and, after
    // the next line, as a generator ("aurg").
    AudioComponentDescription descriptions[2] = {interAppAudioDescription(), interAppAudioDescription()};
    descriptions[1].componentType = EditionRegistration::kTypeRemoteGenerator;
    dspAudioHardware_->SetInterAppAudioDescriptions(descriptions, 2);
    interAppEngine_ = std::make_unique<InterAppAudioEngine>(dspAudioHardware_.get());
}

void KelvoAppEngine::setupAudiobus()
{
    audiobus_ = std::make_unique<AudiobusIO>(audiobusApiKey());
    // The routing object and the device point at each other, so the device's side is cleared at
    // shutdown before either is freed.
    audiobus_->setAudioIO(dspAudioHardware_.get());
    dspAudioHardware_->SetAudiobusIO(audiobus_.get());
    // The sender port uses the generator form, while the filter port keeps the effect form.
    AudioComponentDescription sender = interAppAudioDescription();
    sender.componentType = EditionRegistration::kTypeRemoteGenerator;
    audiobus_->addSenderPort(sender, true);
    audiobus_->addFilterPort(interAppAudioDescription());
    audiobus_->addReceiverPort();
    // The callback captures this object, so the observer is removed in the destructor.
    routingObserver_ =
        services_.notifications->AddObserver(kRoutingConnectionsChangedNotification,
                                             [this](const Platform::Notification&) { audiobusConnectionsChanged(); });
}

// Type 0 is playback and 1 is record; any other number counts as rewind, here and in the getter.
void KelvoAppEngine::addAudiobusTrigger(void* trigger, int type)
{
    if (!audiobus_)
        return;
    if (type == 0)
        audiobus_->addPlaybackTrigger(trigger);
    else if (type == 1)
        audiobus_->addRecordTrigger(trigger);
    else
        audiobus_->addRewindTrigger(trigger);
}

void* KelvoAppEngine::getAudiobusTriggerForType(int type) const
{
    if (!audiobus_)
        return nullptr;
    if (type == 0)
        return audiobus_->getPlaybackTrigger();
    if (type == 1)
        return audiobus_->getRecordTrigger();
    return audiobus_->getRewindTrigger();
}

void KelvoAppEngine::audiobusConnectionsChanged()
{
    if (dspEngine_ && dspAudioHardware_)
        dspEngine_->OnAudioRouteChanged(dspAudioHardware_.get());
}

void KelvoAppEngine::onInterAppAudioConnectionChanged()
{
    if (delegate_)
        delegate_->onInterAppAudioConnectionChanged();
}

void KelvoAppEngine::updateTempoToHost()
{
    if (!isInterAppAudioConnected() || !interAppEngine_)
        return;
    // The tempo is taken from the host, not sent to it. A negative answer leaves the current tempo
    // alone.
    const float tempo = interAppEngine_->getHostTempo();
    if (tempo >= 0.0f)
        setBpm(tempo);
}

// ---------------------------------------------------------------- MIDI results for the screens

void KelvoAppEngine::onMidiGuiLearnSuccess()
{
    if (delegate_)
        delegate_->onMidiGuiLearnSuccess();
}

void KelvoAppEngine::onMidiGuiSectionParameterChanged(int section, int parameter)
{
    // A controller moved a control: the board's LEDs follow it as they follow the screens.
    if (stompdeckWasEverConnected())
        updateStompdeckLedFromParameter(parameter, section);
    if (delegate_)
        delegate_->onMidiGuiSectionParameterChanged(section, parameter);
}

void KelvoAppEngine::onMidiProgramChange(int program)
{
    if (delegate_)
        delegate_->onMidiProgramChange(program);
}

void KelvoAppEngine::onMidiGuiSectionParameterAutomated(int section, int parameter)
{
    if (delegate_)
        delegate_->onMidiGuiSectionParameterAutomated(section, parameter);
}

void KelvoAppEngine::onMidiGuiSettingParameter(int setting, float value)
{
    if (delegate_)
        delegate_->onMidiGuiSettingParameter(setting, value);
}

// The answer comes from the settings, so it concerns any earlier run and not whether a board is
// connected now.
bool KelvoAppEngine::stompdeckWasEverConnected() const { return defaults().BoolForKey("StompdeckHasBeenConnected"); }
