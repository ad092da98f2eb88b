/*
 * Tests the engine that runs a block through a fixed row of eight sections: tuners, four stomps,
 * an amp and a cabinet. Probe models are put in the factory under a real stomp or amp id for the
 * length of a test, so selecting that id places an object that records what the engine does to it.
 * ModelIn then fetches the object by its type and gives null when the section holds something
 * else. Most tests set rate and block limit, select or bypass sections, run a block, and read the
 * samples or the probe's counters.
 */
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_DeviceModelToFilter.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/FX/TWMO/Engine/EngineProbes.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek::FX::TWMO::Engine;
using EngineTesting::ModelIn;
using EngineTesting::ProbeAmp;
using EngineTesting::ProbeModel;
using EngineTesting::ProbeShaping;
using EngineTesting::ProbeVocal;
using EngineTesting::ScopedProbe;

namespace {

// The owner's start-up: rate, block limit.
void BringIntoService(Module& engine, int blockLimit = 128)
{
    // A model selected after this gets both values as it is placed, and models already in the
    // chain get them from these calls.
    engine.SetSampleRate(44100.0f);
    engine.SetMaxBufferSize(blockLimit);
}

// Takes the block by value and writes to a second buffer, so the caller's input stays as it was
// for comparison. The block may not be longer than the limit given to the engine.
std::vector<float> Chain(Module& engine, std::vector<float> block)
{
    std::vector<float> out(block.size());
    engine.Process(block.data(), out.data(), static_cast<int>(block.size()));
    return out;
}

// Ids under which the probes are registered. While a probe is in place, its maker answers for the
// id instead of the usual model.
constexpr int kProbeStompId = kStompDelay;
constexpr int kProbeAmpId = kAmpBrekkaCragvel50; // has a reverb-quality switch

} // namespace

TEST(EngineModule, SpinLockIsTheFirstMember)
{
    Module engine;
    // Fails as soon as another member is declared ahead of the lock, or when the class gains its
    // first virtual function, since common compilers put the table pointer at the start of the
    // object.
    EXPECT_EQ(static_cast<void*>(&engine), static_cast<void*>(&engine.spinLock));
    EXPECT_EQ(engine.spinLock.load(), 0);
}

TEST(EngineModule, DefaultChainHoldsTunersAmpOneAndTheCabinet)
{
    Module engine;
    EXPECT_EQ(engine.AmpId(), kAmpOstrelReverb);
    for (int s : {kSectionTuner, kSectionAmp, kSectionCabinet, kSectionTunerFine}) {
        EXPECT_NE(engine.SectionWrapper(s), nullptr) << s;
        EXPECT_NE(engine.SectionProxy(s), nullptr) << s;
        EXPECT_FALSE(engine.SectionBypassed(s)) << s;
    }
    for (int s = kSectionStomp1; s <= kSectionStomp4; ++s) {
        // An empty stomp has neither wrapper nor proxy, so code that walks the sections must
        // expect null here.
        EXPECT_EQ(engine.SectionWrapper(s), nullptr) << s;
        EXPECT_EQ(engine.SectionProxy(s), nullptr) << s;
    }
    auto* cabinet = ModelIn<Cabinet::Module>(engine, kSectionCabinet);
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->CurrentModel(), 1);
    EXPECT_EQ(cabinet->CurrentMic(), Cabinet::kMicSM57);
}

TEST(EngineModule, EmptyStompsAndBypassedAmpAndCabinetGiveTheInputClipped)
{
    Module engine;
    BringIntoService(engine);
    // The default chain already holds an amp and a cabinet. With both bypassed, what is left
    // between input and output is the final clip.
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    std::vector<float> in(128);
    for (int i = 0; i < 128; ++i)
        in[static_cast<std::size_t>(i)] = -3.0f + 6.0f * static_cast<float>(i) / 127.0f;
    const auto out = Chain(engine, in);
    // The ramp runs from -3 to 3, so the comparison covers both limits as well as the values
    // between them, which must come through bit for bit.
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(out[i], std::fmin(1.0f, std::fmax(-1.0f, in[i]))) << i;
}

