#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO::AmpCommon;

TEST(AmpTapers, AudioTaperAndCentredKnobs)
{
    EXPECT_NEAR(AudioTaper(0.5f), 0.1f, 1e-6f);
    EXPECT_EQ(AudioTaper(-0.1f), 0.0f);
    // The three tapers keep their own exponents to the last bit: the amps that use each were
    // voiced with it, and one in place of another moves their sound.
    for (float x : {0.013f, 0.3f, 0.5f, 0.77f}) {
        EXPECT_EQ(AudioTaper(x), std::pow(x, 3.321928f)) << x;
        EXPECT_EQ(AudioTaperD(x), std::pow(static_cast<double>(x), static_cast<double>(3.321928f))) << x;
        EXPECT_EQ(DoubleAudioTaper(x), std::pow(static_cast<double>(x), 3.3219281)) << x;
    }
    EXPECT_NE(AudioTaperD(0.3), DoubleAudioTaper(0.3));
    EXPECT_EQ(DoubleAudioTaper(-0.1), 0.0);
    EXPECT_FLOAT_EQ(CentredDb(0.0f, 10.0f, 12.0f), -10.0f);
    EXPECT_FLOAT_EQ(CentredDb(0.5f, 10.0f, 12.0f), 0.0f);
    EXPECT_FLOAT_EQ(CentredDb(1.0f, 10.0f, 12.0f), 12.0f);
    EXPECT_FLOAT_EQ(Blend(2.0f, 4.0f, 0.25f), 2.5f);
}

TEST(AmpTrim, ReadsBackTheDecibelsSetWithTheScaleFoldedIn)
{
    AmpTrim trim(0.5f);
    EXPECT_NEAR(trim.Db(), 0.0f, 1e-6f);
    for (float dB : {-12.0f, 0.0f, 3.5f, 18.0f}) {
        trim.SetDb(dB);
        EXPECT_NEAR(trim.Db(), dB, 1e-4f);
        EXPECT_NEAR(trim.Gain(), 0.5f * std::pow(10.0f, dB / 20.0f), 1e-5f);
    }
}
