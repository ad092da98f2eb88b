// One frame of a pattern dragged out of the drum screen's rotary selector, with the mean and
// the worst: the finger moves, the ring's hit test answers what lies under it, the drag shape
// takes its new position and its path is built and drawn with its two shadows into an image
// of the selector's size at the screen's scale. Judged against one 60 Hz frame.

#include "Application/Sources/DrumsMachine/Gui/TWArcAnim.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcButton.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr float kSide = 320;

void BM_RotarySegmentDragFrame(benchmark::State& state)
{
    Platform::VirtualClock clock;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    auto ring = View::make(Rect(0, 0, kSide, kSide));
    window->addSubview(ring);
    const auto radii = TWArcButton::ringRadii(true);
    std::vector<std::shared_ptr<TWArcButton>> segments;
    for (int i = 0; i < 8; ++i) {
        auto segment = TWArcButton::make(Rect(0, 0, kSide, kSide));
        segment->setArc(45.0f * static_cast<float>(i) + 0.5f, 44, radii.inner, radii.outer);
        segment->setLabelText("Main A");
        segment->setMagnifyFactor(4);
        ring->addSubview(segment);
        segments.push_back(segment);
    }
    auto anim = TWArcAnim::make(Rect(0, 0, kSide, kSide), true);
    window->addSubview(anim);
    anim->setShapeFrom(segments[5]);
    const Point start = anim->center();
    ImageContext image({kSide, kSide}, 2.0f);

    // Up and down the whole travel, a point a frame, over every segment in turn.
    float dy = 0, step = -1;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        dy += step;
        if (dy <= -TWArcAnim::kTravel || dy >= 0)
            step = -step;
        const float angle = 200.0f - dy * 3.0f;
        const auto under = window->hitTest(
            Point{kSide / 2 + 110 * std::cos(angle / 57.29578f), kSide / 2 + 110 * std::sin(angle / 57.29578f)});
        anim->updateCenter(Point{start.x, start.y + dy});
        image.canvas().save();
        anim->draw(image.canvas());
        image.canvas().restore();
        benchmark::DoNotOptimize(under);
    });
}
BENCHMARK(BM_RotarySegmentDragFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
