/*
 * Walks the stomp ids from 1 up to the count and requires a model for each, passing over the vocal
 * ids without checking them.
 */
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO::Engine;

TEST(RegisteredStomps, EveryStompIdButTheVocalOnesHasItsModel)
{
    const int vocal[] = {22, 23, 24, 25, 40}; // wrappers of the engine's shared vocal chain
    const auto ids = ModelFactory::RegisteredStompIds();
    for (int id = 1; id < ModelFactory::kStompIdCount; ++id) {
        if (std::find(std::begin(vocal), std::end(vocal), id) != std::end(vocal))
            continue;
        // The id list and the maker lookup are separate calls, so both must know the id.
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "stomp id " << id;
        EXPECT_NE(ModelFactory::StompMaker(id), nullptr) << "stomp id " << id;
    }
}
