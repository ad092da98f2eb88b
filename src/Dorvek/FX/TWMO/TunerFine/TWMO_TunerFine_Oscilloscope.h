#pragma once
// The fine tuner's oscilloscope trace: captures windows of two target periods from the
// band-passed signal, normalises each to a peak of 1, resamples it to the requested number
// of points and hands it to the interface through the oscilloscope pipe. The window length
// is fractional; a sample is skipped whenever the accumulated fraction wraps, so that
// successive windows stay locked to the waveform's phase.
//
// Every buffer is sized before processing; a window that would not fit them is skipped.

#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Pipes.h"

#include <vector>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

class Oscilloscope {
public:
    static constexpr double kPeriodsPerWindow = 2.0;

    // The point buffer, once, at its largest size.
    void AllocatePoints();
    // Capture and upsampling buffers of `samples` floats each.
    void AllocateCapture(int samples);
    void Release();

    // A new target period: sets the window length and starts a fresh capture.
    void SetPeriod(double periodSamples) noexcept;
    void Restart() noexcept;

    void Capture(const float* x, int n, unsigned numPoints, OutputAudioPipe& pipe) noexcept;

    int CompletedWindows() const noexcept { return completedWindows_; }

private:
    void Emit(unsigned numPoints, OutputAudioPipe& pipe) noexcept;

    std::vector<float> capture_;
    std::vector<float> upsampled_;
    std::vector<float> points_;
    int captured_ = 0;
    int completedWindows_ = 0;
    int windowLength_ = 0;
    double windowFraction_ = 0.0;
    double accumulatedFraction_ = 0.0;
    bool skipNextSample_ = false;
};

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
