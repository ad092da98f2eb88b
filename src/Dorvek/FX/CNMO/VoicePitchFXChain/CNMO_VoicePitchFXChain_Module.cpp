/*
 * Runs a voice through tuning, pitch and formant shifting and up to three back voices, then mixes
 * them to mono or stereo. For each block Render detects the pitch, sets the engines' shifts from
 * it, renders the lead and, with a doubler or choir on, adds the back voices. The chosen
 * combination, mirrored in enabled_, decides which of these steps run. Nothing is processed until
 * both the sample rate and the block size are set; whichever setter comes second completes the
 * set-up. Changing the combination, rate or block size also brings the formant engine's shifts
 * back in line.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

namespace {
constexpr float kEqualPower = 0.70710677f;

// Callers have already ruled out a negative n, which the cast would turn into a huge size. memmove
// allows the buffers to overlap.
void Copy(const float* in, float* out, int n) noexcept
{
    if (in != out)
        std::memmove(out, in, sizeof(float) * static_cast<std::size_t>(n));
}
} // namespace

void Module::Smoother::Design(double fc, double q, double fs) noexcept
{
    // Cookbook low-pass, unity gain at DC.
    const double w = 2.0 * 3.14159265358979323846 * fc / fs;
    const double alpha = std::sin(w) / (2.0 * q), cw = std::cos(w), a0 = 1.0 + alpha;
    b0 = b2 = (1.0 - cw) / 2.0 / a0;
    b1 = (1.0 - cw) / a0;
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
}

void Module::Smoother::Process(float* io, int n) noexcept
{
    for (int k = 0; k < n; ++k) {
        const double x = io[k];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted first, or the newer ones would overwrite them.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        io[k] = static_cast<float>(y);
    }
}

Module::Module()
{
    detector_.SetDownSampling(4);
    detector_.SetMinHertz(kDetectorMinHz);
    detector_.SetMaxHertz(kDetectorMaxHz);
    detector_.SetReferenceA(440.0f);
    detector_.SetRMSThre(0.1f);
    detector_.SetPrdctyThre(0.39f);
}

void Module::Initialize() noexcept
{
    combi_.Clear();
    std::fill(std::begin(enabled_), std::end(enabled_), 0);
    enabled_[kFXNone] = 1;
    doublerShifts_[0] = -12.0f, doublerShifts_[1] = 0.0f, doublerShifts_[2] = 12.0f;
    // Set before the loop, because RecalcGains reads effGain_.
    dryGain_ = effGain_ = kEqualPower;
    for (BackVoice& v : voices_) {
        v = BackVoice{};
        RecalcGains(v);
    }
}

void Module::Deinitialize() noexcept
{
    // Swapping with an empty vector gives the memory back, which clear() would not. With maxBlock_
    // at 0, Render passes the input through and the same block size can be set again.
    for (auto* b : {&aligned_, &lead_, &correction_, &back_[0], &back_[1], &back_[2]})
        std::vector<float>().swap(*b);
    maxBlock_ = 0;
}

void Module::SetMaxBufferSize(int n)
{
    // Setting the same size again neither allocates nor resets anything.
    if (n == maxBlock_ || n <= 0)
        return;
    maxBlock_ = n;
    for (auto* b : {&aligned_, &lead_, &correction_, &back_[0], &back_[1], &back_[2]})
        b->assign(static_cast<std::size_t>(n), 0.0f);
    autoTuner_.SetMaxBufferSize(n);
    detector_.SetMaxBufferSize(n);
    inputDelay_.SetMaxBufferSize(n);
    nonFormant_.SetMaxBufferSize(n);
    formant_.SetMaxBufferSize(n);
    for (auto& d : voiceDelays_)
        d.SetMaxBufferSize(n);
    ConfigureWhenReady();
}

void Module::SetSampleRate(float fs)
{
    // Written as a negation so that NaN is turned away too.
    if (fs == sampleRate_ || !(fs > 0.0f))
        return;
    sampleRate_ = fs;
    autoTuner_.SetSampleRate(fs);
    detector_.SetSampleRate(fs);
    inputDelay_.SetSampleRate(fs);
    nonFormant_.SetSampleRate(fs);
    formant_.SetSampleRate(fs);
    for (auto& d : voiceDelays_)
        d.SetSampleRate(fs);
    // A Q of 0.7071 makes this a Butterworth low-pass, which settles without a resonant peak in
    // its response.
    smoother_.Design(4.0, kEqualPower, fs);
    // Share of a full fade per sample: at 48000 Hz a 10 ms fade would give 1/480.
    fadeStep_ = 1000.0f / (fs * fadeTimeMs_);
    ConfigureWhenReady();
}

void Module::ConfigureWhenReady()
{
    if (sampleRate_ <= 0.0f || maxBlock_ <= 0)
        return;
    inputDelay_.SetMaxDelaySamples(4096);
    for (auto& d : voiceDelays_)
        d.SetMaxDelayTime(50.0f);
    detector_.UseLowLatency(false);
    // The audio is held back by a share of the detector's latency, to bring it closer to the pitch
    // measured from it. The latency is read only after the detector has been configured.
    inputDelay_.SetDelaySamples(static_cast<int>(latencyFactor_ * static_cast<float>(detector_.GetLatencySamples())));
    Reset();
}

void Module::SetDetectorMinHz(float hz)
{
    // A real change resets the whole chain, so an equal value is ignored.
    if (hz == detectorMinHz_)
        return;
    detectorMinHz_ = hz;
    detector_.SetMinHertz(hz);
    ConfigureWhenReady();
}

void Module::Reset() noexcept
{
    autoTuner_.Reset();
    detector_.Reset();
    inputDelay_.Reset();
    nonFormant_.Reset();
    formant_.Reset();
    // The shifts follow the voice: unshifted until it is heard again, as after set-up.
    for (int v = 0; v < formant_.Voices(); ++v)
        formant_.SetPitchShift(v, 0.0f);
    // Must come after the loop above, which also zeroes the doubler's shifts; this puts them back.
    ResetFxForCombination();
    for (auto& d : voiceDelays_)
        d.Reset();
    smoother_.Reset();
    // The buffer is empty until a block size has been set.
    if (!correction_.empty())
        correction_[0] = 0.0f;
    correctionReadout_.store(0.0f, std::memory_order_relaxed);
}

bool Module::SelectEffectInSlot(int slot, FXType type) noexcept
{
    // A refused type leaves the slots and the engines as they were.
    if (!combi_.SetFX_IsCompatibleWithAllowedCombinations(slot, type)) {
        // A log line for the developer; standard output belongs to the program's own output.
        std::fputs("Error: tried to set invalid FX combination.\n", stderr);
        return false;
    }
    combi_.Set(slot, type);
    // Rebuilt from every slot rather than switched singly, so the type that was replaced goes off
    // as well.
    std::fill(std::begin(enabled_), std::end(enabled_), 0);
    for (int s = 0; s < AllowedCombi::kSlots; ++s)
        enabled_[combi_.Get(s)] = 1;
    ResetFxForCombination();
    return true;
}

void Module::ResetFxForCombination() noexcept
{
    if (!On(kFXMorph))
        formant_.SetFormantShift(0.0f);
    // A doubler on its own gets its fixed shifts only here, since Render updates them just when
    // tuning, morphing or a choir is on.
    if (On(kFXDouble))
        for (int i = 0; i < kBackVoices; ++i)
            formant_.SetPitchShift(i, doublerShifts_[i]);
    if (On(kFXMorph) && std::fabs(formantShift_) > 0.01f)
        formant_.SetFormantShift(formantShift_);
}

void Module::SetKey(AutoTunerDefines::Key key) noexcept
{
    autoTuner_.SetKey(key);
    harmonizer_.SetKey(key);
}

void Module::SetScale(AutoTunerDefines::Scale scale) noexcept
{
    autoTuner_.SetScale(scale);
    // The harmonizer knows only modes 0 to 6, so chromatic and off leave it in its last mode.
    if (scale != AutoTunerDefines::kScaleChromatic && scale != AutoTunerDefines::kScaleOff)
        harmonizer_.SetMode(scale);
}

void Module::SetPitchShift(float semitones) noexcept
{
    pitchShift_ = semitones;
    // Shifts of up to a hundredth of a semitone count as none, which lets Render skip the formant
    // engine for the lead.
    pitchShiftActive_ = std::fabs(semitones) > 0.01f;
}

void Module::SetFormantShift(float semitones) noexcept
{
    formantShift_ = semitones;
    formantShiftActive_ = std::fabs(semitones) > 0.01f;
    if (On(kFXMorph) && formantShiftActive_)
        formant_.SetFormantShift(semitones);
}

// Caches the product of level, wet gain and fade, so it must be called after a change to any of
// them or to the pan. The square roots keep the power constant across the pan: at 0.5 both sides
// get 0.707 of mono, at 0 everything goes left.
void Module::RecalcGains(BackVoice& v) noexcept
{
    v.mono = v.level * effGain_ * v.fade;
    v.left = v.mono * std::sqrt(std::max(0.0f, 1.0f - v.pan));
    v.right = v.mono * std::sqrt(std::max(0.0f, v.pan));
}

void Module::SetVoiceLevel(int voice, float level) noexcept
{
    if (voice < 0 || voice >= kBackVoices)
        return;
    voices_[voice].level = level;
    RecalcGains(voices_[voice]);
}

void Module::SetVoicePan(int voice, float pan) noexcept
{
    if (voice < 0 || voice >= kBackVoices)
        return;
    voices_[voice].pan = std::clamp(pan, 0.0f, 1.0f);
    RecalcGains(voices_[voice]);
}

void Module::SetVoiceInterval(int voice, int steps) noexcept
{
    if (voice >= 0 && voice < kBackVoices)
        voices_[voice].interval = steps;
}

void Module::SetVoiceDelay(int voice, float ms) noexcept
{
    // The cap equals the longest delay ConfigureWhenReady sets up.
    if (voice >= 0 && voice < kBackVoices)
        voiceDelays_[voice].SetDelayTime(std::min(ms, 50.0f));
}

void Module::VoiceEnable(int voice, bool on) noexcept
{
    if (voice < 0 || voice >= kBackVoices)
        return;
    // Only the direction changes here; the fade level stays where it is, so a voice switched back
    // halfway turns round without a jump.
    int& state = voices_[voice].fadeState;
    if (on && state != kFadeOn)
        state = kFadeIn;
    else if (!on && state != kFadeOff)
        state = kFadeOut;
}

void Module::SetDryEff(float x) noexcept
{
    x = std::clamp(x, 0.0f, 1.0f);
    // The squares of both gains add up to 1, so the balance moves at equal power; x = 0.5 gives
    // 0.707 for each.
    dryGain_ = std::sqrt(1.0f - x);
    effGain_ = std::sqrt(x);
    for (BackVoice& v : voices_)
        RecalcGains(v);
}

void Module::BackVoicesFadeUpdate(int n) noexcept
{
    // Fades move once per block, so gains are constant within it. With a step of 1/960, a block of
    // 480 samples covers half a fade.
    const float delta = static_cast<float>(n) * fadeStep_;
    for (BackVoice& v : voices_) {
        if (v.fadeState == kFadeOut) {
            v.fade -= delta;
            if (v.fade <= 0.0f)
                v.fade = 0.0f, v.fadeState = kFadeOff;
        } else if (v.fadeState == kFadeIn) {
            v.fade += delta;
            if (v.fade >= 1.0f)
                v.fade = 1.0f, v.fadeState = kFadeOn;
        } else {
            continue;
        }
        RecalcGains(v);
    }
}

float Module::GetCorrectionCents() const noexcept
{
    return std::min(50.0f * correctionReadout_.load(std::memory_order_relaxed), 50.0f);
}

void Module::Process(const float* in, float* out, int n) noexcept { Render(in, out, nullptr, n); }

void Module::Process(const float* in, float** out, int n) noexcept { Render(in, out[0], out[1], n); }

// Common to the mono and stereo calls; right is null for mono. The input may share memory with
// left, as it is read into the detector and the delay before any output is written.
void Module::Render(const float* in, float* left, float* right, int n) noexcept
{
    if (n <= 0)
        return;
    // Passed through without delay. The size check also protects the work buffers, which hold
    // maxBlock_ samples.
    if (combi_.IsEmptyCombination() || n > maxBlock_ || sampleRate_ <= 0.0f) {
        Copy(in, left, n);
        if (right)
            Copy(in, right, n);
        return;
    }
    detector_.Process(in, n);
    inputDelay_.Process(in, aligned_.data(), n);
    const bool stacked = On(kFXDouble) || On(kFXChoir);
    // Morphing with both shifts at rest is treated as off, and the lead then takes the tuner's
    // path or a plain copy.
    const bool morphing = On(kFXMorph) && (formantShiftActive_ || pitchShiftActive_);

    // Stays 0 for an unpitched block, while the engines keep the shifts of the last pitched one.
    float c = 0.0f;
    if (detector_.IsPitched()) {
        const float f0 = detector_.GetPitchHz();
        const float period = sampleRate_ / f0;
        nonFormant_.SetFundLen(period);
        formant_.SetFundLen(period);
        if (On(kFXPitchFix))
            c = autoTuner_.ProcessVoiced(f0, n);
        // Voice 3 of the formant engine is the lead; 0 to 2 are the back voices. It takes tuning
        // and user shift together, so the other engine is not needed.
        if (morphing)
            formant_.SetPitchShift(3, c + pitchShift_);
        else if (On(kFXPitchFix))
            nonFormant_.SetSemitonesShift(c);
        if (On(kFXChoir) || On(kFXDouble)) {
            for (int i = 0; i < kBackVoices; ++i) {
                float s = On(kFXChoir) ? harmonizer_.GetSemitoneShift(f0, voices_[i].interval) : doublerShifts_[i];
                if (On(kFXPitchFix))
                    s += c;
                if (On(kFXMorph))
                    s += pitchShift_;
                if (On(kFXPitchFix) || On(kFXMorph) || On(kFXChoir))
                    formant_.SetPitchShift(i, s);
            }
        }
        lastPitchHz_.store(f0, std::memory_order_relaxed);
    } else {
        if (On(kFXPitchFix))
            autoTuner_.ProcessUnvoiced();
        lastPitchHz_.store(0.0f, std::memory_order_relaxed);
    }
    lastCorrection_.store(c, std::memory_order_relaxed);

    float* correction = correction_.data();
    // The smoothed curve feeds only the readout; the engines have already received c itself.
    std::fill(correction, correction + n, c);
    if (On(kFXPitchFix))
        smoother_.Process(correction, n);
    correctionReadout_.store(correction[0], std::memory_order_relaxed);

    // Without back voices the lead goes straight to the output; otherwise it waits in its own
    // buffer for the mix.
    float* leadOut = stacked ? lead_.data() : left;
    // One input feeds all the formant engine's voices, so it goes in once, before any of them is
    // read.
    if (On(kFXChoir) || morphing || On(kFXDouble))
        formant_.PutInput(aligned_.data(), n);
    if (morphing)
        formant_.GetOutput(3, leadOut, n);
    else if (On(kFXPitchFix))
        nonFormant_.Process(aligned_.data(), leadOut, n);
    else
        Copy(in, leadOut, n);

    // Runs before the early return, so fades also progress while no doubler or choir is on.
    BackVoicesFadeUpdate(n);
    if (!stacked) {
        if (right)
            Copy(left, right, n);
        return;
    }
    for (int i = 0; i < kBackVoices; ++i) {
        // Faded-out voices are rendered as well, so a doubler's delay line already holds current
        // sound when its voice fades in.
        formant_.GetOutput(i, back_[i].data(), n);
        if (On(kFXDouble))
            voiceDelays_[i].Process(back_[i].data(), n);
    }
    const float* lead = lead_.data();
    const float* b0 = back_[0].data();
    const float* b1 = back_[1].data();
    const float* b2 = back_[2].data();
    if (!right) {
        for (int k = 0; k < n; ++k)
            left[k] = lead[k] * dryGain_ + b0[k] * voices_[0].mono + b1[k] * voices_[1].mono + b2[k] * voices_[2].mono;
        return;
    }
    for (int k = 0; k < n; ++k) {
        // The lead goes equally to both sides; only the back voices are panned.
        const float dry = lead[k] * dryGain_;
        left[k] = dry + b0[k] * voices_[0].left + b1[k] * voices_[1].left + b2[k] * voices_[2].left;
        right[k] = dry + b0[k] * voices_[0].right + b1[k] * voices_[1].right + b2[k] * voices_[2].right;
    }
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
