/*
 * Compares what a window on the display shows with what the headless renderer draws from the same
 * views, and checks that clicks sent by xdotool reach the control where the user sees it. A small
 * scene, or a tablet window built in the test, is put in a host window, captured and compared
 * pixel by pixel; one test runs the whole program twice instead and compares the two PNG files.
 * Clicks arrive through the X server, so a test waits in the message loop for the switch's state
 * before it goes on.
 */
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"
#include "apps/ProgramProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Platform::UI;
using namespace std::chrono_literals;
using UiWindowTest::compare;
using UiWindowTest::Difference;

namespace {

// Two window pixels to a point, so the pixel numbers written out in the tests that use it are the
// views' points doubled.
constexpr float kWindowScale = 2.0f;

// Turns on and off with each tap that ends on it.
class ToggleSwitch : public Button {
public:
    // The place is tested in the switch's own coordinates, so a touch that slides off before it
    // ends leaves the state alone. Flipping the selected state also swaps the background, which
    // gives the tests both a state to wait for and pixels to compare.
    void touchesEnded(const Touches& touches) override
    {
        const bool inside = bounds().contains(touches.front()->locationInView(this));
        Button::touchesEnded(touches);
        if (inside)
            setSelected(!isSelected());
    }
};

// Red grows from left to right and green from top to bottom over a constant blue, all opaque, so
// an image that is shifted, mirrored or turned the wrong way shows different pixels. The division
// is by the size, so the last of 160 columns has red 253, not 255. At scale 2, 160 pixels make 80
// points.
Image gradient(int w, int h)
{
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = pixels->data() + (y * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(255 * x / w);
            p[1] = static_cast<std::uint8_t>(255 * y / h);
            p[2] = 200;
            p[3] = 255;
        }
    return Image::fromPixels(pixels, pixels->data(), pixels->size(), 0, w, h, w * 4, 2.0f);
}

// A phone screen with a turned image, a clipped child, a label, a stretched button and a switch.
struct DemoScene {
    std::shared_ptr<Window> window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    std::shared_ptr<ToggleSwitch> toggle = std::make_shared<ToggleSwitch>();

    DemoScene()
    {
        window->setRootViewController(std::make_shared<ViewController>());
        auto root = window->rootViewController()->view();
        root->setBackgroundColor(Color::rgba(0.3f, 0.3f, 0.32f));

        auto turned = ImageView::make(gradient(160, 160));
        turned->setFrame(Rect(20, 20, 80, 80));
        // A turn of 30 degrees, which puts slanted edges into the comparison.
        turned->setTransform(AffineTransform::rotation(static_cast<float>(M_PI / 6)));
        root->addSubview(turned);

        auto box = View::make(Rect(150, 20, 120, 80));
        box->setClipsToBounds(true);
        box->setBackgroundColor(Color::rgba(0.1f, 0.5f, 0.2f));
        // In the box's coordinates this reaches to 160 by 120, past the box's 120 by 80, so
        // clipping leaves just a 40 by 40 corner of it to be seen.
        auto inner = View::make(Rect(80, 40, 80, 80));
        inner->setBackgroundColor(Color::rgba(0.9f, 0.8f, 0.1f));
        box->addSubview(inner);
        root->addSubview(box);

        auto label = Label::make(Rect(20, 150, 280, 40), "Tonewell 123");
        label->setTextColor(Color::white(1));
        label->setTextAlignment(TextAlignment::Center);
        root->addSubview(label);

        auto button = Button::make(Rect(20, 220, 280, 44));
        // The image is 40 by 44 points. With 12 points kept at either side, the 16 between them
        // stretch to 256 to fill the width of 280, while the height already fits.
        button->setBackgroundImage(gradient(80, 88).withCapInsets({0, 12, 0, 12}));
        button->setTitle("Stretched");
        root->addSubview(button);

        toggle->setFrame(Rect(20, 300, 80, 40));
        toggle->setBackgroundImage(Image::filled(4, 4, 2, Color::rgba(0.2f, 0.2f, 0.8f)));
        toggle->setBackgroundImage(Image::filled(4, 4, 2, Color::rgba(0.9f, 0.3f, 0.1f)), kStateSelected);
        root->addSubview(toggle);
    }
};

} // namespace

