#include "Dorvek/FX/TWMO/TSDrums/TWMO_TSDrums_Module.h"

#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_PeakAnalysis.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::TSDrums {

namespace {

struct Sizes {
    int w = 0;    // block length
    int o = 0;    // target block length
    int bMax = 0; // longest block
    int bMin = 0; // shortest block
};

// Two planar channels of one block length.
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(int n) : l(static_cast<std::size_t>(n), 0.0f), r(static_cast<std::size_t>(n), 0.0f) {}
    float* ch[2] = {nullptr, nullptr};
    float** Pointers() noexcept
    {
        ch[0] = l.data(), ch[1] = r.data();
        return ch;
    }
};

// Onset positions (frames, multiples of w): blocks whose envelope peak rises by at least
// -30 dB after a block that rose by less.
bool FindOnsets(TK::Stream::In& in, const Sizes& s, float fs, std::vector<int>& onsets, const std::atomic<bool>& cancel,
                std::atomic<float>& progress, bool& cancelled)
{
    TK::EnvelopeFollower follower;
    follower.Initialize();
    follower.SetSampleRate(fs);
    follower.AttackTime(1.0f);
    follower.ReleaseTime(100.0f);
    follower.Reset();
    const float threshold = TK::Utils::dB2Linear(-30.0f);
    const int blocks = in.GetDescriptor().frames / s.w;
    Stereo x(s.w);
    std::vector<float> envelope(static_cast<std::size_t>(s.w));
    float previousPeak = 0.0f, previousRise = 0.0f;
    in.Seek(0);
    for (int k = 0; k < blocks; ++k) {
        if (in.Read(x.Pointers(), s.w) != 1)
            return false;
        for (int i = 0; i < s.w; ++i)
            x.l[static_cast<std::size_t>(i)] += x.r[static_cast<std::size_t>(i)];
        follower.Process(x.l.data(), envelope.data(), s.w);
        const float peak = TK::PeakAnalysis::BlockMax(envelope.data(), s.w);
        const float rise = peak - previousPeak;
        if (previousRise < threshold && rise >= threshold)
            onsets.push_back(k * s.w);
        previousPeak = peak, previousRise = rise;
        progress.store(progress.load(std::memory_order_relaxed) + 0.3f / static_cast<float>(blocks),
                       std::memory_order_relaxed);
        if (cancel.load(std::memory_order_relaxed)) {
            cancelled = true;
            return true;
        }
    }
    return true;
}

// The output length of every input block: onset blocks keep w, the blocks between two
// onsets share the length change accumulated so far. flexible receives the indices of the
// shared blocks, the ones that may take a correction of the total.
std::vector<int> MakePlan(const std::vector<int>& onsets, int frames, const Sizes& s,
                          std::vector<std::size_t>& flexible)
{
    std::vector<int> plan;
    long long a = 0, e = 0;
    auto keep = [&] {
        plan.push_back(s.w);
        e += s.o - s.w;
        a += s.w;
    };
    auto share = [&](long long m) {
        const long long wanted = (e + m * s.o) / m;
        const long long b = std::clamp<long long>(wanted, s.bMin, s.bMax);
        e = b != wanted ? e + m * s.o - m * b : 0;
        for (long long k = 0; k < m; ++k) {
            flexible.push_back(plan.size());
            plan.push_back(static_cast<int>(b));
        }
        a += m * s.w;
    };
    for (int onset : onsets) {
        if (a + s.w > frames)
            break;
        const long long before = a;
        keep();
        if (onset - before > s.w) {
            const long long m = (onset - before) / s.w - 1;
            if (m > 0)
                share(m);
        }
    }
    const long long h = a + s.w <= frames ? (frames - a) / s.w : 0;
    if (h >= 1)
        keep();
    if (h >= 3)
        share(h - 2);
    while (a < frames) { // the rest, the last partial block included, keeps its length
        const int c = static_cast<int>(std::min<long long>(s.w, frames - a));
        plan.push_back(c);
        a += c;
    }
    return plan;
}

// Brings the plan's total to length. The block lengths above lose a fraction of a frame per
// block and the kept last blocks none of the change, so the loop would come out short (or
// long) by a fraction of a percent and leave a gap before its repeat. The difference is spread
// evenly over the shared blocks, within their limits, so the hits drift by no more than the
// correction so far; what they cannot take goes to the last whole block (the splices need a
// whole block; a loop shorter than one keeps its length).
void FitPlan(std::vector<int>& plan, const std::vector<std::size_t>& flexible, int frames, long long length,
             const Sizes& s)
{
    long long rest = length;
    for (int len : plan)
        rest -= len;
    while (rest != 0 && !flexible.empty()) {
        const auto n = static_cast<long long>(flexible.size());
        long long moved = 0;
        for (long long k = 0; k < n; ++k) {
            int& len = plan[flexible[static_cast<std::size_t>(k)]];
            const long long share = (k + 1) * rest / n - k * rest / n;
            const long long next = std::clamp<long long>(len + share, s.bMin, s.bMax);
            moved += next - len;
            len = static_cast<int>(next);
        }
        if (moved == 0)
            break;
        rest -= moved;
    }
    const int whole = frames / s.w;
    if (rest != 0 && whole > 0) {
        int& last = plan[static_cast<std::size_t>(whole - 1)];
        last = static_cast<int>(std::clamp<long long>(last + rest, 0, s.bMax));
    }
}

