// The full tuner on the real engine: a note played through the null device reaches the
// live view through the fine tuner.

#include "AppEngineFixture.h"

#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/Host.h"

#include <cmath>

// Reads the result off the tuner's own label and lines. The host and the registered classes come
// first, because the views are built with them.
TEST_F(AppEngineTest, APlayedA440ShowsAInTuneOnTheFullTuner)
{
    TestSupport::UI::Host host("phone");
    registerWidgetClasses(Platform::UI::ClassRegistry::shared());
    PitchwiseViewController::registerClasses(Platform::UI::ClassRegistry::shared());
    auto& e = Start();
    // The controller is handed no engine, so the shared one is set before it is made. It is
    // cleared after the tuner's scope has closed.
    IKelvoAppEngine::setShared(&e);
    delegate.unmuteOnRouteChange = &e;
    e.hardwareUnmute();
    e.play();
    ASSERT_TRUE(e.isPlaying());
    {
        auto tuner = std::make_shared<PitchwiseViewController>(nullptr, 568.0f);
        tuner->view()->setFrame(Platform::UI::Rect(0, 0, 320, 536));
        // The two transition calls frame the moment the view enters the window, one before and one
        // after.
        tuner->beginAppearanceTransition(true, false);
        host.window().addSubview(tuner->view());
        tuner->endAppearanceTransition();
        tuner->setTunerOn(true);
        const int block = 256;
        std::vector<float> in(block), l(block), r(block);
        double phase = 0.0;
        // 44100 / 256 gives 172 whole blocks, 44032 frames, just under a second.
        for (int b = 0; b < 44100 / block; ++b) {
            for (auto& s : in) {
                s = 0.5f * static_cast<float>(std::sin(phase));
                phase += 2.0 * M_PI * 440.0 / 44100.0;
            }
            const float* inputs[2] = {in.data(), in.data()};
            float* outputs[2] = {l.data(), r.data()};
            nullDevice->RenderBlock(inputs, 2, outputs, 2, block);
        }
        // One frame at 60 per second and a little over, so that rounding cannot leave the
        // display's update short of due.
        host.advance(1.0 / 60.0 + 1e-4);
        auto& live = *tuner->livePanel();
        EXPECT_EQ(live.noteLabel->text(), "A4");
        // In tune means the middle line fully shown and both wings hidden.
        EXPECT_FLOAT_EQ(live.middleLine->alpha(), 1);
        EXPECT_FLOAT_EQ(live.leftValueWing->alpha(), 0);
        EXPECT_FLOAT_EQ(live.rightValueWing->alpha(), 0);
        tuner->closePressed(nullptr);
    }
    IKelvoAppEngine::setShared(nullptr);
}