TEST(EngineModule, ClipCoversWholeGroupsOfFourAndPassesNaN)
{
    Module engine;
    BringIntoService(engine, 256);
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    // 130 samples are 32 groups of four and two left over. The clip works on whole groups, so
    // samples 128 and 129 keep their -2 and 2; a block length that is a multiple of four has no
    // such tail.
    std::vector<float> in(130);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = i % 2 ? 2.0f : -2.0f;
    auto out = Chain(engine, in);
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ(out[i], i % 2 ? 1.0f : -1.0f) << i;
    EXPECT_EQ(out[128], -2.0f);
    EXPECT_EQ(out[129], 2.0f);

    // NaN must stay NaN instead of turning into a limit, and it may not disturb its neighbours: -7
    // in the same group is still clipped to -1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    out = Chain(engine, {nan, 0.5f, nan, -7.0f});
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], 0.5f);
    EXPECT_TRUE(std::isnan(out[2]));
    EXPECT_EQ(out[3], -1.0f);
}

TEST(EngineModule, TunerSectionsNeverTouchTheBlock)
{
    Module plain, tunersBypassed;
    BringIntoService(plain);
    BringIntoService(tunersBypassed);
    tunersBypassed.BypassSection(kSectionTuner, true);
    tunersBypassed.BypassSection(kSectionTunerFine, true);
    const auto in = TestSupport::Sine(440.0, 0.5, 128);
    auto copy = in;
    plain.ProcessTuner(copy.data(), 128);
    plain.ProcessPitchwise(copy.data(), 128);
    EXPECT_EQ(copy, in);
    // Amp and cabinet carry state from block to block, so eight blocks in a row would also show a
    // difference that builds up slowly. The tuner calls made earlier on one engine may not have
    // touched that state either.
    for (int block = 0; block < 8; ++block)
        EXPECT_EQ(Chain(plain, in), Chain(tunersBypassed, in)) << block;
}

TEST(EngineModule, BypassPassesTheBlockAndLeavingItResetsTheModelOnce)
{
    auto probe = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeModel>);
    Module engine;
    BringIntoService(engine);
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    engine.SelectStomp(kSectionStomp2, static_cast<Stomps>(kProbeStompId));
    auto* model = ModelIn<ProbeModel>(engine, kSectionStomp2);
    ASSERT_NE(model, nullptr);
    // The probe's gain starts at 0.5, so 0.8 in gives 0.4 out when it runs and 0.8 when it is
    // passed over.
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.4f); // processed: x 0.5

    engine.BypassSection(kSectionStomp2, true);
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.8f);
    engine.BypassSection(kSectionStomp2, true);
    // Entering bypass, even twice, does not reset the model. The reset belongs to the change from
    // bypassed to active, so that no stale sound is heard when the model comes back.
    EXPECT_EQ(model->resets, 0);

    engine.BypassSection(kSectionStomp2, false);
    EXPECT_EQ(model->resets, 1);
    engine.BypassSection(kSectionStomp2, false);
    // The section was already active, so there is no change and no second reset.
    EXPECT_EQ(model->resets, 1);
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.4f);

    // An empty section only stores the flag.
    engine.BypassSection(kSectionStomp4, true);
    EXPECT_TRUE(engine.SectionBypassed(kSectionStomp4));
    engine.BypassSection(kSectionStomp4, false);
    EXPECT_EQ(model->resets, 1);
}

TEST(EngineModule, BlockLimitAndRateReachEverySectionAndTheVocalChainGets128)
{
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeModel>);
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeAmp>);
    Module engine;
    for (int s = kSectionStomp1; s <= kSectionStomp4; ++s)
        engine.SelectStomp(static_cast<Sections>(s), static_cast<Stomps>(kProbeStompId));
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    // One section is bypassed before the values are set, because a model that missed them would
    // run with the wrong ones once its bypass ends.
    engine.BypassSection(kSectionStomp3, true);
    engine.SetMaxBufferSize(256);
    engine.SetSampleRate(48000.0f);
    for (int s = kSectionStomp1; s <= kSectionStomp4; ++s) {
        EXPECT_EQ(ModelIn<ProbeModel>(engine, s)->maxBufferSize, 256) << s;
        EXPECT_EQ(ModelIn<ProbeModel>(engine, s)->sampleRate, 48000.0f) << s;
    }
    EXPECT_EQ(ModelIn<ProbeAmp>(engine, kSectionAmp)->maxBufferSize, 256);
    // The shared vocal chain keeps its own limit of 128, although the engine and its sections now
    // take 256.
    EXPECT_EQ(engine.VocalChain().MaxBufferSize(), 128);
    EXPECT_EQ(engine.MaxBufferSize(), 256);

    // A model selected later gets the stored limit and rate at once.
    engine.SelectStomp(kSectionStomp1, static_cast<Stomps>(kProbeStompId));
    // The new object has seen no setter call from the test, so these values can come only from
    // what the engine stored.
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionStomp1)->maxBufferSize, 256);
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionStomp1)->sampleRate, 48000.0f);
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionStomp1)->initialised, 1);
}

