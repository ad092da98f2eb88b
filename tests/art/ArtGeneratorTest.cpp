// The generators on small fixtures: the same input paints the same bytes, one changed entry
// changes only its own images, and bad input stops the tool with a line naming the file,
// entry and reason, leaving what was there before.

#include "ArtRun.h"
#include "ArtTestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, plus helpers to write inputs, collect outputs and
// run the tools as programs.
class ArtGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name together keep tests apart when several test
        // processes run at the same time.
        folder_ = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so a run that ended without TearDown may have left a folder
        // of this name. Old files would upset the tests that count what a folder holds.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned and a program can read it at
    // once.
    fs::path write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ / name) << text;
        return folder_ / name;
    }

    // Maps each file name to the full contents of the file, not to a digest. Comparing two maps
    // therefore checks that the same files exist and that their bytes agree.
    std::map<std::string, std::string> hashes(const fs::path& images)
    {
        std::map<std::string, std::string> out;
        for (const auto& file : fs::directory_iterator(images))
            out[file.path().filename().string()] = ArtTest::readBytes(file.path());
        return out;
    }

    // Runs a program, giving its exit status and what it printed on standard error.
    int run(const std::string& command, std::string& errors)
    {
        const fs::path log = folder_ / "stderr.txt";
        // Standard output is thrown away. The log is truncated by each run, so the errors read
        // back belong to this command only.
        const int status = std::system((command + " >/dev/null 2>" + log.string()).c_str());
        errors = ArtTest::readBytes(log);
        // std::system gives a wait status, not the exit code itself; the macro takes out the code
        // that the tests compare with 1.
        return WEXITSTATUS(status);
    }

    fs::path folder_;
};

// Declares three images: the rotary entry writes two, its sample and its matrix of frames, and the
// cabinet writes one. The totals have to agree with the entries, or the tool refuses the manifest.
const char* kTwoEntries = R"({"format": 1, "totals": {"rotary": 2, "cabinet": 1}, "entries": [
  {"family": "rotary", "name": "TestDial", "sample": "TestDialFirst", "size": [20, 20], "frames": 5},
  {"family": "cabinet", "name": "2x12TestCab", "size": [40, 30]}]})";

// Compares three output folders: two from the same manifest, and a third from a manifest with one
// value changed.
TEST_F(ArtGeneratorTest, SameInputPaintsSameBytesAndOneChangeTouchesOnlyItsImages)
{
    const fs::path manifest = write("manifest.json", kTwoEntries);
    ArtGen::runArt({manifest}, folder_ / "a", 4);
    // The last argument differs, 1 here and 4 above, and the images must still be the same.
    ArtGen::runArt({manifest}, folder_ / "b", 1);
    const auto first = hashes(folder_ / "a");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, hashes(folder_ / "b"));

    std::string changed = kTwoEntries;
    // 11 is the length of the text searched for, quotes, colon and space included. If the
    // fixture's spacing changes, find gives npos and replace throws, so the test cannot go on with
    // an unchanged manifest.
    changed.replace(changed.find("\"frames\": 5"), 11, "\"frames\": 4");
    // Overwrites the first manifest but paints into a new folder, so the earlier images stay
    // available for comparison.
    ArtGen::runArt({write("manifest.json", changed)}, folder_ / "c", 4);
    const auto third = hashes(folder_ / "c");
    // Going from five frames to four changes the matrix. The sample shows only the first frame,
    // and the cabinet is another entry, so both must keep their bytes.
    EXPECT_NE(third.at("TestDial@2x.png"), first.at("TestDial@2x.png"));
    EXPECT_EQ(third.at("TestDialFirst@2x.png"), first.at("TestDialFirst@2x.png"))
        << "the first frame points the same way";
    EXPECT_EQ(third.at("2x12TestCab@2x.png"), first.at("2x12TestCab@2x.png"));
}

