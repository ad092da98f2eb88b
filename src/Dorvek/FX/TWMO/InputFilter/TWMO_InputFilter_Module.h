#pragma once
// Compensation of a device's audio input: up to three second-order sections, loaded from a
// fixed set of factory configurations chosen by the device.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <cstdint>

namespace Vorn::Dorvek::FX::TWMO::InputFilter {

class Module {
public:
    // Index into the factory configurations: 0 flat, 1 to 5 low-frequency lifts, 6 a flat
    // +11 dB gain.
    enum FilterType : int { kFilterFlat = 0, kFilterGain11dB = 6, kFilterTypeCount = 7 };

    // Section types.
    enum SectionType : int32_t {
        kHighPass = 0,
        kLowShelf = 1,
        kPeaking = 2,
        kHighShelf = 3,
        kLowPass = 4,
        kGainOnly = 5
    };

    struct SectionSetting {
        bool enabled = false;
        int32_t type = kGainOnly;
        float levelDb = 0.0f; // the section's overall gain
        float gainDb = 0.0f;  // shelves and peaks
        float frequency = 0.0f;
        float q = 0.0f; // the slope for shelves
    };
    static constexpr int kSectionCount = 3;

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void Reset() noexcept;
    // in and out may be the same buffer.
    void Process(const float* in, float* out, int n) noexcept;

    // Loads a factory configuration; designed now, or when the sample rate arrives.
    void Filter(FilterType type) noexcept;

private:
    void Design() noexcept;

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder2_NEON sections_[kSectionCount];
    SectionSetting settings_[kSectionCount];
};

} // namespace Vorn::Dorvek::FX::TWMO::InputFilter
