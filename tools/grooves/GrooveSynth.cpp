/*
 * Builds drum sounds sample by sample from decaying sines and seeded noise, and mixes them into
 * stereo buffers. RenderLoop walks the 16th steps, turns the step characters into levels, renders
 * a fresh hit per voice and lets AddAround mix it in around the loop. RenderCrash fills its buffer
 * directly, with no wrapping. Noise seeds come from the kit and the step, so equal arguments give
 * equal samples.
 */
#include "GrooveSynth.h"

#include <cmath>
#include <numbers>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"

namespace GrooveSynth {
namespace {

constexpr double kRate = 44100.0;

// A small deterministic noise source, so the library is the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; the division and the
        // subtraction map them to -1 up to just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

void AddAround(Stereo& out, int at, const std::vector<float>& hit, float pan)
{
    const int frames = static_cast<int>(out.left.size());
    // Panning lowers the far side and leaves the near one at full level: 0.1 gives left 0.9 and
    // right 1, -0.3 gives left 1 and right 0.7.
    const float left = 1.0f - std::max(0.0f, pan), right = 1.0f + std::min(0.0f, pan);
    for (size_t i = 0; i < hit.size(); ++i) {
        // In a loop of 1000 frames, sample 50 of a hit at 980 lands on frame 30.
        const size_t k = static_cast<size_t>((at + static_cast<int>(i)) % frames);
        out.left[k] += hit[i] * left;
        out.right[k] += hit[i] * right;
    }
}

std::vector<float> Kick(const Kit& kit, float level)
{
    std::vector<float> hit(static_cast<size_t>(0.35 * kRate));
    double phase = 0.0;
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = kit.kickHz + 90.0 * std::exp(-t / 0.03);
        // The pitch falls while the hit sounds, so the phase is summed per sample; taking it from
        // the current pitch times t would distort the sweep.
        phase += 2.0 * std::numbers::pi * hz / kRate;
        hit[i] = level * static_cast<float>(std::sin(phase) * std::exp(-t / 0.12));
    }
    return hit;
}

std::vector<float> Snare(const Kit& kit, float level, uint32_t seed)
{
    Noise noise(seed);
    std::vector<float> hit(static_cast<size_t>(0.25 * kRate));
    float previous = 0.0f;
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float white = noise.Next();
        const float bright = white - 0.5f * previous; // tilts the noise up
        previous = white;
        const double shell = std::sin(2.0 * std::numbers::pi * kit.snareHz * t) * std::exp(-t / 0.05);
        hit[i] = level * static_cast<float>(0.5 * bright * std::exp(-t / 0.07) + 0.5 * shell);
    }
    return hit;
}

std::vector<float> Hat(const Kit& kit, float level, uint32_t seed)
{
    Noise noise(seed);
    // Six decay times, by which the envelope is down to exp(-6), about 0.25 percent.
    std::vector<float> hit(static_cast<size_t>(6.0 * kit.hatDecay * kRate));
    float previous = 0.0f;
    for (size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float white = noise.Next();
        hit[i] = level * static_cast<float>((white - previous) * 0.5 * std::exp(-t / kit.hatDecay));
        previous = white;
    }
    return hit;
}

float Level(char step) { return step == 'x' ? 1.0f : step == 'o' ? 0.5f : 0.0f; }

} // namespace

Stereo RenderLoop(const std::vector<Bar>& bars, const Kit& kit, double bpm, int frames)
{
    Stereo out{std::vector<float>(static_cast<size_t>(frames)), std::vector<float>(static_cast<size_t>(frames))};
    const int beat = DrumMachineUtils::framesPerBeatForBpm(bpm);
    const int steps = 4 * ((frames + beat - 1) / beat);
    for (int s = 0; s < steps; ++s) {
        // The index stops at the last bar, so bars must hold at least one, with 16 characters per
        // voice.
        const Bar& bar = bars[std::min(static_cast<size_t>(s / 16), bars.size() - 1)];
        const size_t step = static_cast<size_t>(s % 16);
        // Multiplying before dividing keeps the rounding from adding up: with a beat of 22050
        // frames, steps 1, 2 and 4 start at 5512, 11025 and 22050.
        const int at = static_cast<int>(static_cast<int64_t>(s) * beat / 4);
        // The step count is rounded up to whole beats, so a loop ending inside a beat can have
        // steps past its end.
        if (at >= frames)
            break;
        // The seed changes with the step, so repeated hits are not copies; the hat's extra 31
        // parts its noise from the snare's on the same step.
        const uint32_t seed = kit.seed * 977u + static_cast<uint32_t>(s);
        if (const float level = Level(bar.kick[step]); level > 0.0f)
            AddAround(out, at, Kick(kit, 0.55f * level), 0.0f);
        if (const float level = Level(bar.snare[step]); level > 0.0f)
            AddAround(out, at, Snare(kit, 0.4f * level, seed), 0.1f);
        if (const float level = Level(bar.hat[step]); level > 0.0f)
            AddAround(out, at, Hat(kit, 0.2f * level, seed + 31u), -0.3f);
    }
    return out;
}

Stereo RenderCrash(const Kit& kit, int frames)
{
    Stereo out{std::vector<float>(static_cast<size_t>(frames)), std::vector<float>(static_cast<size_t>(frames))};
    // Two seeds give the sides different noise, which makes the crash wide.
    Noise left(kit.seed + 101u), right(kit.seed + 202u);
    float previousLeft = 0.0f, previousRight = 0.0f;
    for (size_t i = 0; i < out.left.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Fades to nothing by the end, so the file needs no fade of its own.
        const float envelope = static_cast<float>(std::exp(-t / 0.5) * (1.0 - t * kRate / frames));
        const float l = left.Next(), r = right.Next();
        out.left[i] = 0.3f * envelope * (l - previousLeft) * 0.5f;
        out.right[i] = 0.3f * envelope * (r - previousRight) * 0.5f;
        previousLeft = l;
        previousRight = r;
    }
    return out;
}

} // namespace GrooveSynth
