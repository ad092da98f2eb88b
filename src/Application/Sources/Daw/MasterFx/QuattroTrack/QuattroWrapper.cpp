/*
 * Feeds the four-track master effects module with parameter values and audio. Values that arrive
 * through ApplyToModule wait in pending_, and DspProcess drains them into the module's setters on
 * the render thread just before it processes the block. Initialize creates the module without a
 * lock, so it has to run while no block is being rendered; until then blocks are silent and the
 * meters give resting values.
 */
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"

#include "Application/Sources/Daw/MasterFx/MasterFxProperties.h"

#include <algorithm>

namespace QuattroTrack {
namespace {

using namespace MasterFxProperties;

constexpr int kTrackRows = 4;

// Numbering runs from 4, the first row after the track rows, to 14, and has to keep the order of
// cParamsMapping.
enum Row : int {
    kReverbOn = 4,
    kReverbDecay,
    kReverbColor,
    kReverbOutput,
    kMasterEqOn,
    kMasterEqLow,
    kMasterEqMid,
    kMasterEqHigh,
    kCompressorOn,
    kCompressorComp,
    kCompressorOutput,
};

// Null stands for the four track rows, which have no master property of their own here.
const std::array<const juce::Identifier*, kParameterCount> cParamsProperty = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &cParam_reverbOn,
    &cParam_reverbDecay,
    &cParam_reverbColor,
    &cParam_reverbOutput,
    &cParam_masterEqOn,
    &cParam_masterEqLow,
    &cParam_masterEqMid,
    &cParam_masterEqHigh,
    &cParam_compressorOn,
    &cParam_compressorComp,
    &cParam_compressorOutput,
};

} // namespace

QuattroWrapper::QuattroWrapper(const Vorn::DAW::Project::Item& item)
    : MasterFxTableAdapter(item, MasterFxTable{cParamsMapping, cParamsName, cParamsProperty, kTrackRows})
{
}

void QuattroWrapper::Initialize()
{
    module_ = std::make_unique<Vorn::Dorvek::FX::TWMO::QuattroMasterFx::Module>();
    module_->Initialize();
    module_->SetSampleRate(44100.0f);
    module_->SetMaxBufferSize(1024);
    module_->Reset();
}

void QuattroWrapper::SetMaxBufferSize(int frames)
{
    if (!module_)
        return;
    module_->SetMaxBufferSize(frames);
    module_->Reset();
}

// Only stores the value; the setters run later on the render thread, so the module is not touched
// from here.
void QuattroWrapper::ApplyToModule(int index, float, float value)
{
    pending_.Post(static_cast<std::size_t>(index), value);
}

void QuattroWrapper::ApplyOnRenderThread(int index, float value) noexcept
{
    auto& m = *module_;
    switch (index) {
    case kReverbOn: m.ReverbOn(value != 0.0f); break;
    case kReverbDecay: m.ReverbDecay(value); break;
    case kReverbColor: m.ReverbColor(value); break;
    case kReverbOutput: m.ReverbOut(value); break;
    case kMasterEqOn: m.MasterEqOn(value != 0.0f); break;
    case kMasterEqLow: m.MasterEqLow(value); break;
    case kMasterEqMid: m.MasterEqMid(value); break;
    case kMasterEqHigh: m.MasterEqHi(value); break;
    case kCompressorOn: m.CompressorOn(value != 0.0f); break;
    case kCompressorComp: m.CompressorComp(value); break;
    case kCompressorOutput: m.CompressorOutput(value); break;
    default: break;
    }
}

void QuattroWrapper::DspProcess(const float** in, float** out, int frames) noexcept
{
    if (!module_) {
        std::fill_n(out[0], frames, 0.0f);
        std::fill_n(out[1], frames, 0.0f);
        return;
    }
    pending_.Drain([this](std::size_t key, float value) { ApplyOnRenderThread(static_cast<int>(key), value); });
    module_->Process(in, out, frames);
}

// A waiting value counts as activity, since only DspProcess drains it into the module.
bool QuattroWrapper::DspAtRest() const noexcept
{
    // Without a module the block is silence.
    return !module_ || (pending_.Empty() && module_->IsAtRest());
}

float QuattroWrapper::GetMeterCompressorGR() const { return module_ ? module_->GetCompressorGain() : 1.0f; }

// A peak of 0.8 reads as 0.4.
float QuattroWrapper::GetMeterCompressorOutput() const { return module_ ? 0.5f * module_->GetOutputPeak() : 0.0f; }

} // namespace QuattroTrack
