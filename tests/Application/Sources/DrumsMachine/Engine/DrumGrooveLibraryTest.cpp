// The groove library's tree, read from file names and from the shipped archive: styles,
// substyles, grooves with their tempos and lengths, cymbals, the file browser's order and the
// choice of a substyle near a tempo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "Application/Sources/DrumsMachine/Engine/DrumFileNameOrder.h"
#include "Application/Sources/DrumsMachine/Engine/DrumGrooveLibrary.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/Nxux/NXRandom.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The child at the end of a path of display names, or none.
DrumMachineFile::Ptr At(DrumMachineFile::Ptr node, std::initializer_list<const char*> names)
{
    // Once a name isn't found the node stays null for the rest of the path, so a gap at any level
    // gives null instead of a crash.
    for (const char* name : names)
        node = node ? node->findChildByDisplayName(name) : nullptr;
    return node;
}

// The names keep the order of the children, so comparing the result checks the sorting as well as
// the content.
std::vector<std::string> DisplayNames(const DrumMachineFile& node)
{
    std::vector<std::string> names;
    for (const auto& child : node.childs())
        names.push_back(child->displayName());
    return names;
}

TEST(GrooveLibraryNames, FileNamesBuildStylesSubstylesAndGrooves)
{
    TestSupport::TempFolder caches;
    const fs::path library = caches / "DrumMachineGrooves";
    fs::create_directories(library / "more");
    // Eight files go in and five grooves come out: the cymbal is attached to its substyle,
    // "Pop_PopA.m4a" has too few components, and the ".wav" file is passed over. Empty files are
    // enough, since everything checked here is read from the names.
    for (const char* name : {"3Rock_RockB_MainA_120_x.m4a", "Rock_RockB_Cymbal.m4a", "Jazz_JazzA_MainA_140.m4a",
                             "9Pop_PopA_Intro_85_1.m4a", "10Metal_MetalA_VarB_150_1.m4a", "Pop_PopA.m4a",
                             "Pop_PopA_MainB_120_1.wav", "more/Funk_FunkyB_FillA_96.5_1.m4a"})
        std::ofstream(library / name) << "";
    const auto scan = DrumGrooveLibrary::scanLibrary(caches.Path());

    EXPECT_EQ(scan.root->displayName(), "Sounds");
    // The browser's order: digits as numbers ("3", "9", "10"), then letters, folders in place.
    EXPECT_EQ(DisplayNames(*scan.root), (std::vector<std::string>{"Rock", "Pop", "0Metal", "Jazz", "Funk"}));
    // The expected names show the rewriting: a final B becomes " 2" ("RockB" is "Rock 2") while a
    // final A stays, and patterns are spaced and in capitals ("MainA" is "MAIN A"). With five
    // components the fourth is the tempo; the four-component Jazz name gives 0, not 140.
    const struct {
        std::initializer_list<const char*> path;
        float bpm;
        const char* file;
    } grooves[] = {
        {{"Rock", "Rock 2", "MAIN A"}, 120.0f, "3Rock_RockB_MainA_120_x.m4a"},
        {{"Pop", "PopA", "INTRO"}, 85.0f, "9Pop_PopA_Intro_85_1.m4a"},
        {{"0Metal", "MetalA", "VAR B"}, 150.0f, "10Metal_MetalA_VarB_150_1.m4a"}, // one digit dropped
        {{"Jazz", "JazzA"}, 0.0f, "Jazz_JazzA_MainA_140.m4a"}, // four components: the substyle is the groove
        {{"Funk", "Funky 2", "FILL A"}, 96.5f, "Funk_FunkyB_FillA_96.5_1.m4a"},
    };
    // Equal counts, together with finding each expected leaf below, rule out extra grooves.
    ASSERT_EQ(scan.files.size(), std::size(grooves));
    for (const auto& g : grooves) {
        const auto leaf = At(scan.root, g.path);
        ASSERT_TRUE(leaf) << g.file;
        EXPECT_EQ(leaf->bpm(), g.bpm) << g.file;
        EXPECT_EQ(leaf->name(), g.file);
        EXPECT_EQ(fs::path(leaf->path()).filename(), fs::path(g.file).filename());
        EXPECT_TRUE(fs::exists(leaf->path()));
        // Pointers are compared, not names: the search, the tree and the flat list must share the
        // same node.
        EXPECT_EQ(scan.root->findFileByFileName(leaf->name()), leaf);
        EXPECT_TRUE(std::find(scan.files.begin(), scan.files.end(), leaf) != scan.files.end());
    }
    const auto rock2 = At(scan.root, {"Rock", "Rock 2"});
    ASSERT_TRUE(rock2->cymbal());
    // The cymbal points back to its substyle as parent but isn't among its children, so walking
    // the patterns never meets it.
    EXPECT_EQ(rock2->cymbal()->name(), "Rock_RockB_Cymbal.m4a");
    EXPECT_EQ(rock2->cymbal()->parent(), rock2);
    EXPECT_EQ(DisplayNames(*rock2), std::vector<std::string>{"MAIN A"});
    EXPECT_FALSE(scan.root->findFileByFileName("Rock_RockB_Cymbal.m4a")) << "a cymbal is no groove";
    EXPECT_FALSE(scan.root->findFileByFileName("Pop_PopA.m4a"));
}

