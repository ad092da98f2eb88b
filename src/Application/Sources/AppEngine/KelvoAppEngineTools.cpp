// Tuners, metronome and tempo.
#include "Application/Sources/AppEngine/KelvoAppEngine.h"

#include "Application/Sources/AppEngine/KelvoAppEngineModels.h"
#include "Application/Sources/Player/gpoInterleaver.h"

#include <cstring>
#include <fstream>
#include <iterator>

using KelvoAppEngineModels::BasicTuner;
using KelvoAppEngineModels::FineTuner;

namespace {
const char* NoteName(int note)
{
    // Guards the table lookup: notes 0 to 11 have names, and anything else, such as -1, gives an
    // empty text.
    return (note >= 0 && note < 12) ? KelvoAppEngine::kNoteNames[static_cast<size_t>(note)] : "";
}
} // namespace

void KelvoAppEngine::setTunerActive(bool active)
{
    dspEngine_->SetTunerActive(active);
    // The two tuner sections are bypassed exactly when the tuner is inactive, hence the negation.
    dspEngine_->Bypass(Vorn::Dorvek::FX::TWMO::Engine::kSectionTuner, !active);
    dspEngine_->Bypass(Vorn::Dorvek::FX::TWMO::Engine::kSectionTunerFine, !active);
}

bool KelvoAppEngine::isTunerActive() const { return dspEngine_->TunerActive(); }

void KelvoAppEngine::setTunerMute(bool mute)
{
    dspEngine_->SetTunerMute(mute);
    // Stored as well as applied, so the choice can be read back from the defaults later.
    defaults().SetBool("tunerMute", mute);
}

bool KelvoAppEngine::isTunerMute() const { return dspEngine_->TunerMute(); }

void KelvoAppEngine::bypassBasicTuner(bool bypass) { dspEngine_->DisableBasicTuner(bypass); }

bool KelvoAppEngine::getTunerNote(std::string& note, float& cents) const
{
    const auto* tuner = BasicTuner(*dspEngine_);
    Vorn::Dorvek::FX::TWMO::Tuner::NoteID id{};
    int octave = 0;
    float c = 0.0f;
    // On false, note and cents are left untouched, so callers must test the result before using
    // them. The detected octave is dropped here; getPitchwiseNote is the one that reports it.
    if (!tuner || !tuner->Detected(id, octave, c))
        return false;
    note = NoteName(id);
    cents = c;
    return true;
}

bool KelvoAppEngine::getPitchwiseNote(std::string& note, int& octave, float& cents) const
{
    const auto* tuner = FineTuner(*dspEngine_);
    Vorn::Dorvek::FX::TWMO::TunerFine::NoteID id{};
    int o = 0;
    float deviation = 0.0f;
    if (!tuner || !tuner->Detected(id, o, deviation))
        return false;
    note = NoteName(id);
    octave = o;
    // The fine tuner's deviation is scaled by 100 to give cents: 0.07 becomes 7. The basic tuner's
    // value in getTunerNote is passed on unscaled.
    cents = deviation * 100.0f;
    return true;
}

std::optional<IKelvoAppEngine::PitchwiseNote> KelvoAppEngine::pitchwiseNote() const
{
    PitchwiseNote found;
    if (!getPitchwiseNote(found.note, found.octave, found.cents))
        return std::nullopt;
    return found;
}

// Each call takes one reading off the queue; an empty queue gives none, so a screen that
// drains it never counts an old reading twice.
std::optional<float> KelvoAppEngine::getPitchwiseCents()
{
    auto* tuner = FineTuner(*dspEngine_);
    Vorn::Dorvek::FX::TWMO::TunerFine::OutputCentsPipe::Data* data = nullptr;
    if (!tuner || !tuner->ReadCents(data))
        return std::nullopt;
    // Returned by value, so the caller keeps no pointer into the tuner's queue.
    return *data;
}

// The window last read stays valid until the next read, so it is kept as the latest.
std::optional<IKelvoAppEngine::PitchwiseWave> KelvoAppEngine::getPitchwiseWave()
{
    // With no new window queued, latestWave_ stays as it was, so a caller may receive the same
    // window twice. Unlike getPitchwiseCents, a result here does not prove that new data arrived.
    if (auto* tuner = FineTuner(*dspEngine_)) {
        Vorn::Dorvek::FX::TWMO::TunerFine::OutputAudioPipe::Data* data = nullptr;
        if (tuner->ReadOsc(data))
            latestWave_ = PitchwiseWave{data->samples, data->count};
    }
    return latestWave_;
}

float KelvoAppEngine::getPitchwiseFreq() const
{
    const auto* tuner = FineTuner(*dspEngine_);
    return tuner ? tuner->GetFreq() : 0.0f;
}

void KelvoAppEngine::setPitchwiseDecimation(float perSecond)
{
    // Goes straight to the model, so with no fine tuner in its section the value is dropped.
    // Temperament, root key and the settings after it go through the engine's SetTunerSetting
    // instead.
    if (auto* tuner = FineTuner(*dspEngine_))
        tuner->DecimationFreq(perSecond);
}

void KelvoAppEngine::setPitchwiseWaveDecimation(float points)
{
    if (auto* tuner = FineTuner(*dspEngine_))
        tuner->OscNumPoints(static_cast<int>(points));
}

void KelvoAppEngine::setPitchwiseOscEnabled(bool enabled)
{
    if (auto* tuner = FineTuner(*dspEngine_))
        tuner->OscEnabled(enabled);
}

