/*
 * Reads a clip's sample properties in an order that matters, as later values are bounded by or
 * default to those already settled.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipSpan.h"

#include "DAW/ProjectIds.h"

#include <algorithm>
#include <cmath>

namespace Ids = Vorn::DAW::ProjectIds;

namespace {

std::int64_t samples(const juce::ValueTree& node, const juce::Identifier& id, std::int64_t fallback)
{
    if (!node.hasProperty(id))
        return fallback;
    const double value = node[id];
    // Stays finite and far inside the 64-bit range when turned into points and back.
    constexpr double limit = 1e15;
    // A non-finite value becomes 0 first, because NaN would pass through the clamp and its cast to
    // an integer is undefined.
    return static_cast<std::int64_t>(std::clamp(std::isfinite(value) ? value : 0.0, -limit, limit));
}

} // namespace

ClipSpan ClipSpan::of(const Vorn::DAW::Project::Item& clip)
{
    const auto& node = clip.getNode();
    ClipSpan s;
    s.playStart = samples(node, Ids::playStartSample, 0);
    s.playEnd = std::max(s.playStart, samples(node, Ids::playEndSample, s.playStart));
    s.length = s.playEnd - s.playStart;
    s.waveStart = std::max<std::int64_t>(0, samples(node, Ids::waveStartSample, 0));
    // Without a stored end the wave part is as long as the clip: start 1000 and length 500 give
    // 1500.
    s.waveEnd = std::max(s.waveStart, samples(node, Ids::waveEndSample, s.waveStart + s.length));
    s.totalLength = std::max(s.waveEnd, samples(node, Ids::totalLength, s.waveEnd));
    s.fadeIn = std::clamp<std::int64_t>(samples(node, Ids::fadeInSample, 0), 0, s.length);
    // Missing means the clip's end, so no fade-out. With length 100, fadeIn 70 and a stored 40,
    // the result is 70.
    s.fadeOut = std::clamp<std::int64_t>(samples(node, Ids::fadeOutSample, s.length), s.fadeIn, s.length);
    return s;
}