TEST(GrooveLibraryNames, TheFileBrowserOrder)
{
    const DrumFileNameOrder before;
    // Comparing characters alone would put "10" before "2" and "Banana" before "apple". The
    // full-width literal is split in two because "b" is a hex digit and would otherwise be read as
    // part of the escape.
    const struct {
        const char *a, *b;
    } ordered[] = {
        {"2 Groove", "10 Groove"},
        {"Groove 9", "Groove 10"},
        {"apple", "Banana"},
        {"banana", "Cherry"},
        {"\xEF\xBD\x81"
         "b",
         "ac"}, // a full-width "a" counts as "a"
    };
    // Both directions are checked because sorting needs a strict order: a comparison true both
    // ways is undefined behaviour in std::sort.
    for (const auto& o : ordered) {
        EXPECT_TRUE(before(o.a, o.b)) << o.a << " < " << o.b;
        EXPECT_FALSE(before(o.b, o.a)) << o.b << " < " << o.a;
    }
    // Names equal but for case still come in one order.
    EXPECT_NE(before("rock", "Rock"), before("Rock", "rock"));
    // A name must not come before itself, or the order would not be strict.
    EXPECT_FALSE(before("rock", "rock"));
}

// The shipped archive is unpacked and scanned once for the whole suite. The tests share that one
// tree, so they must only read it; a change made in one would show in the next.
class ShippedLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        caches_ = new TestSupport::TempFolder();
        auto defaults = Platform::UserDefaults::InMemory();
        ASSERT_TRUE(DrumGrooveLibrary::checkUnzipFiles(fs::path(TONEWELL_SOURCE_RESOURCES) / "DrumMachineGrooves.zip",
                                                       caches_->Path(), *defaults));
        scan_ = new DrumGrooveLibrary::Scan(DrumGrooveLibrary::scanLibrary(caches_->Path()));
    }
    static void TearDownTestSuite()
    {
        // The scan goes first, while the files its nodes name still exist. If set-up stopped
        // before the scan, the pointer is still null and deleting it does nothing.
        delete scan_;
        delete caches_;
    }
    static TestSupport::TempFolder* caches_;
    static DrumGrooveLibrary::Scan* scan_;
};
TestSupport::TempFolder* ShippedLibrary::caches_ = nullptr;
DrumGrooveLibrary::Scan* ShippedLibrary::scan_ = nullptr;

TEST_F(ShippedLibrary, HoldsTheStylesAndPatternsTheDrumScreenShows)
{
    const auto& styles = scan_->root->childs();
    // Styles are counted from zero, so the default of 14 needs at least fifteen entries.
    ASSERT_GE(styles.size(), 15u); // the default displayed style is the fifteenth
    for (const auto& style : styles)
        for (const auto& substyle : style->childs()) {
            if (substyle->childs().empty())
                continue; // a groove straight under its style
            EXPECT_EQ(substyle->childs().size(), 8u) << substyle->displayName();
            EXPECT_TRUE(substyle->cymbal()) << substyle->displayName();
            // The first pattern's tempo is the yardstick: a substyle has one tempo throughout,
            // which the tempo test below relies on.
            const float bpm = substyle->childs().front()->bpm();
            for (const auto& pattern : substyle->childs())
                EXPECT_EQ(pattern->bpm(), bpm) << pattern->name();
        }
    EXPECT_TRUE(At(scan_->root, {"Rock", "Rock 2"}));
    EXPECT_TRUE(At(scan_->root, {"Blues", "Blues 2"}));
    const auto mainA = At(scan_->root, {"Rock", "RockA", "MAIN A"}),
               outro = At(scan_->root, {"Rock", "RockA", "OUTRO"});
    ASSERT_TRUE(mainA && outro);
    // At 120 bpm and 44100 frames per second a beat is 22050 frames, so 88200 frames are exactly 4
    // beats.
    EXPECT_EQ(mainA->framesLength(), 88200);
    // 88100 / 22050 is just under 4, so the duration must be rounded; cutting it off would give 3.
    EXPECT_EQ(outro->framesLength(), 88100);
    EXPECT_EQ(mainA->beatsDuration(), 4);
    EXPECT_EQ(outro->beatsDuration(), 4); // 3.995 beats
    const auto rock2 = At(scan_->root, {"Rock", "Rock 2"});
    EXPECT_EQ(rock2->childs()[1]->beatsDuration(), 8);
    EXPECT_EQ(rock2->childs()[5]->beatsDuration(), 4); // a one-bar fill
}

