#pragma once
// One vertical slice of a clip's waveform: the stretch of the take's peak data it covers,
// reduced to one value per point of its width, drawn as a filled envelope symmetric about
// its middle line. The values are prepared on the main thread (setWaveData); drawing reads
// only them, the colour and the size.

#include "Platform/UI/Views/View.h"

#include <cstdint>
#include <memory>
#include <vector>

using PeakData = std::vector<std::uint8_t>;

class WaveformView : public Platform::UI::View {
public:
    using Ptr = std::shared_ptr<WaveformView>;
    static Ptr make() { return std::make_shared<WaveformView>(); }

    // One byte per column of `width`: column i holds the loudest peak byte of its share of
    // the stretch from `from` to `to` (fractions of the data); the last column reaches one
    // share past the stretch, into the next piece's. Columns from the first that would reach past the data stay 0, as
    // do all of them when there is no data, the width is 1 or a fraction is not finite.
    static PeakData resample(const PeakData* peaks, float from, float to, int width);

    // The data is not owned and must outlive the piece (the clip view holds it); null draws
    // a flat line.
    void setWaveData(const PeakData* peaks, float from, float to);
    const PeakData& resampled() const { return resampled_; }

    // The piece's frame when its clip view built it; a zoom stretches the piece from it.
    Platform::UI::Rect unresized;

    Platform::UI::Color waveColor = Platform::UI::Color::rgba(1, 1, 1, 0.5f);

    // The envelope's half height in points for a column value at a view height.
    static int amplitude(std::uint8_t value, int height);

    void draw(Platform::UI::Canvas& canvas) override;

private:
    const PeakData* peaks_ = nullptr;
    float from_ = 0, to_ = 0;
    PeakData resampled_;
};
