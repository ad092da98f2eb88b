// What the interface costs per frame: a whole tablet screen of image controls drawn from
// double-scale art at window scale 1 (the budget is one 30 Hz frame, 33 ms), and one meter
// tick, which redraws only the meter (budget 1 ms). Each reports the mean and the worst.

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"

#include "FrameTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Platform::UI;

namespace {

// Each control is a button with a label: five rows of eight.
constexpr int kControls = 40;

// Double-scale art with some structure, so drawing it is not a flat fill.
Image art(int pointWidth, int pointHeight, int seed)
{
    // Sizes arrive in points and double to pixels, so 80 by 80 points becomes 160 by 160 pixels,
    // or 102,400 bytes.
    const int w = pointWidth * 2, h = pointHeight * 2;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = pixels->data() + (y * w + x) * 4;
            const int dx = x - w / 2, dy = y - h / 2;
            // The radius is half the width whatever the height. A 20 by 100 point meter is thus a
            // disc in the middle with transparent pixels above and below it.
            const bool inside = dx * dx + dy * dy < (w / 2) * (w / 2);
            const auto a = static_cast<std::uint8_t>(inside ? 255 : 0);
            // The mask is 255 inside and 0 outside, so colour is zero wherever alpha is zero.
            // Inside, values wrap at 256: x = 100 with seed 7 gives 321, stored as 65, which makes
            // repeating ramps.
            p[0] = static_cast<std::uint8_t>(((x + seed) * 3) & a);
            p[1] = static_cast<std::uint8_t>(((y + seed) * 5) & a);
            p[2] = static_cast<std::uint8_t>((seed * 40) & a);
            p[3] = a;
        }
    // Rows are w * 4 bytes apart with no padding, and the scale of 2 brings the pixel size back to
    // the requested points.
    return Image::fromPixels(pixels, pixels->data(), pixels->size(), 0, w, h, w * 4, 2.0f);
}

// The constructor builds the whole view tree, and both meter pictures are made here once, so a
// timed tick swaps images without generating pixels.
struct TabletScreen {
    Platform::VirtualClock clock;
    std::shared_ptr<Window> window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    std::shared_ptr<ImageView> meter;
    Image meterFrames[2] = {art(20, 100, 1), art(20, 100, 2)};

    TabletScreen()
    {
        window->setRootViewController(std::make_shared<ViewController>());
        auto root = window->rootViewController()->view();
        // Added first, so the controls lie over it.
        auto background = ImageView::make(art(1024, 768, 7));
        root->addSubview(background);
        for (int i = 0; i < kControls; ++i) {
            // The division by 8 is done on integers before the cast. For i = 10 the button is at
            // (260, 180) and ends at y = 260, with the label at 262.
            const auto column = static_cast<float>(i % 8), row = static_cast<float>(i / 8);
            auto knob = Button::make(Rect(20.0f + 120.0f * column, 40.0f + 140.0f * row, 80, 80));
            knob->setImage(art(80, 80, i));
            // The insets keep the 10-point corners and stretch the middle 20 points of the art to
            // 60 across the 80-point button.
            knob->setBackgroundImage(art(40, 40, i + 50).withCapInsets({10, 10, 10, 10}));
            root->addSubview(knob);
            auto label = Label::make(Rect(20.0f + 120.0f * column, 122.0f + 140.0f * row, 80, 14), "GAIN");
            label->setFont(Font::boldSystem(11));
            label->setTextAlignment(TextAlignment::Center);
            root->addSubview(label);
        }
        meter = ImageView::make(meterFrames[0]);
        meter->setFrame(Rect(990, 600, 20, 100));
        root->addSubview(meter);
    }
};

void BM_FullTabletFrame(benchmark::State& state)
{
    TabletScreen screen;
    ImageContext context(screen.window->bounds().size, 1.0f);
    timeEach(state, [&] {
        Renderer::renderWindow(*screen.window, context.canvas(), screen.window->bounds());
        // Each pass draws the full bounds regardless, so the region is only emptied.
        screen.window->takeDirtyRegion();
    });
}
BENCHMARK(BM_FullTabletFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MeterTick(benchmark::State& state)
{
    TabletScreen screen;
    ImageContext context(screen.window->bounds().size, 1.0f);
    // Without this full draw and the emptied region, the first tick would also pay for painting
    // the whole screen.
    Renderer::renderWindow(*screen.window, context.canvas(), screen.window->bounds());
    screen.window->takeDirtyRegion();
    int frame = 0;
    timeEach(state, [&] {
        // The meter starts on picture 0, so the first tick shows picture 1 and every later tick
        // changes the picture again.
        frame ^= 1;
        screen.meter->setImage(screen.meterFrames[frame]);
        Renderer::renderWindow(*screen.window, context.canvas(), screen.window->takeDirtyRegion());
    });
}
BENCHMARK(BM_MeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
