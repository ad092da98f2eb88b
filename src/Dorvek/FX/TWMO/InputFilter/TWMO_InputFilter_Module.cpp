/*
 * Selects one of seven fixed three-section settings and runs the signal through the enabled
 * sections in series. Filter copies the choice into settings_ and Design turns it into
 * coefficients; if life_ is not ready for that yet, SetSampleRate runs Design again later. Process
 * reads the same settings_ to decide which sections run, and before initialisation it only copies.
 */
#include "Dorvek/FX/TWMO/InputFilter/TWMO_InputFilter_Module.h"

#include "Dorvek/TK/TK_Utils.h"

#include <cstring>

namespace Vorn::Dorvek::FX::TWMO::InputFilter {

namespace {

using Setting = Module::SectionSetting;
constexpr Setting kOff{};
// Peaks on one frequency add up in dB: three of 12 dB at 70 Hz lift it by 36 dB. levelDb adds over
// the sections too, so 4, 4 and 3 dB make 11 dB overall.
constexpr Setting Peak(float frequency, float q, float gainDb, float levelDb = 0.0f)
{
    return {true, Module::kPeaking, levelDb, gainDb, frequency, q};
}

// The factory configurations, three sections each.
constexpr Setting gcFactoryConfigs[Module::kFilterTypeCount][Module::kSectionCount] = {
    {kOff, kOff, kOff},
    {Peak(65, 0.9f, 6), kOff, kOff},
    {Peak(70, 1.1f, 12), Peak(70, 1.1f, 12), Peak(70, 1.1f, 12)},
    {Peak(65, 0.9f, 15), Peak(65, 0.9f, 15), Peak(65, 0.9f, 15)},
    {Peak(95, 2.46f, 8), Peak(32, 0.76f, 15), Peak(78, 1.55f, 11)},
    {Peak(95, 2.46f, 8, 4), Peak(32, 0.76f, 15, 4), Peak(78, 1.55f, 11, 3)},
    {{true, Module::kGainOnly, 11.0f, 0.0f, 0.0f, 0.0f}, kOff, kOff},
};

} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    for (auto& section : sections_)
        section.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (auto& section : sections_)
        section.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    Design();
}

void Module::Filter(FilterType type) noexcept
{
    // An out-of-range type leaves the current configuration in place and never indexes the table.
    if (type < 0 || type >= kFilterTypeCount)
        return;
    for (int k = 0; k < kSectionCount; ++k)
        settings_[k] = gcFactoryConfigs[type][k];
    Design();
}

void Module::Design() noexcept
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    // Disabled sections are designed too: kOff is a 0 dB gain-only section, which gives b[0] = 1
    // and a plain pass-through.
    for (int k = 0; k < kSectionCount; ++k) {
        SectionSetting& s = settings_[k];
        const float level = TK::Utils::dB2Linear(s.levelDb);
        float b[3] = {0.0f, 0.0f, 0.0f};
        float a[2] = {0.0f, 0.0f};
        switch (s.type) {
        case kHighPass: TK::Filter::MakeRBJHighPass(b, a, level, s.frequency, s.q, fs); break;
        case kLowPass: TK::Filter::MakeRBJLowPass(b, a, level, s.frequency, s.q, fs); break;
        case kLowShelf: TK::Filter::MakeRBJLowShelving(b, a, level, s.gainDb, s.frequency, s.q, fs); break;
        case kPeaking: TK::Filter::MakeRBJPeaking(b, a, level, s.gainDb, s.frequency, s.q, fs); break;
        case kHighShelf: TK::Filter::MakeRBJHighShelving(b, a, level, s.gainDb, s.frequency, s.q, fs); break;
        case kGainOnly: b[0] = level; break;
        // An unknown type is switched off in settings_, so Process skips the section instead of
        // running it on old coefficients.
        default: s.enabled = false; continue;
        }
        sections_[k].SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
}

void Module::Reset() noexcept
{
    if (!life_.IsInitialised())
        return;
    for (auto& section : sections_)
        section.Reset();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    if (n <= 0)
        return;
    const float* source = in;
    if (life_.IsInitialised()) {
        for (int k = 0; k < kSectionCount; ++k) {
            if (!settings_[k].enabled)
                continue;
            sections_[k].Process(source, out, n);
            source = out;
        }
    }
    // If no section ran, out is still unwritten and needs the copy. When in and out are the same
    // buffer, source already equals out.
    if (source != out)
        std::memmove(out, in, sizeof(float) * static_cast<unsigned>(n));
}

} // namespace Vorn::Dorvek::FX::TWMO::InputFilter
