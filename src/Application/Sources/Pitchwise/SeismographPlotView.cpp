/*
 * Turns either a queue of cents readings or a borrowed waveform into polylines and strokes them in
 * green. Readings enter through addDot, which keeps the queue's length fixed, while setWaveMode
 * sizes and empties that queue from the current width. addDot and setWaveData only store their
 * input and ask for no redraw. draw takes its geometry from trace, which reads the source the mode
 * selects.
 */
#include "Application/Sources/Pitchwise/SeismographPlotView.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

const Color kTraceGreen = Color::rgba(0.204f, 0.78f, 0.349f);

// kNoNote lies below the limit and so counts as a gap; a reading of exactly -100 is still drawn.
bool isGap(float cents) { return !std::isfinite(cents) || cents < -100.0f; }

} // namespace

SeismographPlotView::SeismographPlotView()
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
    setWaveMode(true);
}

std::size_t SeismographPlotView::historyLength() const
{
    // A width of 320 gives 320 entries in wave mode and 280 in dots mode; a width of 30 in dots
    // mode gives -10, hence none.
    const float w = std::floor(bounds().width());
    const float length = waveMode_ ? w : w - kPlayheadRoom;
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void SeismographPlotView::addDot(float cents)
{
    // The queue is empty while the view is too narrow, and popping an empty deque is undefined.
    if (dots_.empty())
        return;
    // One entry leaves for each that enters, so an entry's index can serve as its x coordinate.
    dots_.pop_front();
    dots_.push_back(std::isfinite(cents) ? cents : kNoNote);
}

void SeismographPlotView::setWaveData(std::optional<ITunerTools::PitchwiseWave> wave)
{
    // Null samples are stored as no wave, so trace need not test the pointer.
    if (wave && !wave->samples)
        wave.reset();
    wave_ = wave;
}

void SeismographPlotView::setWaveMode(bool on)
{
    waveMode_ = on;
    dots_.assign(historyLength(), kNoNote);
    wave_.reset();
    // Remembered so that the next layout at this width keeps the trace.
    laidOutWidth_ = bounds().width();
    setNeedsDisplay();
}

void SeismographPlotView::setUseGlow(bool on)
{
    glow_ = on;
    setNeedsDisplay();
}

void SeismographPlotView::layoutSubviews()
{
    // A new width changes how much history fits: start the trace again at that size.
    if (bounds().width() != laidOutWidth_)
        setWaveMode(waveMode_);
}

std::vector<SeismographPlotView::Polyline> SeismographPlotView::trace() const
{
    std::vector<Polyline> lines;
    const float w = bounds().width(), h = bounds().height(), middle = h / 2;
    if (waveMode_) {
        if (!wave_ || wave_->count == 0)
            return lines;
        // A record longer than the trace draws only what fits.
        const std::size_t shown = std::min(wave_->count, static_cast<std::size_t>(std::max(w, 0.0f)));
        Polyline line;
        line.reserve(shown + 1);
        line.push_back({w + 1, middle});
        for (std::size_t i = 0; i < shown; ++i) {
            const float sample = std::isfinite(wave_->samples[i]) ? wave_->samples[i] : 0.0f;
            // With w = 320, sample 10 lands at x = 310, and a value of 0.5 lies 60 points above
            // the middle.
            line.push_back({w - static_cast<float>(i), middle - kWaveGain * sample});
        }
        lines.push_back(std::move(line));
        return lines;
    }
    // Starting true makes the first reading open a line, so lines.back() below never meets an
    // empty vector.
    bool afterGap = true;
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        const float cents = dots_[i];
        if (isGap(cents)) {
            afterGap = true;
            continue;
        }
        const float x = static_cast<float>(i);
        const float y = middle - clippedOffset(cents);
        if (afterGap) {
            // A segment after a gap reaches back one point, so a lone reading shows.
            lines.push_back({{std::max(x - 1, 0.0f), y}});
            afterGap = false;
        }
        lines.back().push_back({x, y});
    }
    return lines;
}

void SeismographPlotView::draw(Canvas& canvas)
{
    Path path;
    for (const Polyline& line : trace()) {
        path.moveTo(line.front());
        for (std::size_t i = 1; i < line.size(); ++i)
            path.lineTo(line[i]);
    }
    if (path.isEmpty())
        return;
    if (glow_) {
        // A soft halo: wider strokes, fainter the further out, under the line itself.
        for (const auto& [width, alpha] : {std::pair{9.0f, 0.06f}, std::pair{6.0f, 0.12f}, std::pair{3.5f, 0.22f}})
            canvas.strokePath(path, Color::rgba(kTraceGreen.r, kTraceGreen.g, kTraceGreen.b, alpha), width);
    }
    canvas.strokePath(path, kTraceGreen, 1);
}