// Runs the real program once for each broken manifest, and checks the exit code, the message and
// the state of the output folder.
TEST_F(ArtGeneratorTest, BadManifestStopsTheToolAndLeavesEarlierOutputs)
{
    struct Case {
        const char* what;
        std::string manifest;
        std::string expected; // in the message, after the file name
    };
    // Leaves the entries array open: each case that uses it adds its entries and then the closing
    // brackets.
    const std::string head = R"({"format": 1, "entries": [)";
    // Entries are counted from 0 in the messages. For a name used twice the second entry is
    // reported, hence entries[1]; the two entries belong to different families, which shows that
    // names must be unique across families. In the last case the totals claim two cabinets while
    // the entries hold one.
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": 1, \"entries\": [", "not JSON"},
        {"unknown family", head + R"({"family": "hologram", "name": "X", "size": [4, 4]}]})",
         "entries[0]: unknown family \"hologram\""},
        {"missing size", head + R"({"family": "cabinet", "name": "1x12C"}]})", "entries[0]: no size"},
        {"range backwards", head + R"({"family": "button", "name": "Demo%d", "size": [8, 8], "range": [5, 1]}]})",
         "entries[0]: the range [5, 1] has bad bounds"},
        {"range missing", head + R"({"family": "button", "name": "Demo%d", "size": [8, 8]}]})",
         "entries[0]: a \"%d\" name needs a range"},
        {"one name twice",
         head +
             R"({"family": "cabinet", "name": "1x12C", "size": [8, 8]}, {"family": "plate", "name": "1x12C", "size": [8, 8]}]})",
         "entries[1]: \"1x12C\" is also written by"},
        {"totals disagree",
         R"({"format": 1, "totals": {"cabinet": 2}, "entries": [{"family": "cabinet", "name": "1x12C", "size": [8, 8]}]})",
         "totals: cabinet declares 2 images"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, which would otherwise not tell which
        // manifest was in use.
        SCOPED_TRACE(c.what);
        const fs::path images = folder_ / "images";
        fs::create_directories(images);
        // Stands for the output of an earlier successful run, and is written anew for each case.
        std::ofstream(images / "Earlier@2x.png") << "earlier";
        const fs::path manifest = write("bad.json", c.manifest);
        std::string errors;
        EXPECT_EQ(run(std::string(TONEWELL_ARTGEN) + " " + images.string() + " " + manifest.string(), errors), 1);
        // The file name and the reason must stand next to each other, so the message has to begin
        // its reason with the entry or the totals.
        EXPECT_NE(errors.find(manifest.string() + ": " + c.expected), std::string::npos) << errors;
        EXPECT_EQ(ArtTest::readBytes(images / "Earlier@2x.png"), "earlier");
        // One file in the folder means only the earlier one: no new image was left behind by the
        // refused run.
        EXPECT_EQ(std::distance(fs::directory_iterator(images), fs::directory_iterator()), 1);
    }
}

