#include "AppEngineFixture.h"

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"

// The screens reach the program's engine through the interface: installing it makes it the
// shared one, and releasing it leaves none behind to be called after it is gone.
TEST_F(AppEngineTest, TheInstalledEngineIsTheSharedOneUntilReleased)
{
    KelvoAppEngine::installShared(std::make_unique<KelvoAppEngine>(services));
    ASSERT_TRUE(IKelvoAppEngine::hasShared());
    EXPECT_EQ(&IKelvoAppEngine::shared(), static_cast<IKelvoAppEngine*>(&KelvoAppEngine::shared()));

    auto released = KelvoAppEngine::releaseShared();
    EXPECT_FALSE(IKelvoAppEngine::hasShared());
    EXPECT_THROW(IKelvoAppEngine::shared(), std::logic_error);
}