TEST(EngineModule, ResetReachesEveryOccupiedSectionWhateverItsBypass)
{
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeModel>);
    Module engine;
    BringIntoService(engine);
    engine.SelectStomp(kSectionStomp1, static_cast<Stomps>(kProbeStompId));
    engine.SelectStomp(kSectionStomp4, static_cast<Stomps>(kProbeStompId));
    engine.BypassSection(kSectionStomp4, true);
    engine.Reset();
    // The count is exactly 1, so neither placing a model nor bypassing it may add a reset of its
    // own.
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionStomp1)->resets, 1);
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionStomp4)->resets, 1);
}

TEST(EngineModule, DeviceDecidesCabinetAndReverbQuality)
{
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeAmp>);
    Module engine;
    BringIntoService(engine);
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    // Without the amp the impulse reaches the cabinet unchanged.
    engine.BypassSection(kSectionAmp, true);
    // Tells whether the cabinet runs at full quality: its answer to an impulse must then equal the
    // first 128 entries of the default table exactly. The reset clears what the previous call left
    // behind, which would otherwise add to the answer.
    auto cabinetPlaysItsTable = [&engine] {
        engine.Reset();
        auto in = TestSupport::Impulse(128);
        const auto out = Chain(engine, in);
        for (int k = 0; k < 128; ++k)
            if (out[static_cast<std::size_t>(k)] != Cabinet::gc1x12_SM57[k])
                return false;
        return true;
    };

    // The three devices cover different pairs of settings: 11 has both reverb and cabinet low, 14
    // has both full, and 3 mixes them, so one flag cannot stand for the two.
    engine.DetectedDevice(static_cast<DeviceModels::ID>(11));
    EXPECT_FALSE(engine.ReverbQuality());
    EXPECT_FALSE(ModelIn<ProbeAmp>(engine, kSectionAmp)->reverbQuality);
    EXPECT_FALSE(cabinetPlaysItsTable());

    engine.DetectedDevice(static_cast<DeviceModels::ID>(14));
    EXPECT_TRUE(engine.ReverbQuality());
    EXPECT_TRUE(ModelIn<ProbeAmp>(engine, kSectionAmp)->reverbQuality);
    EXPECT_TRUE(cabinetPlaysItsTable());

    // Reverb low, cabinet full.
    engine.DetectedDevice(static_cast<DeviceModels::ID>(3));
    EXPECT_FALSE(ModelIn<ProbeAmp>(engine, kSectionAmp)->reverbQuality);
    EXPECT_TRUE(cabinetPlaysItsTable());
}

// The same flag decides whether the amp's and the stomps' waveshapers run anti-aliased: a
// model gets it when it is placed, and again whenever the device is reported.
TEST(EngineModule, AmpsAndStompsGetTheDeviceQualityForTheirWaveshapers)
{
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeShaping>);
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeShaping>);
    Module engine;
    BringIntoService(engine);
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    engine.SelectStomp(kSectionStomp2, static_cast<Stomps>(kProbeStompId));
    // No device has been reported yet, and the quality is already on: this is the engine's
    // starting state.
    EXPECT_TRUE(ModelIn<ProbeShaping>(engine, kSectionAmp)->antiAliasing);
    EXPECT_TRUE(ModelIn<ProbeShaping>(engine, kSectionStomp2)->antiAliasing);

    engine.DetectedDevice(static_cast<DeviceModels::ID>(2)); // a device without the quality
    EXPECT_FALSE(ModelIn<ProbeShaping>(engine, kSectionAmp)->antiAliasing);
    EXPECT_FALSE(ModelIn<ProbeShaping>(engine, kSectionStomp2)->antiAliasing);
    engine.SelectStomp(kSectionStomp3, static_cast<Stomps>(kProbeStompId));
    EXPECT_FALSE(ModelIn<ProbeShaping>(engine, kSectionStomp3)->antiAliasing);
    // One call at placement is enough; a second would mean that the engine sets the model up
    // twice.
    EXPECT_EQ(ModelIn<ProbeShaping>(engine, kSectionStomp3)->antiAliasingCalls, 1);

    engine.DetectedDevice(static_cast<DeviceModels::ID>(0));
    for (int section : {kSectionStomp2, kSectionStomp3, kSectionAmp})
        EXPECT_TRUE(ModelIn<ProbeShaping>(engine, section)->antiAliasing) << section;
}

