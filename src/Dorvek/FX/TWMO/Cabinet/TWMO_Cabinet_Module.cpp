/*
 * Gives a signal the sound of a cabinet, one block at a time. The setters publish a record of
 * gcIRMatrix through current_; Process reads it once and hands it to either Convolve or
 * RunSections. The record's own indices lead RunSections to its filter data and gain, so a choice
 * crosses threads as one pointer. Filter coefficients are computed lazily, when the record differs
 * from designedFor_. Initialize allocates the history that Convolve needs, and the sections cannot
 * be designed until SetSampleRate has given a rate.
 */
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"
#include "Platform/VectorMath/VectorKernels.h"
#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vorn::Dorvek::FX::TWMO::Cabinet {

// Each record repeats its own row and column as model and mic, so a new row must carry its index.
// Rows 2 and 6 share their taps yet stay separate records: in low quality row 2 is filtered while
// row 6, without data, passes unchanged. No length may exceed kMaxTaps, or the convolution would
// reach back past the start of the history.
const ImpulseResponse gcIRMatrix[kModelCount][kMicCount] = {
    {{gcBypass, 128, 0, 0}, {gcBypass, 128, 0, 1}},
    {{gc1x12_SM57, 128, 1, 0}, {gc1x12_U87, 128, 1, 1}},
    {{gc2x12_SM57, 128, 2, 0}, {gc2x12_U87, 128, 2, 1}},
    {{gc4x12A_SM57, 128, 3, 0}, {gc4x12A_U87, 128, 3, 1}},
    {{gc4x12B_SM57, 128, 4, 0}, {gc4x12B_U87, 128, 4, 1}},
    {{gc1x15_SM57, 128, 5, 0}, {gc1x15_U87, 128, 5, 1}},
    {{gc2x12_SM57, 128, 6, 0}, {gc2x12_U87, 128, 6, 1}},
    {{gcDravelVantorel_SM57, 128, 7, 0}, {gcDravelVantorel_U87, 128, 7, 1}},
    {{gcDravelWrenLark_SM57, 128, 8, 0}, {gcDravelWrenLark_U87, 128, 8, 1}},
    {{gcDravelLowmark_SM57, 128, 9, 0}, {gcDravelLowmark_U87, 128, 9, 1}},
    {{gcDravel65MorvaleReverb_SM57, 128, 10, 0}, {gcDravel65MorvaleReverb_U87, 128, 10, 1}},
    {{gcMarshall1960BV_SM57, 128, 11, 0}, {gcMarshall1960BV_U87, 128, 11, 1}},
    {{gcAmpegB15W_SM57, 128, 12, 0}, {gcAmpegB15W_U87, 128, 12, 1}},
    {{gc2x15_SM57, 128, 13, 0}, {gc2x15_U87, 128, 13, 1}},
    {{gc4x12C_SM57, 128, 14, 0}, {gc4x12C_U87, 128, 14, 1}},
    {{gcPeavey4x12_SM57, 128, 15, 0}, {gcPeavey4x12_U87, 128, 15, 1}},
    {{gcBrekka_4x12_QLX_SM57, 512, 16, 0}, {gcBrekka_4x12_QLX_U87, 512, 16, 1}},
    {{gcBrekka_1x12_QLX_SM57, 512, 17, 0}, {gcBrekka_1x12_QLX_U87, 512, 17, 1}},
    {{gcBrekka_2x12_QLX_SM57, 512, 18, 0}, {gcBrekka_2x12_QLX_U87, 512, 18, 1}},
    {{gcBrekka_2x12_MH30_SM57, 512, 19, 0}, {gcBrekka_2x12_MH30_U87, 512, 19, 1}},
    {{gcBrekka_1x15_RZB_SM57, 512, 20, 0}, {gcBrekka_1x15_RZB_U87, 512, 20, 1}},
    {{gcEngl4x12_SM57, 512, 21, 0}, {gcEngl4x12_U87, 512, 21, 1}},
    {{gcEngl4x12_XXL_SM57, 512, 22, 0}, {gcEngl4x12_XXL_U87, 512, 22, 1}},
};