TEST_F(ShippedLibrary, ASubstyleNearTheTempoIsChosenWithinTheRangeBoundIncluded)
{
    const auto rock = At(scan_->root, {"Rock"}), hipHop = At(scan_->root, {"HipHop"});
    ASSERT_TRUE(rock && hipHop);
    // A range of 0 switches the filter off instead of asking for an exact match: with 120 and 0
    // all four tempos may come up, although a substyle at 120 exists.
    const struct {
        float bpm, range;
        std::set<float> tempos; // of the substyles that may be chosen; all of them come up
    } cases[] = {
        {120, 30, {120, 140, 150}},     // 150 is exactly 30 away; 85 is not
        {300, 30, {85, 120, 140, 150}}, // none near: any
        {120, 0, {85, 120, 140, 150}},
    };
    // The fixed seed makes the draws the same in each run, so the test can't fail by chance now
    // and then.
    NXRandom random(7);
    for (const auto& c : cases) {
        std::set<float> chosen;
        for (int i = 0; i < 200; ++i) {
            const auto substyle = rock->randomChildCloserToBpm(c.bpm, c.range, random);
            ASSERT_TRUE(substyle && !substyle->childs().empty());
            // The last pattern can speak for its substyle because all patterns of one share a
            // tempo.
            chosen.insert(substyle->childs().back()->bpm());
        }
        // The sets must be equal: a tempo outside the range fails, and so does an allowed one that
        // never came up in 200 draws.
        EXPECT_EQ(chosen, c.tempos) << c.bpm << " +- " << c.range;
    }
    // HipHop holds a groove straight under it beside its substyle: never chosen.
    ASSERT_TRUE(hipHop->findChildByDisplayName("Break"));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(hipHop->randomChildCloserToBpm(85, 30, random)->displayName(), "HipHopA");
    // A groove has no children to choose from, so the result is null and callers have to check for
    // it.
    EXPECT_FALSE(hipHop->findChildByDisplayName("Break")->randomChildCloserToBpm(85, 30, random));
}

TEST_F(ShippedLibrary, EveryGrooveDecodesToWholeBeatsAndLoopsWithoutAStep)
{
    // Without this an empty scan would pass, since the loop would check nothing.
    ASSERT_GT(scan_->files.size(), 100u);
    for (const auto& groove : scan_->files) {
        LAF::AudioEAFReader reader;
        ASSERT_TRUE(reader.Open(groove->path().c_str())) << groove->name();
        const int frames = static_cast<int>(reader.DurationFrames());
        const int beat = DrumMachineUtils::framesPerBeatForBpm(groove->bpm());
        // The one exception is the outro of 88100 frames, 100 short of four beats at 120 bpm.
        if (groove->name() != "1Rock_RockA_8Outro_120_1.m4a") {
            EXPECT_EQ(frames % beat, 0) << groove->name() << ": " << frames << " frames";
        }
        std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        float* channels[2] = {left.data(), right.data()};
        // The limit is raised to the groove's full length before the single read below asks for
        // all frames at once.
        reader.SetMaxFrames(frames);
        ASSERT_TRUE(reader.Read(channels, 0, static_cast<unsigned long>(frames), false));
        // Looped twice, the seam (last frame, then the first) is no larger a step than the
        // groove's own largest.
        for (const auto* channel : {&left, &right}) {
            // The largest step between neighbouring frames is the measure for the seam, so a loud,
            // sharp groove may have a larger seam than a soft one.
            float largest = 0.0f;
            for (size_t i = 1; i < channel->size(); ++i)
                largest = std::max(largest, std::fabs((*channel)[i] - (*channel)[i - 1]));
            EXPECT_LE(std::fabs(channel->front() - channel->back()), largest) << groove->name();
            // A silent groove would pass the seam check with 0 against 0, so some real movement is
            // required as well.
            EXPECT_GT(largest, 0.01f) << groove->name() << " sounds";
        }
    }
}

} // namespace