// One input block of c frames rendered at length len into out (capacity bMax).
void RenderBlock(const float* x, int c, int len, const Sizes& s, const std::vector<float>& v, float* out)
{
    const int bMin = s.bMin;
    if (len == c) {
        std::copy(x, x + c, out);
    } else if (len < c && len > bMin) { // shorten: cut behind the start, spliced
        for (int j = 0; j < bMin; ++j)
            out[j] = v[static_cast<std::size_t>(j)] * x[j] + (1.0f - v[static_cast<std::size_t>(j)]) * x[c - len + j];
        std::copy(x + c - len + bMin, x + c, out + bMin);
    } else if (len < c) {
        std::copy(x, x + len, out);
    } else { // lengthen: repeat the end, spliced at each join
        const int copies = std::max(2, (2 * len - 1) / c);
        const int step = std::clamp((len - c) / (copies - 1), 0, c - bMin);
        float* splice = out + len; // scratch behind the block (the buffer holds bMax + bMin)
        for (int i = 0; i < bMin; ++i)
            splice[i] = v[static_cast<std::size_t>(i)] * x[c - bMin + i] +
                        (1.0f - v[static_cast<std::size_t>(i)]) * x[c - bMin - step + i];
        int at = 0;
        auto put = [&](const float* from, int n) {
            n = std::clamp(n, 0, len - at);
            std::copy(from, from + n, out + at);
            at += n;
        };
        put(x, c - bMin);
        put(splice, bMin);
        for (int k = 0; k < copies - 2; ++k) {
            put(x + c - step, step - bMin);
            put(splice, bMin);
        }
        put(x + c - step, step);
        std::fill(out + at, out + len, at > 0 ? out[at - 1] : 0.0f);
    }
}

} // namespace

Status Module::TimeStretch(TK::Stream::In& in, TK::Stream::Out& out, float ratio)
{
    const double length = static_cast<double>(in.GetDescriptor().frames) * static_cast<double>(ratio);
    // A length out of range is refused as a bad request below.
    return TimeStretch(in, out, ratio,
                       std::isfinite(length) && length < 2.0e9 ? static_cast<int>(std::llround(length)) : -1);
}

Status Module::TimeStretch(TK::Stream::In& in, TK::Stream::Out& out, float ratio, int length)
{
    plan_.clear();
    const TK::Stream::Descriptor& d = in.GetDescriptor();
    Sizes s;
    s.w = static_cast<int>(d.sampleRate / 40.0f);
    if (!(ratio > 0.0f) || !std::isfinite(ratio) || s.w <= 3 || d.frames < 0 || length < 0 ||
        ratio * static_cast<float>(s.w) > 1.0e7f)
        return Status::kBadRequest;
    s.o = static_cast<int>(static_cast<float>(s.w) * ratio);
    s.bMax = std::max(s.w, 3 * s.o);
    s.bMin = s.w / 4;
    std::vector<float> v(static_cast<std::size_t>(s.bMin));
    for (int i = 0; i < s.bMin; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * i / s.bMin));

    auto finish = [this](Status status) {
        if (status != Status::kReadFailed)
            progress.store(1.0f, std::memory_order_relaxed);
        cancel.store(false, std::memory_order_relaxed);
        return status;
    };
    progress.store(0.0f, std::memory_order_relaxed);
    std::vector<int> onsets;
    bool cancelled = false;
    if (!FindOnsets(in, s, d.sampleRate, onsets, cancel, progress, cancelled))
        return finish(Status::kReadFailed);
    if (cancelled)
        return finish(Status::kCancelled);
    std::vector<std::size_t> flexible;
    plan_ = MakePlan(onsets, d.frames, s, flexible);
    FitPlan(plan_, flexible, d.frames, length, s);

    Stereo x(s.w);
    const std::size_t outCapacity = static_cast<std::size_t>(s.bMax + s.bMin);
    std::vector<float> outL(outCapacity), outR(outCapacity);
    in.Seek(0);
    int position = 0;
    for (int len : plan_) {
        const int c = std::min(s.w, d.frames - position);
        if (in.Read(x.Pointers(), c) != 1)
            return finish(Status::kReadFailed); // never written as audio
        position += c;
        RenderBlock(x.l.data(), c, len, s, v, outL.data());
        RenderBlock(x.r.data(), c, len, s, v, outR.data());
        const float* channels[2] = {outL.data(), outR.data()};
        out.Write(channels, len);
        progress.store(progress.load(std::memory_order_relaxed) + 0.7f / static_cast<float>(plan_.size()),
                       std::memory_order_relaxed);
        if (cancel.load(std::memory_order_relaxed))
            return finish(Status::kCancelled);
    }
    return finish(Status::kFinished);
}

} // namespace Vorn::Dorvek::FX::TWMO::TSDrums
