#include "Application/Sources/Daw/Gui/TimeLine/WaveformView.h"

#include "Platform/UI/Drawing/Canvas.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

// A size in whole points; nothing for a size that is not a positive finite number.
int wholePoints(float size) { return std::isfinite(size) && size > 0 ? static_cast<int>(std::min(size, 1e6f)) : 0; }

} // namespace

PeakData WaveformView::resample(const PeakData* peaks, float from, float to, int width)
{
    PeakData out(static_cast<std::size_t>(std::max(width, 0)), 0);
    if (peaks == nullptr || peaks->empty() || width <= 1 || !std::isfinite(from) || !std::isfinite(to))
        return out;
    const auto n = static_cast<long long>(peaks->size());
    // Far outside the data every column is empty or stops at once; clamping keeps the
    // products within range.
    const double size = static_cast<double>(peaks->size());
    const auto at = [size](float fraction) {
        return static_cast<long long>(std::clamp(size * fraction, -2.0 * size, 2.0 * size));
    };
    const long long s = at(from);
    const long long span = at(to) - s - 1;
    for (int i = 0; i < width; ++i) {
        const long long j0 = s + i * span / (width - 1);
        const long long j1 = s + (i + 1) * span / (width - 1);
        if (j0 < 0)
            continue;
        if (j0 >= n || j1 >= n)
            break;
        auto value = (*peaks)[static_cast<std::size_t>(j0)];
        for (long long j = j0 + 1; j < j1; ++j)
            value = std::max(value, (*peaks)[static_cast<std::size_t>(j)]);
        out[static_cast<std::size_t>(i)] = value;
    }
    return out;
}

void WaveformView::setWaveData(const PeakData* peaks, float from, float to)
{
    peaks_ = peaks;
    from_ = from;
    to_ = to;
    resampled_ = resample(peaks_, from_, to_, wholePoints(bounds().width()));
    setNeedsDisplay();
}

int WaveformView::amplitude(std::uint8_t value, int height)
{
    const int half = height / 2;
    return static_cast<int>(std::lround(static_cast<float>(half) * std::min(1.0f, value / 255.0f)));
}

void WaveformView::draw(Canvas& canvas)
{
    const int n = std::min(wholePoints(bounds().width()), static_cast<int>(resampled_.size()));
    if (n <= 0)
        return;
    const int height = wholePoints(bounds().height());
    const float half = static_cast<float>(height / 2);
    const auto a = [&](int i) {
        return static_cast<float>(amplitude(resampled_[static_cast<std::size_t>(i)], height));
    };
    // The envelope reaches 1.5 points past each side so that neighbouring pieces overlap.
    // Only the columns that may show are traced, as a tiled layer would draw them.
    const auto x = [n](int i) { return static_cast<float>(i) + 0.5f + (i == n - 1 ? 2.0f : 0.0f); };
    const auto visible = canvas.clipBounds();
    const int first = std::clamp(static_cast<int>(std::floor(visible.minX())) - 2, 0, n - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(visible.maxX())) + 2, first, n - 1);
    Path path;
    path.moveTo({first == 0 ? -1.5f : x(first), half - a(first)});
    for (int i = first + 1; i <= last; ++i)
        path.lineTo({x(i), half - a(i)});
    for (int i = last; i >= first; --i)
        path.lineTo({x(i), half + a(i) + 0.5f});
    path.close();
    canvas.fillPath(path, waveColor);
}