// What the shapers of a whole rig delay the sound by stays within the budget: past it the
// dearest models run lightly, one at a time, then the stomps' shapers run plain, the amp's
// last; a model taken out gives its share back.
TEST(EngineModule, TheRigsShapersStayWithinTheirDelayBudget)
{
    using Level = Vorn::Dorvek::TK::AntiAliasingLevel;
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeShaping>);
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeShaping>);
    // These delays are static and shared by all probes, so the old values are kept here and put
    // back at the end for the tests that follow.
    const float asSet = ProbeShaping::delayAsSet, light = ProbeShaping::delayLight;
    ProbeShaping::delayAsSet = 5.0f;
    ProbeShaping::delayLight = 2.5f;
    Module engine;
    BringIntoService(engine);
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    engine.SelectStomp(kSectionStomp1, static_cast<Stomps>(kProbeStompId));
    // Two models at 5 samples each fit the budget, so both stay as they were set.
    EXPECT_FLOAT_EQ(engine.AntiAliasingDelaySamples(), 10.0f);
    for (int section = kSectionStomp2; section <= kSectionStomp4; ++section)
        engine.SelectStomp(static_cast<Sections>(section), static_cast<Stomps>(kProbeStompId));
    // Lists the levels in section order, the four stomps first and the amp last. Each of these
    // sections must hold a probe, since the pointer is not checked.
    auto levels = [&] {
        std::vector<Level> found;
        for (int section = kSectionStomp1; section <= kSectionAmp; ++section)
            found.push_back(ModelIn<ProbeShaping>(engine, section)->level);
        return found;
    };
    // 25 samples as set: four of the five models step down to 15.
    EXPECT_EQ(levels(),
              (std::vector<Level>{Level::kLight, Level::kLight, Level::kLight, Level::kLight, Level::kAsSet}));
    // Five models cost 25. Each step to light saves 2.5, giving 22.5, 20, 17.5 and 15, where it
    // stops. So 17.5 is still over the budget, and with equal costs the stomps give way before the
    // amp.
    EXPECT_FLOAT_EQ(engine.AntiAliasingDelaySamples(), 15.0f);

    // Even lightly the five are over it (20): a stomp's shapers run plain, the amp keeps its.
    ProbeShaping::delayAsSet = 8.0f;
    ProbeShaping::delayLight = 4.0f;
    // Changing the static delays tells the engine nothing, so the levels have to be worked out
    // again by hand.
    engine.UpdateAntiAliasing();
    EXPECT_EQ(levels(), (std::vector<Level>{Level::kOff, Level::kLight, Level::kLight, Level::kLight, Level::kLight}));
    // Five light models cost 5 * 4 = 20, which is too much. One plain stomp adds no delay, leaving
    // 4 * 4 = 16, which fits.
    EXPECT_FLOAT_EQ(engine.AntiAliasingDelaySamples(), 16.0f);

    for (int section = kSectionStomp2; section <= kSectionStomp4; ++section)
        engine.SelectStomp(static_cast<Sections>(section), kStompNone);
    // Emptying three stomps makes the engine share out the budget anew without being asked. The
    // two models left cost 8 + 8 = 16 as set, so even the stomp that ran plain returns to its full
    // level.
    EXPECT_EQ(ModelIn<ProbeShaping>(engine, kSectionStomp1)->level, Level::kAsSet);
    EXPECT_EQ(ModelIn<ProbeShaping>(engine, kSectionAmp)->level, Level::kAsSet);
    EXPECT_FLOAT_EQ(engine.AntiAliasingDelaySamples(), 16.0f);
    ProbeShaping::delayAsSet = asSet;
    ProbeShaping::delayLight = light;
}