TEST(WindowCapture, TheWindowOnTheDisplayShowsWhatTheHeadlessRenderDraws)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    TestSupport::MessageLoop loop;
    DemoScene scene;
    WindowHost host(scene.window, kWindowScale, "demo");
    const Image captured = UiWindowTest::capture(loop, host);
    const Image headless = Renderer::snapshot(*scene.window, kWindowScale);
    ASSERT_EQ(captured.pixelWidth(), 640);
    const Difference d = compare(captured, headless);
    // One pixel in a thousand may differ: a picture of 640 by 1136 allows 727.
    EXPECT_LE(d.count, d.total / 1000) << d.count << " of " << d.total << " pixels differ";
}

TEST(WindowCapture, AClickFromOutsideTogglesTheSwitchAndChangesOnlyItsPixels)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    DemoScene scene;
    WindowHost host(scene.window, kWindowScale, "demo");
    const Image before = UiWindowTest::capture(loop, host);
    // The switch's centre, (60, 320) points, in window pixels.
    const std::string click =
        "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " 120 640 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    // The click comes through the X server and is handled only as the loop runs, so a picture
    // taken without this wait could still show the old state.
    ASSERT_TRUE(loop.RunUntil([&] { return scene.toggle->isSelected(); }, 5s));
    const Image after = UiWindowTest::capture(loop, host);
    const Difference d = compare(before, after);
    ASSERT_GT(d.count, 0u);
    // Inside the switch's frame (20, 300, 80, 40) points.
    EXPECT_GE(d.minX, 40);
    // Points doubled: the top edge at 300 gives 600, and the height of 40 adds 80.
    EXPECT_GE(d.minY, 600);
    EXPECT_LE(d.maxX, 40 + 160);
    EXPECT_LE(d.maxY, 600 + 80);
}

// A tablet is held in landscape: an upright window is landscape, shows the interface as it
// stands and takes a click where the user sees the control.
TEST(WindowCapture, AnUprightTabletWindowShowsAndTakesClicksAsTheInterfaceStands)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    window->setRootViewController(std::make_shared<ViewController>());
    // The frames and pixel numbers below count on a landscape interface of 1024 by 768 points.
    ASSERT_TRUE(isLandscape(window->orientation()));
    auto root = window->rootViewController()->view();
    root->setBackgroundColor(Color::rgba(0.3f, 0.3f, 0.32f));
    auto corner = View::make(Rect(0, 0, 100, 50));
    corner->setBackgroundColor(Color::rgba(0.9f, 0.1f, 0.1f));
    root->addSubview(corner);
    // Beyond the portrait screen's width, so a click read as the device holds it misses.
    auto toggle = std::make_shared<ToggleSwitch>();
    toggle->setFrame(Rect(900, 700, 100, 50));
    toggle->setBackgroundImage(Image::filled(4, 4, 2, Color::rgba(0.2f, 0.2f, 0.8f)));
    toggle->setBackgroundImage(Image::filled(4, 4, 2, Color::rgba(0.9f, 0.8f, 0.1f)), kStateSelected);
    root->addSubview(toggle);

    WindowHost host(window, kWindowScale, "upright", WindowPresentation::Upright);
    const Image before = UiWindowTest::capture(loop, host);
    ASSERT_EQ(before.pixelWidth(), 2048);
    ASSERT_EQ(before.pixelHeight(), 1536);
    // Pixel (100, 50) is point (50, 25), the middle of the red corner view. Its red of 0.9 comes
    // out near 230 and its green of 0.1 near 26, so the limits leave room for rounding.
    const Pixel topLeft = before.pixelAt(100, 50);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 60);
    const Difference headless = compare(before, Renderer::snapshotUpright(*window, kWindowScale));
    EXPECT_LE(headless.count, headless.total / 1000) << headless.count << " of " << headless.total;

    // The switch's centre, (950, 725) points, doubled.
    const std::string click =
        "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " 1900 1450 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    ASSERT_TRUE(loop.RunUntil([&] { return toggle->isSelected(); }, 5s));
    const Difference d = compare(before, UiWindowTest::capture(loop, host));
    ASSERT_GT(d.count, 0u);
    // The switch's frame doubled: 900 to 1000 points across and 700 to 750 down.
    EXPECT_GE(d.minX, 1800);
    EXPECT_GE(d.minY, 1400);
    EXPECT_LE(d.maxX, 2000);
    EXPECT_LE(d.maxY, 1500);
}

