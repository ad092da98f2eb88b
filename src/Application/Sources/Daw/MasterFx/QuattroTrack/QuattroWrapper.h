#pragma once
// The four-track kind of master effects: a send reverb, a three-band master EQ and a
// compressor (the module's limiter), fifteen rows of which 0 to 3 are track rows.

#include "Application/Sources/Daw/MasterFx/MasterFxTableAdapter.h"
#include "Application/Sources/Daw/MasterFx/PendingDspValues.h"
#include "Dorvek/FX/TWMO/QuattroTrack/TWMO_QuattroMasterFx_Module.h"

#include <array>
#include <memory>

namespace QuattroTrack {

inline constexpr int kParameterCount = 15;
extern const std::array<tParameterInfo, kParameterCount> cParamsMapping;
extern const std::array<const char*, kParameterCount> cParamsName;

class QuattroWrapper final : public MasterFxTableAdapter {
public:
    explicit QuattroWrapper(const Vorn::DAW::Project::Item& item);

    void Initialize() override;
    void SetMaxBufferSize(int frames) override;
    void SetBPM(float) override {}
    void DspProcess(const float** in, float** out, int frames) noexcept override;
    bool DspAtRest() const noexcept override;
    // The compressor's current gain (linear, 1 when nothing is reduced).
    float GetMeterCompressorGR() const override;
    // Half the output peak.
    float GetMeterCompressorOutput() const override;
    bool IsOctoTrack() const override { return false; }
    bool LoadFromOldXml(std::string_view text) override { return LoadMasterParametersFromOldXml(text); }

private:
    void ApplyToModule(int index, float position, float value) override;
    void ApplyOnRenderThread(int index, float value) noexcept;

    std::unique_ptr<Vorn::Dorvek::FX::TWMO::QuattroMasterFx::Module> module_;
    PendingDspValues<kParameterCount> pending_;
};

} // namespace QuattroTrack