TEST(EngineModule, ANewAmpGetsTheDeviceReverbQualityBeforeItsFirstBlock)
{
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeAmp>);
    Module engine;
    BringIntoService(engine);
    // The device is reported before the amp exists, so the engine has to remember the quality and
    // hand it over on placement.
    engine.DetectedDevice(static_cast<DeviceModels::ID>(1));
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    Chain(engine, std::vector<float>(128, 0.1f));
    // Reads what the probe noted during its first block; the current flag would also be right if
    // the switch had come a block too late.
    EXPECT_FALSE(ModelIn<ProbeAmp>(engine, kSectionAmp)->qualityAtFirstBlock);
}

// The quality switch reaches an amp because its type offers one: exactly the spring-reverb
// amps get the hook from the factory, and an amp with a reverb of its own but no switch
// (amp 18) does not.
TEST(EngineModule, ExactlyTheSpringReverbAmpsGetTheQualitySwitch)
{
    const Amps withSwitch[] = {
        kAmpOstrelReverb,       kAmpVoxAC30,          kAmpMarshallJCM800,        kAmpMesaTriple,
        kAmpDravelOstrelReverb, kAmpDravelVantorel,   kAmpDravel65MorvaleReverb, kAmpDravelPavrine,
        kAmpBrekkaCragvel50,    kAmpBrekkaGaleborn200};
    Module engine;
    // Starts at 1 because id 0 means no amp. Ids without a maker are skipped, as they have no
    // instance to look at.
    for (int id = 1; id < ModelFactory::kAmpIdCount; ++id) {
        const ModelMaker maker = ModelFactory::AmpMaker(id);
        if (!maker)
            continue;
        const bool expected =
            std::find(std::begin(withSwitch), std::end(withSwitch), static_cast<Amps>(id)) != std::end(withSwitch);
        // The hook is null for a type without the switch. Comparing both ways catches an amp that
        // lost its hook as well as one that gained it without being listed.
        EXPECT_EQ(maker(engine).reverbQuality != nullptr, expected) << "amp " << id;
    }
    // The loop would pass over this amp without a word if its maker were gone, so its presence is
    // checked apart.
    EXPECT_NE(ModelFactory::AmpMaker(kAmpRandallWarhead), nullptr);
}

TEST(EngineModule, DeviceModelToFilterFollowsTheDeviceTable)
{
    const int gainDevices[] = {6, 7, 8, 9, 10, 15, 19, 20, 21, 22};
    // The range runs past both ends of the listed ids, so unknown devices such as -1 and 24 must
    // get the flat filter too.
    for (int id = -1; id <= 24; ++id) {
        bool gain = false;
        for (int g : gainDevices)
            gain |= g == id;
        EXPECT_EQ(DeviceModelToFilter(static_cast<DeviceModels::ID>(id)),
                  gain ? InputFilter::Module::kFilterGain11dB : InputFilter::Module::kFilterFlat)
            << id;
    }
}

TEST(EngineModule, SelectingTheSameIdAgainGivesAFreshModel)
{
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeModel>);
    Module engine;
    BringIntoService(engine);
    engine.SelectStomp(kSectionStomp3, static_cast<Stomps>(kProbeStompId));
    auto* first = ModelIn<ProbeModel>(engine, kSectionStomp3);
    // Leaves three traces on the first model, a changed gain, a processed block and a bypass, so
    // that anything carried over to the next one shows.
    first->Gain(0.9f);
    Chain(engine, std::vector<float>(128, 0.1f));
    engine.BypassSection(kSectionStomp3, true);

    // Cleared just before the swap, so the counts below belong to the removal of the old model. It
    // must be shut down once and destroyed once.
    ProbeModel::counters = {};
    engine.SelectStomp(kSectionStomp3, static_cast<Stomps>(kProbeStompId));
    EXPECT_EQ(ProbeModel::counters.deinitialised, 1);
    EXPECT_EQ(ProbeModel::counters.destroyed, 1);
    auto* second = ModelIn<ProbeModel>(engine, kSectionStomp3);
    ASSERT_NE(second, nullptr);
    // The addresses are not compared, as the allocator may hand the same one out again; the
    // starting values prove that the object is new.
    EXPECT_EQ(second->gain, 0.5f);
    EXPECT_EQ(second->blocks, 0);
    // The bypass belongs to the section, yet a new selection clears it, so a stomp just chosen is
    // heard at once.
    EXPECT_FALSE(engine.SectionBypassed(kSectionStomp3));
}

