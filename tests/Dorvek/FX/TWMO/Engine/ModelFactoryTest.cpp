#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO::Engine;

TEST(ModelFactory, RefusesIdsOutsideTheEnumerations)
{
    auto maker = +[](Module&) { return ModelInstance{}; };
    EXPECT_FALSE(ModelFactory::RegisterAmp(0, maker));
    EXPECT_FALSE(ModelFactory::RegisterAmp(ModelFactory::kAmpIdCount, maker));
    EXPECT_FALSE(ModelFactory::RegisterStomp(-1, maker));
    EXPECT_EQ(ModelFactory::AmpMaker(-5), nullptr);
    EXPECT_EQ(ModelFactory::StompMaker(ModelFactory::kStompIdCount), nullptr);
}