// The same promise for the layout generator, which has two outputs to protect: the folder of
// layouts and the art list.
TEST_F(ArtGeneratorTest, BadPanelsStopTheLayoutGeneratorAndLeaveEarlierOutputs)
{
    struct Case {
        const char* what;
        std::string stomp; // the one stomp entry
        std::string expected;
    };
    // The fields the cases share, without the outer braces, so that a case can put its model in
    // front and its overrides behind.
    const std::string base =
        R"("layout": "StompX", "film": "F.png", "sample": "S.png", "enclosure": [1, 0, 0], "style": "stomp")";
    // Each entry is meant to have one fault. Own views and pads need a "class", as two cases show,
    // so the later cases that add views give one in order to reach the fault they are about.
    // Models run from 0 to 44, which makes 45 and -1 the nearest values outside. The last case
    // spells out its fields because the shared ones already set a valid style.
    const std::vector<Case> cases = {
        {"model outside", R"({"model": 45, )" + base + "}", "stomps[0]: model 45 is outside 0 to 44"},
        {"negative model", R"({"model": -1, )" + base + "}", "stomps[0]: model -1 is outside 0 to 44"},
        {"tag beyond the table", R"({"model": 1, )" + base + R"(, "overrides": {"sliders": [9]}})",
         "stomps[0]: slider tag 9 is beyond the model's table"},
        {"switch on a knob row", R"({"model": 0, )" + base + R"(, "overrides": {"tempoSync": [[3, 1]]}})",
         "a switch on row 1, which is not two-state"},
        {"keys backwards", R"({"model": 25, )" + base + R"(, "overrides": {"keys": [31, 20]}})",
         "keys must be [first tag, last tag]"},
        {"own views without the class",
         R"({"model": 22, )" + base + R"(, "overrides": {"views": [{"class": "View", "frame": [0, 0, 9, 9]}]}})",
         "need the panel's \"class\""},
        {"a pad without the class", R"({"model": 26, )" + base + R"(, "overrides": {"pad": [0, 1]}})",
         "need the panel's \"class\""},
        {"a view without a frame",
         R"({"model": 22, "class": "StompDouble", )" + base + R"(, "overrides": {"views": [{"class": "View"}]}})",
         "a view needs a frame"},
        {"a view beside a control with a frame of its own",
         R"({"model": 22, "class": "StompDouble", )" + base +
             R"(, "overrides": {"views": [{"class": "View", "beside": 0, "frame": [0, 0, 9, 9]}]}})",
         "a view beside a control needs a size"},
        {"a view beside a row beyond the table",
         R"({"model": 22, "class": "StompDouble", )" + base +
             R"(, "overrides": {"views": [{"class": "View", "beside": 40, "size": [9, 9]}]}})",
         "view beside tag 40 is beyond the model's table"},
        {"a caption that is not a text",
         R"({"model": 22, "class": "StompDouble", )" + base +
             R"(, "overrides": {"views": [{"class": "View", "frame": [0, 0, 9, 9], "caption": 3}]}})",
         "\"caption\" must be a string"},
        {"an outlet beyond the table",
         R"({"model": 26, "class": "StompMorph", )" + base +
             R"(, "overrides": {"outlets": [{"tag": 30, "outlet": "xSwitch"}]}})",
         "outlet tag 30 is beyond the model's table"},
        {"a slide lever on a knob row",
         R"({"model": 19, "class": "StompTapeEcho", )" + base +
             R"(, "overrides": {"outlets": [{"tag": 1, "outlet": "bpmSyncSwitch", "slide": "horizontal"}]}})",
         "a slide lever on row 1, which is not two-state"},
        {"a slide lever that slides no known way",
         R"({"model": 19, "class": "StompTapeEcho", )" + base +
             R"(, "overrides": {"outlets": [{"tag": 7, "outlet": "bpmSyncSwitch", "slide": "diagonal"}]}})",
         "slide must be \"horizontal\" or \"vertical\""},
        {"one numbered outlet on two rows",
         R"({"model": 42, "class": "StompEchoJaunt", )" + base +
             R"(, "overrides": {"outlets": [{"tag": 0, "outlet": "knob1"}, {"tag": 5, "outlet": "knob1"}]}})",
         "outlet \"knob1\" on row 5 repeats an outlet or a row"},
        {"unknown style",
         R"({"model": 1, "layout": "StompX", "film": "F.png", "sample": "S.png", "enclosure": [1, 0, 0], "style": "cube"})",
         "unknown style"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path layouts = folder_ / "layouts";
        fs::create_directories(layouts);
        std::ofstream(layouts / "Earlier.json") << "earlier";
        // Wraps the case in an otherwise valid file with no amps, so the message can only be about
        // this stomp.
        const fs::path panels = write("panels.json", R"({"format": 1, "amps": [], "stomps": [)" + c.stomp + "]}");
        std::string errors;
        EXPECT_EQ(run(std::string(TONEWELL_LAYOUTGEN) + " " + panels.string() + " " + layouts.string() + " " +
                          (folder_ / "art.json").string(),
                      errors),
                  1);
        EXPECT_NE(errors.find(panels.string() + ": "), std::string::npos) << errors;
        // Checked apart from the file name because some expected texts are taken from the middle
        // of the message and leave out the entry it names.
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        EXPECT_EQ(ArtTest::readBytes(layouts / "Earlier.json"), "earlier");
        EXPECT_EQ(std::distance(fs::directory_iterator(layouts), fs::directory_iterator()), 1);
        // The art list must not appear either; a list without its layouts would describe panels
        // that were not made.
        EXPECT_FALSE(fs::exists(folder_ / "art.json"));
    }
    std::string errors;
    // Input that cannot be parsed has no entry to name, so this case stands outside the table and
    // looks only for the general reason.
    EXPECT_EQ(run(std::string(TONEWELL_LAYOUTGEN) + " " + write("p.json", "[1, 2").string() + " " +
                      (folder_ / "l").string() + " " + (folder_ / "a.json").string(),
                  errors),
              1);
    EXPECT_NE(errors.find("not JSON"), std::string::npos) << errors;
}

} // namespace