TEST(EngineModule, EmptyingAStompDeletesItsModelAndPassesTheBlock)
{
    auto stomp = ScopedProbe::Stomp(kProbeStompId, &MakeModelInstance<ProbeModel>);
    Module engine;
    BringIntoService(engine);
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    engine.SelectStomp(kSectionStomp3, static_cast<Stomps>(kProbeStompId));
    ProbeModel::counters = {};
    engine.SelectStomp(kSectionStomp3, kStompNone);
    // Both counts must be 1: destroying without the shut-down call, or shutting down without
    // destroying, would fail here.
    EXPECT_EQ(ProbeModel::counters.deinitialised, 1);
    EXPECT_EQ(ProbeModel::counters.destroyed, 1);
    EXPECT_EQ(engine.SectionWrapper(kSectionStomp3), nullptr);
    EXPECT_EQ(engine.SectionProxy(kSectionStomp3), nullptr);
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.8f);
}

TEST(EngineModule, AmpZeroIsAPassThroughThatNoCastReaches)
{
    auto amp = ScopedProbe::Amp(kProbeAmpId, &MakeModelInstance<ProbeAmp>);
    Module engine;
    BringIntoService(engine);
    engine.BypassSection(kSectionCabinet, true);
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    engine.SelectAmp(kAmpNone);
    EXPECT_EQ(engine.AmpId(), kAmpNone);
    // Unlike an empty stomp, the amp section keeps a wrapper and a proxy when no amp is chosen, so
    // the null result of the typed lookups below comes from the type and not from an empty
    // section.
    ASSERT_NE(engine.SectionWrapper(kSectionAmp), nullptr);
    ASSERT_NE(engine.SectionProxy(kSectionAmp), nullptr);
    EXPECT_EQ(ModelIn<ProbeAmp>(engine, kSectionAmp), nullptr);
    EXPECT_EQ(ModelIn<ProbeModel>(engine, kSectionAmp), nullptr);
    EXPECT_EQ(ModelIn<Cabinet::Module>(engine, kSectionAmp), nullptr);
    engine.DetectedDevice(static_cast<DeviceModels::ID>(11)); // nothing to reach, nothing breaks
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f}), (std::vector<float>{0.8f, 0.4f, 0.0f, -0.4f}));
}

TEST(EngineModule, IdsWithoutAModelAndOutOfRangeCallsLeaveTheChainSound)
{
    // A null maker stands for an id that is known but has no model behind it.
    auto unbuilt = ScopedProbe::Stomp(kProbeStompId, nullptr);
    auto unbuiltAmp = ScopedProbe::Amp(kProbeAmpId, nullptr);
    Module engine;
    BringIntoService(engine);
    engine.SelectStomp(kSectionStomp1, static_cast<Stomps>(kProbeStompId));
    EXPECT_EQ(engine.SectionWrapper(kSectionStomp1), nullptr);
    engine.SelectStomp(kSectionStomp1, static_cast<Stomps>(99));
    EXPECT_EQ(engine.SectionWrapper(kSectionStomp1), nullptr);
    engine.SelectAmp(static_cast<Amps>(kProbeAmpId));
    // The engine keeps an id in range even when it has no model, whereas 40 is out of range and is
    // stored as kAmpNone. In both cases the amp section falls back to the pass-through.
    EXPECT_EQ(engine.AmpId(), kProbeAmpId);
    EXPECT_EQ(ModelIn<ProbeAmp>(engine, kSectionAmp), nullptr);
    engine.SelectAmp(static_cast<Amps>(40));
    EXPECT_EQ(engine.AmpId(), kAmpNone);
    ASSERT_NE(engine.SectionWrapper(kSectionAmp), nullptr);

    // The fixed sections are never replaced, and sections outside 0 to 7 are ignored.
    DorvekWrapper* cabinet = engine.SectionWrapper(kSectionCabinet);
    engine.SelectStomp(kSectionCabinet, kStompChorus);
    engine.SelectStomp(kSectionTuner, kStompChorus);
    engine.SelectStomp(static_cast<Sections>(12), kStompChorus);
    engine.BypassSection(static_cast<Sections>(-1), true);
    engine.BypassSection(static_cast<Sections>(8), true);
    // The same pointer shows that the cabinet was neither replaced nor rebuilt by the calls above.
    EXPECT_EQ(engine.SectionWrapper(kSectionCabinet), cabinet);
    EXPECT_EQ(engine.SectionProxy(12), nullptr);
    // Reading out of range is harmless as well: the proxy is null and the bypass flag false, even
    // after an attempt to set that flag.
    EXPECT_FALSE(engine.SectionBypassed(8));
}