namespace {

// Low-quality design data: four second-order sections and a gain per (model, mic).
enum SectionType : int32_t { kHighPass = 0, kLowPass = 1, kPeaking = 2, kHighShelf = 3, kLowShelf = 4 };

struct SectionRecord {
    int32_t type = kPeaking;
    bool enabled = false;
    float frequency = 1000.0f;
    float q = 0.7f; // the slope for shelves
    // Read for the peaking and shelf types; the two pass filters ignore it.
    float gainDb = 0.0f;
};

struct LowQualityData {
    SectionRecord sections[Module::kSectionCount];
    float gainDb = 0.0f; // a (model, mic) without data passes at unity gain
};

constexpr SectionRecord On(int32_t type, float frequency, float q, float gainDb = 0.0f)
{
    return {type, true, frequency, q, gainDb};
}

struct LowQualityTable {
    LowQualityData cells[kModelCount][kMicCount] = {};
};

// Cells not assigned here (models 0, 6 to 10 and 12 to 22) keep four disabled sections and 0 dB,
// so low quality passes them unchanged.
constexpr LowQualityTable MakeLowQualityTable()
{
    LowQualityTable t;
    auto& m = t.cells;
    m[1][0] = {{On(kHighPass, 134, 0.7f), On(kPeaking, 1440, 1.1f, -10.4f), On(kHighShelf, 3000, 0.7f, -8.0f),
                On(kLowPass, 4300, 1.0f)},
               -2.0f};
    m[1][1] = {{On(kHighPass, 95, 1.6f), On(kPeaking, 1700, 1.24f, -13.7f), On(kHighShelf, 3000, 0.7f, -9.0f),
                On(kLowPass, 3320, 1.6f)},
               -2.5f};
    m[2][0] = {{On(kHighPass, 99, 1.3f), On(kPeaking, 390, 0.71f, 6.3f), On(kPeaking, 4060, 2.13f, 2.7f),
                On(kLowPass, 4040, 1.1f)},
               -9.7f};
    m[2][1] = {{On(kHighPass, 68, 2.0f), On(kPeaking, 310, 0.7f, 6.6f), On(kPeaking, 7280, 2.13f, -4.2f),
                On(kLowPass, 4040, 1.3f)},
               -8.5f};
    m[3][0] = {{On(kHighPass, 147, 1.1f), On(kPeaking, 1500, 1.0f, -15.0f), On(kPeaking, 8000, 1.8f, -7.0f),
                On(kLowPass, 3270, 1.7f)},
               -1.8f};
    m[3][1] = {{On(kHighPass, 100, 1.3f), On(kPeaking, 1470, 1.24f, -15.0f), On(kPeaking, 8000, 1.8f, -9.9f),
                On(kLowPass, 3270, 1.4f)},
               -2.0f};
    m[4][0] = {{On(kHighPass, 120, 2.0f), On(kPeaking, 133, 0.7f, 4.3f), On(kPeaking, 2880, 3.07f, 8.3f),
                On(kLowPass, 3800, 1.1f)},
               -9.6f};
    m[4][1] = {{On(kHighPass, 110, 2.0f), On(kPeaking, 125, 0.7f, 7.8f), On(kPeaking, 2560, 1.41f, 7.6f),
                On(kLowPass, 4500, 1.2f)},
               -11.0f};
    // Model 5 repeats the numbers of model 1 with a peak at 3000 Hz in place of the high shelf, so
    // 0.7 is a Q here and a slope there.
    m[5][0] = {{On(kHighPass, 134, 0.7f), On(kPeaking, 1440, 1.1f, -10.4f), On(kPeaking, 3000, 0.7f, -8.0f),
                On(kLowPass, 4300, 1.0f)},
               -2.0f};
    m[5][1] = {{On(kHighPass, 95, 1.6f), On(kPeaking, 1700, 1.24f, -13.7f), On(kPeaking, 3000, 0.7f, -9.0f),
                On(kLowPass, 3320, 1.6f)},
               -2.5f};
    // Copied last, since the cells of model 4 must already be filled.
    m[11][0] = m[4][0];
    m[11][1] = m[4][1];
    return t;
}

constexpr LowQualityTable gcLowQuality = MakeLowQualityTable();

// The section gains as linear factors, computed once at program start.
struct SectionGains {
    float linear[kModelCount][kMicCount];
    // Converting here keeps the decibel conversion out of the render thread; an empty cell's 0 dB
    // becomes a factor of 1.
    SectionGains()
    {
        for (int m = 0; m < kModelCount; ++m)
            for (int c = 0; c < kMicCount; ++c)
                linear[m][c] = TK::Utils::dB2Linear(gcLowQuality.cells[m][c].gainDb);
    }
};
const SectionGains gcSectionGains;

} // namespace

Module::~Module() { delete[] history_; }

void Module::Initialize()
{
    // Frees an earlier buffer, so a repeated call does not leak; on the first call the pointer is
    // null, which delete[] accepts.
    delete[] history_;
    // The trailing parentheses zero the buffer, so the first outputs see silence as their past.
    history_ = new float[kHistoryLength]();
    historyEnd_ = kMaxTaps - 1;
    life_.Initialized();
}

// history_ is a plain pointer, so Process must not run during this call. Afterwards Convolve finds
// null and passes its input through.
void Module::Deinitialize()
{
    delete[] history_;
    history_ = nullptr;
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    designedFor_ = nullptr; // designed anew by the next low-quality block
}

void Module::ClearHistory() noexcept
{
    // Reset may come before Initialize, when there is no buffer yet.
    if (history_)
        std::fill(history_, history_ + kHistoryLength, 0.0f);
    historyEnd_ = kMaxTaps - 1;
}

void Module::Reset() noexcept
{
    for (auto& section : sections_)
        section.Reset();
    ClearHistory();
}

// Keeps the stored microphone and publishes the new pair; Mic does the same with the stored model.
void Module::Model(Models m) noexcept
{
    if (m >= 0 && m < kModelCount)
        Choose(m, mic_);
}

