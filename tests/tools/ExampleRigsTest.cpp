// The example rigs in resources/presets, each rendered by the program from the DI clip.

#include "ExampleRigs.h"
#include "RenderedWav.h"
#include "RigBuilder.h"
#include "apps/ProgramProcess.h"

#include "MTK/LAF/AudioFileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>

using namespace std::chrono_literals;

namespace {

// Root of the DI clip and the presets. One test renders each preset through the program, one
// compares the files byte for byte with what RigBuilder makes now, and one feeds RigBuilder rigs
// it must refuse.
const std::string kResources = TONEWELL_SOURCE_RESOURCES;

std::string ReadText(const std::string& path)
{
    // Binary mode keeps line endings as they are, which the exact comparison with PresetXml needs.
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The product code each section of a preset file holds, in file order.
std::vector<std::string> SectionCodes(const std::string& xml)
{
    std::vector<std::string> codes;
    // The group also matches an empty code, so such a section still takes its place and the later
    // indices stay right.
    const std::regex code("<stompamp>([^<]*)</stompamp>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), code); it != std::sregex_iterator(); ++it)
        codes.push_back((*it)[1]);
    return codes;
}

struct ExampleRig {
    const char* file;
    const char* amp;
    int stomps; // slots holding a stomp
};

// The stomp count can reach 4, the number of slots, which pedalboard.xml fills.
const ExampleRig cRigs[] = {
    {"clean.xml", "clean", 2}, {"crunch.xml", "crunch", 1}, {"lead.xml", "lead", 2},
    {"metal.xml", "metal", 1}, {"bass.xml", "bass", 1},     {"pedalboard.xml", "crunch", 4},
};

} // namespace

TEST(ExampleRigsTest, EachRigHoldsItsAmpAndStompsAndRendersTheDiClipCleanly)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LAFTest::TempFolder folder;
    for (const auto& rig : cRigs) {
        const std::string preset = kResources + "/presets/" + rig.file;
        const auto codes = SectionCodes(ReadText(preset));
        // Fatal, because index 5 and the iterator range below need these entries to exist.
        ASSERT_EQ(codes.size(), 8u) << rig.file;
        EXPECT_EQ(codes[5], rig.amp) << rig.file;
        // Sections 1 to 4 are the stomp slots; the end iterator is exclusive, so the amp at 5 is
        // not counted.
        const auto stomps =
            std::count_if(codes.begin() + 1, codes.begin() + 5, [](const std::string& c) { return c != "empty"; });
        EXPECT_EQ(stomps, rig.stomps) << rig.file;

        const std::string out = folder.Path(std::string(rig.file) + ".wav");
        AppTest::ProgramProcess program({"--offline", kResources + "/guitar_di.wav", out, "--preset", preset},
                                        {"TONEWELL_HOME=" + folder.Path("home")}, folder.Path(""));
        ASSERT_EQ(program.Wait(120s), 0) << rig.file << ": " << program.Stderr();
        EXPECT_TRUE(AppTest::ErrorLines(program.Stderr()).empty()) << program.Stderr();
        const ToolsTest::RenderedWav wav(out);
        EXPECT_USABLE_RENDER(wav, rig.file);
    }
}

// The committed files are the engine's own output for the rigs the tool describes, so a
// change to the preset format or to a model's rows cannot leave them behind.
TEST(ExampleRigsTest, TheCommittedRigsAreWhatTheToolWritesNow)
{
    RigBuilder builder;
    for (const auto& example : ExampleRigs()) {
        std::string error;
        const std::string xml = builder.PresetXml(example.rig, error);
        EXPECT_TRUE(error.empty()) << example.file << ": " << error;
        // EXPECT_TRUE on the comparison keeps a failure to the short advice below instead of
        // printing both whole files.
        EXPECT_TRUE(xml == ReadText(kResources + "/presets/" + example.file))
            << example.file << " is out of date: run build/tools/presets/make_factory_presets resources";
    }
}

// What a player's typing can get wrong is refused with a line that names it.
TEST(ExampleRigsTest, TheRigBuilderRefusesWhatNoRigHolds)
{
    // Each rig is an amp, its stomps, then moves as {section, row, position}. Stomps fill the
    // sections from 1, so a lone chorus sits in section 1, where row 4 is refused, and a rig
    // without stomps has nothing in section 2.
    const struct {
        RigDescription rig;
        const char* error;
    } cases[] = {
        {{"metall", {}, {}}, "unknown amp \"metall\""},
        {{"metal", {"chorus", "phaser"}, {}}, "unknown stomp \"phaser\""},
        {{"metal", {"chorus", "delay", "reverb", "fuzz", "wah"}, {}}, "at most four stomps"},
        {{"metal", {"chorus"}, {{1, 4, 0.5f}}}, "section 1 has no row 4"},
        {{"metal", {}, {{2, 0, 0.5f}}}, "section 2 holds no stomp"},
        {{"metal", {}, {{5, 14, 0.5f}}}, "section 5 has no row 14"},
        {{"metal", {}, {{0, 0, 0.5f}}}, "section 0 has no row 0"},
        {{"metal", {}, {{5, 4, 1.5f}}}, "parameter 4 of the amp (section 5) takes positions from 0 to 1, not 1.5"},
    };
    RigBuilder builder;
    for (const auto& c : cases) {
        std::string error;
        // A refusal shows in two ways, an empty XML string and the message.
        EXPECT_TRUE(builder.PresetXml(c.rig, error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The last valid values are still accepted: row 13 of the amp and row 3 of the chorus, both at
    // the top position 1.0, each one row below a row refused above.
    EXPECT_FALSE(builder.PresetXml({"metal", {"chorus"}, {{5, 13, 1.0f}, {1, 3, 1.0f}}}, error).empty()) << error;
}