TEST(EngineModule, AVocalStompInTheFirstSectionRunsOnTheSharedChain)
{
    auto vocal = ScopedProbe::Stomp(kStompVocalPitchFix, &MakeVocalInstance<ProbeVocal, 1>);
    Module engine;
    BringIntoService(engine);
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    engine.SelectStomp(kSectionStomp1, kStompVocalPitchFix);
    auto* wrapper = ModelIn<ProbeVocal>(engine, kSectionStomp1);
    ASSERT_NE(wrapper, nullptr);
    // The wrapper holds the engine's own vocal chain, not a copy, so the slot checks below look at
    // the chain it runs on.
    EXPECT_EQ(wrapper->chain, &engine.VocalChain());
    EXPECT_EQ(wrapper->inChannels, 1);
    EXPECT_EQ(wrapper->outChannels, 1);
    EXPECT_EQ(engine.VocalChain().EffectInSlot(1), 1);
    // The vocal probe leaves a quarter of the input, 0.8 * 0.25 = 0.2, unlike the plain probe's
    // half.
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.2f); // the wrapper ran in place

    // Leaving section 1 clears the chain's slot.
    engine.SelectStomp(kSectionStomp1, kStompNone);
    EXPECT_EQ(engine.VocalChain().EffectInSlot(1), 0);
}

TEST(EngineModule, ARefusedVocalStompLogsTheRefusalAndPassesTheBlock)
{
    auto pitchFix = ScopedProbe::Stomp(kStompVocalPitchFix, &MakeVocalInstance<ProbeVocal, 1>);
    auto morph = ScopedProbe::Stomp(kStompVocalMorph, &MakeVocalInstance<ProbeVocal, 2>);
    Module engine;
    BringIntoService(engine);
    engine.BypassSection(kSectionAmp, true);
    engine.BypassSection(kSectionCabinet, true);
    engine.SelectStomp(kSectionStomp1, kStompVocalPitchFix);
    // With the first vocal stomp out of the way, a change in the output could come only from the
    // refused one.
    engine.BypassSection(kSectionStomp1, true);

    // Both streams are captured around the one call, so the message must appear exactly once, on
    // the error stream and nowhere else.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine.SelectStomp(kSectionStomp2, kStompVocalMorph);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: tried to set invalid FX combination.\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The refusal leaves the earlier entry in place and enters nothing in slot 2, where 0 means
    // empty.
    EXPECT_EQ(engine.VocalChain().EffectInSlot(1), 1);
    EXPECT_EQ(engine.VocalChain().EffectInSlot(2), 0);
    EXPECT_NE(ModelIn<ProbeVocal>(engine, kSectionStomp2), nullptr); // the section holds it
    EXPECT_EQ(Chain(engine, {0.8f, 0.4f, 0.0f, -0.4f})[0], 0.8f);    // and plays nothing of it

    // Removing the refused stomp leaves the chain's table alone.
    engine.SelectStomp(kSectionStomp2, kStompNone);
    // Clearing must go by what the chain accepted. If removing the refused stomp wiped the slot,
    // the vocal effect still held by section 1 would lose its place.
    EXPECT_EQ(engine.VocalChain().EffectInSlot(1), 1);
}
