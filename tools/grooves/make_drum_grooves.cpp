// Writes the groove library the program ships: synthesised drum loops as AAC in M4A, named
// style_substyle_pattern_tempo_take, zipped under "DrumMachineGrooves/".
//
//   build/tools/grooves/make_drum_grooves resources/DrumMachineGrooves.zip
//
// Every groove lasts a whole number of beats at its tempo (the first Rock outro is 100 frames short,
// as a stretched file can be), eight patterns to a substyle in the order the randomizer reads
// them: intro, main A, main B, variation A, variation B, fill A, fill B, outro. Rock has a
// substyle at each shipped tempo (85, 120, 140, 150), one of them of two-bar patterns with
// one-bar fills; the other styles loop half bars, which keeps the library small.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "GrooveSynth.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "ZipWriter.h"

namespace {

using GrooveSynth::Bar;
using GrooveSynth::Kit;

// One family of grooves sharing a tempo, a hi-hat bar and a kit. patternBeats is the loop length
// of the ordinary patterns and fillBeats that of the fills, both in beats: 4 is one bar of 16
// steps, and 2 plays just the first 8 steps of a bar.
struct Substyle {
    std::string style, name;
    int bpm;
    int patternBeats, fillBeats;
    std::string hat; // the substyle's hi-hat bar
    Kit kit;
};

// The table is built on the first call and shared afterwards. Its order matters: main takes the
// extra hip-hop groove's hat and kit from index 11, so a row put in before HipHopA means changing
// that index. The last number of a kit is its noise seed, different in each row so that the
// substyles do not share their noise.
const std::vector<Substyle>& Library()
{
    const std::string eighths = "x.x.x.x.x.x.x.x.", sixteenths = "xoxoxoxoxoxoxoxo", quarters = "x...x...x...x...",
                      shuffle = "x..ox..ox..ox..o", offbeats = "..x...x...x...x.";
    static const std::vector<Substyle> library = {
        {"1Rock", "RockA", 120, 4, 4, eighths, {52, 190, 0.035f, 1}},
        {"1Rock", "RockB", 140, 8, 4, eighths, {50, 200, 0.03f, 2}},
        {"1Rock", "RockC", 150, 4, 4, sixteenths, {55, 210, 0.025f, 3}},
        {"1Rock", "RockD", 85, 4, 4, quarters, {48, 180, 0.05f, 4}},
        {"2Blues", "BluesA", 85, 2, 2, shuffle, {50, 170, 0.04f, 5}},
        {"2Blues", "BluesB", 120, 2, 2, shuffle, {52, 180, 0.035f, 6}},
        {"3Funk", "FunkyA", 120, 2, 2, sixteenths, {56, 230, 0.02f, 7}},
        {"4Pop", "PopA", 120, 2, 2, eighths, {54, 200, 0.03f, 8}},
        {"5Metal", "MetalA", 150, 2, 2, sixteenths, {58, 220, 0.02f, 9}},
        {"6Jazz", "JazzA", 140, 2, 2, shuffle, {60, 250, 0.06f, 10}},
        {"7Reggae", "ReggaeA", 85, 2, 2, offbeats, {50, 240, 0.03f, 11}},
        {"8HipHop", "HipHopA", 85, 2, 2, sixteenths, {45, 180, 0.025f, 12}},
        {"9Disco", "DiscoA", 120, 2, 2, offbeats, {54, 200, 0.04f, 13}},
        {"Ballad", "BalladA", 85, 2, 2, quarters, {48, 170, 0.05f, 14}},
        {"Country", "CountryA", 140, 2, 2, eighths, {52, 210, 0.03f, 15}},
        {"Latin", "LatinA", 120, 2, 2, sixteenths, {58, 260, 0.02f, 16}},
        {"Punk", "PunkA", 150, 2, 2, eighths, {55, 220, 0.025f, 17}},
        {"Shuffle", "ShuffleA", 120, 2, 2, shuffle, {52, 190, 0.04f, 18}},
        {"Swing", "SwingA", 140, 2, 2, shuffle, {56, 240, 0.05f, 19}},
        {"Techno", "TechnoA", 150, 2, 2, offbeats, {45, 200, 0.02f, 20}},
    };
    return library;
}

// One of the patterns rendered for a substyle. The bars come from a plain function pointer, so the
// lambdas in the table cannot capture anything and get the substyle's hat as an argument; the two
// fills ignore it and bring their own.
struct Pattern {
    std::string name;
    bool fill;
    std::vector<Bar> (*bars)(const std::string& hat);
};

// The names go into the file names as they stand, and main picks 5VarB by its index 4, so the
// order must stay in step with it.
const std::vector<Pattern>& Patterns()
{
    static const std::vector<Pattern> patterns = {
        {"1Intro", false,
         [](const std::string& hat) {
             return std::vector<Bar>{{"x...............", "............x...", hat}};
         }},
        {"2MainA", false,
         [](const std::string& hat) {
             return std::vector<Bar>{{"x.......x.......", "....x.......x...", hat}};
         }},
        {"3MainB", false,
         [](const std::string& hat) {
             return std::vector<Bar>{{"x.....x.x.......", "....x.......x...", hat}};
         }},
        {"4VarA", false,
         [](const std::string& hat) {
             return std::vector<Bar>{{"x.......x.x.....", "....x.......x..o", hat}};
         }},
        {"5VarB", false,
         [](const std::string& hat) {
             return std::vector<Bar>{{"x..x....x.......", "....x..o....x...", hat}};
         }},
        {"6FillA", true,
         [](const std::string&) {
             return std::vector<Bar>{{"x.......x.......", "....x...x.x.xoxo", "x.x.x.x........."}};
         }},
        {"7FillB", true,
         [](const std::string&) {
             return std::vector<Bar>{{"x...x...x...x...", "..x.x.x.xoxoxxxx", "x.x............."}};
         }},
        {"8Outro", false,
         [](const std::string& hat) {
             // The closing bar sounds when the loop is longer than 16 steps, as RockB's 8 beats
             // are. In a loop of 4 beats or fewer the outro ends within the first bar.
             return std::vector<Bar>{{"x.......x.......", "....x.......x...", hat},
                                     {"x...............", "................", "x..............."}};
         }},
    };
    return patterns;
}

// Encodes one loop to a file. It succeeds if the writer took the full number of frames and the
// file exists after closing; the writer is closed even when the write failed.
bool WriteM4A(const std::string& path, const GrooveSynth::Stereo& sound)
{
    LAF::AudioEAFWriter writer;
    writer.SetMaxFrames(static_cast<int>(sound.left.size()));
    if (!writer.Open(path.c_str()))
        return false;
    // The casts fit the samples to the pointer type that Write takes.
    float* channels[2] = {const_cast<float*>(sound.left.data()), const_cast<float*>(sound.right.data())};
    const bool ok = writer.Write(channels, sound.left.size()) && writer.GetWrittenFrames() == sound.left.size();
    writer.Close();
    return ok && std::filesystem::exists(path);
}

// Stream buffer iterators hand over the raw bytes, whitespace included. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.zip\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "tonewell-grooves";
    // Clears what an interrupted earlier run may have left in the folder.
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::remove(argv[1]);
    ZipWriter zip(argv[1]);
    if (!zip.IsOpen()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    auto add = [&](const std::string& name, const GrooveSynth::Stereo& sound) {
        const auto file = work / name;
        // After the first failure the && skips further encoding and zipping. The remaining loops
        // are still rendered, since the sound is an argument worked out before the call.
        ok = ok && WriteM4A(file.string(), sound) && zip.AddFile("DrumMachineGrooves/" + name, ReadBytes(file));
    };
    for (const auto& substyle : Library()) {
        const int beat = DrumMachineUtils::framesPerBeatForBpm(substyle.bpm);
        const std::string stem = substyle.style + "_" + substyle.name + "_";
        for (const auto& pattern : Patterns()) {
            // RockB's main pattern gets 8 beats and its fill 4; a BluesA pattern gets 2 either
            // way.
            int frames = (pattern.fill ? substyle.fillBeats : substyle.patternBeats) * beat;
            // RenderLoop rounds the length up to whole beats when it counts steps, so the
            // shortened outro still has its 16 steps and just wraps 100 frames earlier.
            if (substyle.name == "RockA" && pattern.name == "8Outro")
                frames -= 100;
            const auto bars = pattern.bars(substyle.hat);
            // Gives names such as 1Rock_RockA_2MainA_120_1.m4a; the crash below has neither tempo
            // nor take, as in 1Rock_RockA_Cymbal.m4a.
            add(stem + pattern.name + "_" + std::to_string(substyle.bpm) + "_1.m4a",
                GrooveSynth::RenderLoop(bars, substyle.kit, substyle.bpm, frames));
        }
        add(stem + "Cymbal.m4a", GrooveSynth::RenderCrash(substyle.kit, 2 * beat));
    }
    // A groove straight under its style, without a substyle: four name components.
    const auto& hipHop = Library()[11];
    add("8HipHop_Break_85_1.m4a", GrooveSynth::RenderLoop(Patterns()[4].bars(hipHop.hat), hipHop.kit, 85,
                                                          4 * DrumMachineUtils::framesPerBeatForBpm(85)));
    // Close stands first so that it runs even after a failure; with the operands swapped, a false
    // ok would skip it.
    ok = zip.Close() && ok;
    std::filesystem::remove_all(work);
    if (!ok) {
        std::fprintf(stderr, "could not write every groove\n");
        return 1;
    }
    return 0;
}
