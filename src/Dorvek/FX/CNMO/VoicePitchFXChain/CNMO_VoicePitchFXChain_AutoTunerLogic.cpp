/*
 * Turns a sung frequency into a correction in semitones. Key and scale are expanded into a mask
 * over the 128 MIDI notes, FindNoteToSnapTo picks a note from that mask, and ProcessVoiced fades
 * the correction in. The last note, its midpoint and the glide persist between blocks, so blocks
 * must arrive in order and unvoiced ones must be reported too.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_AutoTunerLogic.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

namespace AutoTunerDefines {
// Rows follow the Scale numbers; columns are semitones above the key.
const unsigned char gcScales[8][12] = {
    {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1}, // major
    {1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0}, // Dorian
    {1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0}, // Phrygian
    {1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1}, // Lydian
    {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0}, // Mixolydian
    {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0}, // natural minor
    {1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0}, // Locrian
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // chromatic
};
} // namespace AutoTunerDefines

AutoTunerLogic::AutoTunerLogic() { RebuildMask(); }

void AutoTunerLogic::SetSampleRate(float fs) noexcept
{
    sampleRate_ = fs;
    RecomputeTracking();
}

void AutoTunerLogic::SetTracking(float ms) noexcept
{
    trackingMs_ = ms;
    RecomputeTracking();
}

void AutoTunerLogic::RecomputeTracking() noexcept
{
    // At least one sample, because the glide divides by this count. 20 ms at 44100 Hz gives 882.
    if (sampleRate_ > 0.0f)
        trackingSamples_ = std::max(1, static_cast<int>(trackingMs_ * sampleRate_ / 1000.0f));
}

void AutoTunerLogic::Reset() noexcept
{
    // -1 means no midpoint yet; real ones lie between 0 and 127.
    lastMidpoint_ = -1.0f;
    lastNote_ = 0.0f;
    target_ = 100.0f;
    glideProgress_ = 0.0f;
    gliding_ = false;
    voicedBefore_ = false;
}

void AutoTunerLogic::SetKey(AutoTunerDefines::Key key) noexcept
{
    key_ = key;
    RebuildMask();
}

void AutoTunerLogic::SetScale(AutoTunerDefines::Scale scale) noexcept
{
    scale_ = scale;
    RebuildMask();
}

void AutoTunerLogic::RebuildMask() noexcept
{
    // A scale outside the table clears the whole mask, so no note is found and the correction is
    // 0.
    const bool off = scale_ < 0 || scale_ > AutoTunerDefines::kScaleChromatic;
    // The second modulo keeps the column positive: note 0 in key 2 gives -2, then 10.
    for (int k = 0; k < 128; ++k)
        mask_[k] = off ? 0 : AutoTunerDefines::gcScales[scale_][(((k - key_) % 12) + 12) % 12];
}

float AutoTunerLogic::FindNoteToSnapTo(float x) noexcept
{
    x = std::clamp(x, -1.0f, 128.0f); // beyond the MIDI range the outermost notes are nearest
    int a = -1, b = -1;
    // a becomes the nearest allowed note at or above x, b the nearest at or below. In major with
    // key 0, 61.3 lies between 62 and 60.
    for (int k = std::max(0, static_cast<int>(std::ceil(x))); k < 128 && a < 0; ++k)
        if (mask_[k])
            a = k;
    for (int k = std::min(127, static_cast<int>(std::floor(x))); k >= 0 && b < 0; --k)
        if (mask_[k])
            b = k;
    if (a < 0 && b < 0)
        return -1.0f;
    // Past the outermost allowed note only one neighbour exists, and it serves as both.
    if (a < 0)
        a = b;
    if (b < 0)
        b = a;
    const float m = 0.5f * static_cast<float>(a + b);
    if (lastMidpoint_ == -1.0f) {
        lastNote_ = static_cast<float>(x >= m ? a : b);
        lastMidpoint_ = m;
    }
    const float candidate = static_cast<float>(float(a) - x < x - float(b) ? a : b);
    float result = candidate;
    if (m == lastMidpoint_) {
        // Hysteresis: between the same two notes, change only well past the middle.
        result = lastNote_;
        // Between 60 and 62, a held 60 gives way at about 61.4 and a held 62 at about 60.6. Any
        // other pair takes its nearer note at once.
        if (candidate != lastNote_ && std::fabs(x - lastNote_) >= 0.7f * std::fabs(candidate - lastNote_))
            result = candidate;
    } else {
        lastMidpoint_ = m;
    }
    lastNote_ = result;
    return result;
}

float AutoTunerLogic::ProcessVoiced(float f0, int n) noexcept
{
    const float d = 12.0f * std::log2(f0 / referenceHz_) + 69.0f;
    const float previousTarget = target_;
    const float note = FindNoteToSnapTo(d);
    if (note < 0.0f) {
        voicedBefore_ = true;
        return 0.0f;
    }
    target_ = note;
    // A new target or a fresh voice onset restarts the glide from no correction.
    if (!voicedBefore_ || target_ != previousTarget) {
        gliding_ = true;
        glideProgress_ = 0.0f;
        glideIncrement_ = 1.0f / static_cast<float>(trackingSamples_);
    }
    if (gliding_) {
        // With 882 tracking samples and blocks of 64, the glide is complete in the 14th block.
        glideProgress_ += glideIncrement_ * static_cast<float>(n);
        if (glideProgress_ >= 1.0f) {
            glideProgress_ = 1.0f;
            gliding_ = false;
        }
    }
    voicedBefore_ = true;
    // The distance is taken from the current pitch, so a finished glide still follows the voice.
    // Singing 69.4 towards 69 at accuracy 0.5 gives -0.2.
    return glideProgress_ * accuracy_ * (target_ - d);
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
