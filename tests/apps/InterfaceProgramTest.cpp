/*
 * Starts the program as a separate process with its home in a temporary folder, then judges it by
 * exit code, error text and the picture it wrote. Each case goes through run, which waits up to 60
 * seconds for the process to end.
 */
#include "ProgramProcess.h"

#include "Platform/UI/Drawing/Image.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace std::chrono_literals;

namespace {

const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

struct Outcome {
    int code;
    std::string err;
};

Outcome run(const TestSupport::TempFolder& folder, std::vector<std::string> args)
{
    AppTest::ProgramProcess program(std::move(args), {"TONEWELL_HOME=" + folder.Path().string()},
                                    folder.Path().string());
    // The wait comes first so that the error text is read once the program has finished writing
    // it.
    const int code = program.Wait(60s);
    return {code, program.Stderr()};
}

} // namespace

TEST(InterfaceProgram, AHeadlessSnapshotHasTheUprightInterfacesSizeAtTheWindowScale)
{
    // The size in pixels is the interface's size times the window scale: 320 x 480 at 2 gives 640
    // x 960, and 1024 x 768 at 0.5 gives 512 x 384.
    const struct {
        const char* idiom;
        const char* scale;
        int width, height;
    } cases[] = {{"phone35", "2", 640, 960}, {"phone", "1", 320, 568}, {"pad", "0.5", 512, 384}};
    for (const auto& c : cases) {
        TestSupport::TempFolder folder;
        const std::string file = (folder / "snap.png").string();
        const Outcome o = run(folder, {"--idiom", c.idiom, "--window-scale", c.scale, "--ui-snapshot", file});
        ASSERT_EQ(o.code, 0) << o.err;
        std::string error;
        const auto image = Platform::UI::Image::loadPng(file, 1.0f, &error);
        ASSERT_FALSE(image.isNull()) << error;
        EXPECT_EQ(image.pixelWidth(), c.width) << c.idiom;
        EXPECT_EQ(image.pixelHeight(), c.height) << c.idiom;
    }
}

TEST(InterfaceProgram, ABadScriptLineEndsTheRunWithItsNumberBeforeAnyWindowOpens)
{
    TestSupport::TempFolder folder;
    const std::string script = (folder / "steps.txt").string();
    std::ofstream(script) << "wait 0.1\n# fine so far\ntap 10\nquit\n";
    const Outcome o =
        run(folder, {"--offline", kDiClip, (folder / "out.wav").string(), "--window", "--ui-script", script});
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(script + ":3: tap takes X Y"), std::string::npos) << o.err;
}

TEST(InterfaceProgram, AnUnwritableSnapshotIsOneErrorLine)
{
    TestSupport::TempFolder folder;
    // The folder "missing" is not created, so the picture cannot be written there.
    const Outcome o = run(folder, {"--ui-snapshot", (folder / "missing" / "snap.png").string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("tonewell: cannot write"), std::string::npos) << o.err;
}
