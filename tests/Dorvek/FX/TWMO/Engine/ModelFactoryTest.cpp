/*
 * Pins down the factory's tables of makers: which ids they accept, which ids hold a maker, and how
 * one maker is swapped for another. The tables are reached through static calls and outlive a
 * single test, so the swap test puts the original maker back before it ends.
 */
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO::Engine;

TEST(ModelFactory, RefusesIdsOutsideTheEnumerations)
{
    auto maker = +[](Module&) { return ModelInstance{}; };
    // Usable ids run from 1 to the count minus one: 0 stands for no model and the count itself is
    // one past the end. Lookups outside that range give a null maker.
    EXPECT_FALSE(ModelFactory::RegisterAmp(0, maker));
    EXPECT_FALSE(ModelFactory::RegisterAmp(ModelFactory::kAmpIdCount, maker));
    EXPECT_FALSE(ModelFactory::RegisterStomp(-1, maker));
    EXPECT_EQ(ModelFactory::AmpMaker(-5), nullptr);
    EXPECT_EQ(ModelFactory::StompMaker(ModelFactory::kStompIdCount), nullptr);
}

// The models that have landed. A model's own change adds its id here; an id missing from
// the factory leaves its section empty (amps: the pass-through).
TEST(ModelFactory, RegisteredIdsAreTheModelsThatExist)
{
    EXPECT_EQ(ModelFactory::RegisteredAmpIds(),
              (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(
        ModelFactory::RegisteredStompIds(),
        (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                          23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
}

TEST(ModelFactory, ReplacingAMakerHandsBackTheOneItReplaced)
{
    // The plus turns the lambda into a plain function pointer, which is what lets the makers be
    // compared for equality below.
    auto probe = +[](Module&) { return ModelInstance{}; };
    const ModelMaker original = ModelFactory::StompMaker(2);
    EXPECT_EQ(ModelFactory::ReplaceStompMaker(2, probe), original);
    EXPECT_EQ(ModelFactory::StompMaker(2), probe);
    EXPECT_EQ(ModelFactory::ReplaceStompMaker(2, original), probe);
    EXPECT_EQ(ModelFactory::StompMaker(2), original);
    EXPECT_EQ(ModelFactory::ReplaceAmpMaker(0, probe), nullptr); // amp 0 is never built
    EXPECT_EQ(ModelFactory::AmpMaker(0), nullptr);
}