TEST(WindowCapture, TheProgramsScreenshotEqualsItsHeadlessSnapshot)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    // The main screen on both idioms, in the window and drawn headless.
    for (const auto& [idiom, width] : {std::pair{"phone", 640}, std::pair{"pad", 2048}}) {
        SCOPED_TRACE(idiom);
        // A fresh home for each idiom, so nothing one pair of runs leaves behind reaches the next;
        // the two runs of a pair share it.
        TestSupport::TempFolder folder;
        const std::string shot = (folder / "window.png").string(), snap = (folder / "headless.png").string();
        const std::string input = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";
        const std::vector<std::string> home = {"TONEWELL_HOME=" + folder.Path().string()};
        {
            // This run has to end with status 0 before the headless one starts, and the pictures
            // are loaded only after both, when their files are complete.
            AppTest::ProgramProcess run({"--idiom", idiom, "--offline", input, (folder / "out.wav").string(),
                                         "--window", "--window-scale", "2", "--screenshot", shot},
                                        home, folder.Path().string());
            ASSERT_EQ(run.Wait(60s), 0) << run.Stderr();
        }
        {
            AppTest::ProgramProcess run({"--idiom", idiom, "--window-scale", "2", "--ui-snapshot", snap}, home,
                                        folder.Path().string());
            ASSERT_EQ(run.Wait(60s), 0) << run.Stderr();
        }
        std::string error;
        const Image window = Image::loadPng(shot, 2.0f, &error);
        ASSERT_FALSE(window.isNull()) << error;
        const Image headless = Image::loadPng(snap, 2.0f, &error);
        ASSERT_FALSE(headless.isNull()) << error;
        // The screen is 320 points wide on the phone and 1024 on the tablet, doubled here. Without
        // this check two pictures of the same wrong size could still agree.
        EXPECT_EQ(window.pixelWidth(), width);
        const Difference d = compare(window, headless);
        EXPECT_LE(d.count, d.total / 1000) << d.count << " of " << d.total << " pixels differ";
    }
}

// The user resizes the window: the interface takes the largest scale that shows it whole,
// keeps its aspect, stands centred on black, takes clicks where it is seen, and the host
// tells the new scale so it can be kept.
TEST(WindowCapture, AResizedWindowScalesTheInterfaceToFitCentredOnBlack)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    DemoScene scene;
    WindowHost host(scene.window, 1.0f, "resized");
    std::vector<float> told;
    host.setOnScaleChanged([&told](float scale) { told.push_back(scale); });
    UiWindowTest::capture(loop, host);
    // Twice as wide and tall, and 160 pixels wider still: the interface at twice its size
    // with a black band of 80 pixels either side.
    const std::string resize = "xdotool windowsize " + std::to_string(host.nativeWindowId()) + " 800 1136";
    ASSERT_EQ(std::system(resize.c_str()), 0);
    // Other scales may be told on the way to the new size, so the last one counts, and the list is
    // checked for being empty before back() is read.
    ASSERT_TRUE(loop.RunUntil([&] { return !told.empty() && std::abs(told.back() - 2.0f) < 1e-4f; }, 5s))
        << (told.empty() ? std::string("no scale told") : "told " + std::to_string(told.back()));
    // The width would allow 800 / 320 = 2.5 and the height 1136 / 568 = 2; the smaller one shows
    // the interface whole.
    EXPECT_FLOAT_EQ(host.scale(), 2.0f);
    const Image captured = UiWindowTest::capture(loop, host);
    ASSERT_EQ(captured.pixelWidth(), 800);
    ASSERT_EQ(captured.pixelHeight(), 1136);
    // The interface covers columns 80 to 719, so these are the outermost and innermost columns of
    // the two bands.
    for (const int x : {0, 79, 720, 799}) {
        const Pixel band = captured.pixelAt(x, 500);
        EXPECT_LT(band.r + band.g + band.b, 10) << "black at x " << x;
    }
    const Image headless = Renderer::snapshot(*scene.window, 2.0f);
    std::size_t differing = 0;
    for (int y = 0; y < headless.pixelHeight(); ++y)
        for (int x = 0; x < headless.pixelWidth(); ++x) {
            // The 80 skips the left band; the rows need no shift because the interface fills the
            // height exactly.
            const Pixel p = captured.pixelAt(x + 80, y), q = headless.pixelAt(x, y);
            // A pixel counts once however many of its channels are off, and a difference of 1
            // passes as rounding.
            differing += std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1;
        }
    EXPECT_LE(differing, static_cast<std::size_t>(headless.pixelWidth() * headless.pixelHeight() / 1000));
    // The switch's centre, (60, 320) points, where the user sees it.
    const std::string click =
        "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " 200 640 click 1";
    // Here x 200 is the band's 80 plus 60 points doubled, and y 640 is 320 points doubled, so the
    // host has to take off the band and divide by the new scale to find the switch.
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(loop.RunUntil([&] { return scene.toggle->isSelected(); }, 5s));
}