void Module::Mic(Mics c) noexcept
{
    if (c >= 0 && c < kMicCount)
        Choose(model_, c);
}

void Module::Choose(int model, int mic) noexcept
{
    model_ = model;
    mic_ = mic;
    // The release store pairs with the acquire load in Process. The records are static constants,
    // so a block still using the old one is unaffected. Model 3 with mic 1 publishes
    // &gcIRMatrix[3][1].
    current_.store(&gcIRMatrix[model][mic], std::memory_order_release);
}

void Module::DesignSections(const ImpulseResponse& ir) noexcept
{
    // Noted even when no rate is set yet, so the design is not retried on each block;
    // SetSampleRate clears the mark and so brings it back.
    designedFor_ = &ir;
    if (life_.SampleRate() <= 0.0f)
        return;
    const LowQualityData& data = gcLowQuality.cells[ir.model][ir.mic];
    for (int k = 0; k < kSectionCount; ++k) {
        const SectionRecord& r = data.sections[k];
        if (!r.enabled)
            continue; // its section keeps the coefficients it had
        float b[3] = {1.0f, 0.0f, 0.0f};
        float a[2] = {0.0f, 0.0f};
        switch (r.type) {
        case kHighPass: TK::Filter::MakeRBJHighPass(b, a, 1.0f, r.frequency, r.q, life_.SampleRate()); break;
        case kLowPass: TK::Filter::MakeRBJLowPass(b, a, 1.0f, r.frequency, r.q, life_.SampleRate()); break;
        case kPeaking: TK::Filter::MakeRBJPeaking(b, a, 1.0f, r.gainDb, r.frequency, r.q, life_.SampleRate()); break;
        case kHighShelf:
            TK::Filter::MakeRBJHighShelving(b, a, 1.0f, r.gainDb, r.frequency, r.q, life_.SampleRate());
            break;
        case kLowShelf:
            TK::Filter::MakeRBJLowShelving(b, a, 1.0f, r.gainDb, r.frequency, r.q, life_.SampleRate());
            break;
        default: continue;
        }
        sections_[k].SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
}

void Module::EnterRendition(bool high) noexcept
{
    // The rendition being entered starts from silence, so no old samples reappear.
    if (high) {
        ClearHistory();
    } else {
        for (auto& section : sections_)
            section.Reset();
    }
    renderedQuality_ = high;
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    // A pending quality change then waits for the next block that has samples.
    if (n < 1)
        return;
    // One load for the whole block keeps taps, length and indices from the same record, even if
    // Choose runs meanwhile.
    const ImpulseResponse& ir = *current_.load(std::memory_order_acquire);
    const bool high = quality_.load(std::memory_order_relaxed);
    if (high != renderedQuality_)
        EnterRendition(high);
    if (high) {
        Convolve(ir, in, out, n);
    } else {
        if (&ir != designedFor_)
            DesignSections(ir);
        RunSections(ir, in, out, n);
    }
}

void Module::Convolve(const ImpulseResponse& ir, const float* in, float* out, int n) noexcept
{
    if (!history_) {
        if (in != out)
            std::memmove(out, in, sizeof(float) * static_cast<unsigned>(n));
        return;
    }
    // Each piece of the block is appended to the history first, so in may be out; a table
    // switch needs nothing, since the history always holds the last kMaxTaps − 1 samples.
    const Platform::VectorKernels& kernels = Platform::ActiveKernels();
    while (n > 0) {
        // historyEnd_ is below kHistoryLength here, so m is at least 1. A block of 2000 starting
        // with historyEnd_ at 511 takes 1024 samples, folds back to 511, then takes the other 976
        // and ends at 1487.
        const int m = std::min(n, kHistoryLength - historyEnd_);
        float* fresh = history_ + historyEnd_;
        std::memcpy(fresh, in, sizeof(float) * static_cast<unsigned>(m));
        // At least 511 older samples lie before fresh, enough for a 512-tap table.
        kernels.convolve(ir.taps, ir.length, fresh, out, m);
        historyEnd_ += m;
        if (historyEnd_ == kHistoryLength) {
            std::memmove(history_, history_ + kHistoryLength - (kMaxTaps - 1), sizeof(float) * (kMaxTaps - 1));
            historyEnd_ = kMaxTaps - 1;
        }
        in += m;
        out += m;
        n -= m;
    }
}
void Module::RunSections(const ImpulseResponse& ir, const float* in, float* out, int n) noexcept
{
    if (in != out)
        std::memmove(out, in, sizeof(float) * static_cast<unsigned>(n));
    // The same enabled flags steer DesignSections, so a section that runs here has been designed
    // for this record once a rate is known.
    const LowQualityData& data = gcLowQuality.cells[ir.model][ir.mic];
    for (int k = 0; k < kSectionCount; ++k)
        if (data.sections[k].enabled)
            sections_[k].Process(out, out, n);
    Platform::ScaleBlock(out, n, gcSectionGains.linear[ir.model][ir.mic]);
}

} // namespace Vorn::Dorvek::FX::TWMO::Cabinet