void KelvoAppEngine::setPitchwiseTemperament(int temperament)
{
    dspEngine_->SetTunerSetting(DspEngine::TunerSetting::Temperament, static_cast<float>(temperament));
}

void KelvoAppEngine::setPitchwiseRootKey(int key)
{
    dspEngine_->SetTunerSetting(DspEngine::TunerSetting::RootKey, static_cast<float>(key));
}

void KelvoAppEngine::setPitchwiseSensitivity(float sensitivity)
{
    dspEngine_->SetTunerSetting(DspEngine::TunerSetting::Sensitivity, sensitivity);
}

void KelvoAppEngine::setPitchwiseReference(float hz)
{
    dspEngine_->SetTunerSetting(DspEngine::TunerSetting::Reference, hz);
}

void KelvoAppEngine::setPitchwiseTransposition(int semitones)
{
    dspEngine_->SetTunerSetting(DspEngine::TunerSetting::Transposition, static_cast<float>(semitones));
}

// ---------------------------------------------------------------- metronome

void KelvoAppEngine::initMetronome()
{
    // Cleared before the file is opened, so a missing or too short file leaves the metronome with
    // status 0 and no click length.
    metronomeStatus_ = 0;
    clickFrames_ = 0;
    std::ifstream file(services_.files->pathInAppResources(kMetronomeClickFile), std::ios::binary);
    if (!file)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Interleaved signed 16-bit little-endian stereo; L bytes are read as L / 8 frames.
    const int frames = static_cast<int>(bytes.size() / 8);
    if (frames == 0)
        return;
    gpoInterleaver interleaver;
    interleaver.SetBitsPerSample(16);
    interleaver.Allocate(frames, 2);
    interleaver.FillInterleaved(bytes.data(), frames);
    gpoAudioBuffer click;
    // The click buffer needs its storage before Deinterleave writes the separated channels into
    // it.
    click.AllocateAndUse(frames, 2);
    interleaver.Deinterleave(click);
    // The same click is installed for both values of the flag, so the two kinds of beat sound
    // alike.
    dspEngine_->Metronome().SetBeatSamples(false, click);
    dspEngine_->Metronome().SetBeatSamples(true, click);
    // Set last, so a non-zero length means that both clicks have been installed.
    clickFrames_ = static_cast<size_t>(frames);
}

void KelvoAppEngine::setMetronomeActive(int state, bool alsoWhenTransportStopped)
{
    // With the transport stopped, the count starts again from frame 0. While it runs, the position
    // is left alone so that the click does not jump.
    if (multiTrax_->IsTransportStopped())
        resetmAbsoluteFrameCounter();
    dspEngine_->SetMetronomeWhenStopped(alsoWhenTransportStopped);
    // Only state 1 makes the metronome sound; other values switch it off but are still kept in
    // metronomeStatus_.
    dspEngine_->Metronome().SetActive(state == 1);
    metronomeStatus_ = state;
}

void KelvoAppEngine::setMetronomeActiveFromTools(bool on)
{
    metronomeActiveFromTools_ = on;
    setMetronomeActive(on ? 1 : 0, true);
}

void KelvoAppEngine::setMetronomeActiveDuringPreroll()
{
    // Switches the click on without touching metronomeStatus_, which therefore still holds the
    // state last chosen through setMetronomeActive.
    dspEngine_->SetMetronomeDuringPreroll(true);
    dspEngine_->Metronome().SetActive(true);
}

void KelvoAppEngine::refreshTransportPlaybackMode()
{
    dspEngine_->Metronome().SetPlaybackActive(!multiTrax_->IsTransportStopped());
}

void KelvoAppEngine::resetmAbsoluteFrameCounter() { dspEngine_->SetMetronomePosition(0); }

uint64_t KelvoAppEngine::getAbsoluteFrameCounter() const
{
    return static_cast<uint64_t>(dspEngine_->MetronomePosition());
}

// ---------------------------------------------------------------- tempo

void KelvoAppEngine::setBpm(float bpm)
{
    // An unchanged tempo stops here, so no save is scheduled and nobody is notified. This also
    // ends a loop if a listener below answers by setting the same tempo again.
    if (bpm == dspEngine_->Bpm())
        return;
    startDelayedSaveTimer();
    // The engine takes the new tempo before the others are told, so a listener that calls getBpm
    // during its notification already sees the new value.
    dspEngine_->UpdateBpm(bpm);
    if (delegate_)
        delegate_->onAppEngineUpdatedBpm();
    if (drumMachine_)
        drumMachine_->setBpm(bpm);
    if (timelineTempo_)
        timelineTempo_->setBpm(bpm);
}

float KelvoAppEngine::getBpm() const { return dspEngine_->Bpm(); }

void KelvoAppEngine::setTimelineTempoSink(TimelineTempoSink* sink)
{
    // The sink is not owned: pass null before destroying it, or the next setBpm would call a dead
    // object. A new sink is given the current tempo at once, without waiting for a change.
    timelineTempo_ = sink;
    if (timelineTempo_ && dspEngine_)
        timelineTempo_->setBpm(getBpm());
}

// The tools' demo songs reach the multitrack engine here, so its armed track hears them.
void KelvoAppEngine::setDemoPlayerIsPlaying(bool playing)
{
    if (multiTrax_)
        multiTrax_->SetDemoPlayerIsPlaying(playing);
}

void KelvoAppEngine::setMonitorEnabledWhenArmed(bool on)
{
    // Lasts only until applyMonitorArmChanges next runs, for example on a route change, because
    // that derives the same setting from the routes.
    if (multiTrax_)
        multiTrax_->SetMonitorEnabledWhenArmed(on);
}
