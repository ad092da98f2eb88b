#pragma once
// A user trim of an amp: set in dB, stored as the linear gain the model multiplies by, and
// read back in dB. A model-specific fixed scale may be folded into the stored gain; the
// getter divides it out again, so reading back returns exactly what was set (to float
// precision).

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

class AmpTrim {
public:
    // scale: the model's fixed factor folded into the gain (1 when it has none).
    explicit AmpTrim(float scale = 1.0f) noexcept : scale_(scale), gain_(scale) {}

    void SetDb(float dB) noexcept;
    float Db() const noexcept;
    float Gain() const noexcept { return gain_; }
    float Scale() const noexcept { return scale_; }

private:
    float scale_;
    float gain_;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
