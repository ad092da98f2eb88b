// The chain holds the real tuners in sections 0 and 7: they listen to the block without
// changing it, and the engine bridge reaches them through the section proxies.

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include "Dorvek/FX/TWMO/Tuner/TunerTestRig.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

namespace TWMO = Vorn::Dorvek::FX::TWMO;
using namespace TunerTestRig;

TEST(TunersInChain, SectionsZeroAndSevenListenWithoutTouchingTheBlock)
{
    TWMO::Engine::Module chain;
    chain.SetMaxBufferSize(kBlock);
    chain.SetSampleRate(kSampleRate);
    auto* basic = chain.ModelIn<TWMO::Tuner::Module>(TWMO::Engine::kSectionTuner);
    auto* fine = chain.ModelIn<TWMO::TunerFine::Module>(TWMO::Engine::kSectionTunerFine);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(fine, nullptr);
    basic->RefreshRate(10.0f);

    // 24 semitones below A4 is two octaves: 440 / 4 = 110 Hz.
    const Note a2 = NoteFromA4(-24);
    const std::vector<float> tone = TestSupport::PluckedString(a2.hz, 0.5, static_cast<int>(2.0 * kSampleRate));
    std::vector<float> block(kBlock);
    // Only whole blocks are fed; a tail shorter than kBlock is dropped, so no read passes the end
    // of the tone.
    for (size_t start = 0; start + kBlock <= tone.size(); start += kBlock) {
        std::copy(tone.begin() + static_cast<long>(start), tone.begin() + static_cast<long>(start + kBlock),
                  block.begin());
        chain.ProcessTuner(block.data(), kBlock);
        // Both tuner calls run on the same buffer, and one exact comparison with the untouched
        // tone follows them. A change made by either call stops the test at that block.
        chain.ProcessPitchwise(block.data(), kBlock);
        ASSERT_TRUE(std::equal(block.begin(), block.end(), tone.begin() + static_cast<long>(start)));
    }

    TWMO::Tuner::NoteID note{};
    // octave and cents are reused for both tuners, so the basic tuner's octave has to be checked
    // before the second Detected call overwrites it. The final cents check therefore reads the
    // fine tuner, whose display counts hundreds of cents: 0.01 is one cent.
    int octave = -1;
    float cents = 0.0f;
    ASSERT_TRUE(basic->Detected(note, octave, cents));
    EXPECT_EQ(note, TWMO::Tuner::NoteID(a2.pitchClass));
    EXPECT_EQ(octave, a2.octave);
    TWMO::TunerFine::NoteID fineNote{};
    ASSERT_TRUE(fine->Detected(fineNote, octave, cents));
    EXPECT_EQ(fineNote, TWMO::TunerFine::NoteID(a2.pitchClass));
    EXPECT_EQ(octave, a2.octave);
    EXPECT_NEAR(cents, 0.0f, 0.01f);
}
