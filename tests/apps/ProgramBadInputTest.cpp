// The program given what a careless or hostile user gives it: files of the wrong kind in
// every place a path goes, controls the rig cannot hold, settings it cannot use, signals
// and kills in the middle of a render, and many renders into one folder at once. Each case
// ends with one "tonewell: " line saying why and the exit code, and never costs a file.
#include "ProgramProcess.h"

#include "MTK/AudioIO/OfflineOutputFile.h"
#include "MTK/LAF/AudioFileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using AppTest::ProgramProcess;
using AppTest::ProgramResult;

namespace {

namespace fs = std::filesystem;
const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a temporary folder of its own, with a home for the program and a folder for its
// logs. Runs within one test share that home unless told otherwise, so settings left by one run
// are there for the next.
class ProgramBadInput : public ::testing::Test {
protected:
    ProgramBadInput()
    {
        fs::create_directories(Path("home"));
        fs::create_directories(Path("logs"));
    }
    ProgramResult Run(std::vector<std::string> args, std::chrono::milliseconds timeout = 60s)
    {
        return AppTest::RunProgram(std::move(args), {"TONEWELL_HOME=" + Path("home")}, Path("logs"), timeout);
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    std::string Settings() const { return Path("home") + "/Config/defaults.json"; }
    // The names of our temporaries in a folder.
    static std::vector<std::string> Temporaries(const std::string& folder)
    {
        // TemporaryOwner answers 0 for a name that is not one of our temporaries. Subfolders are
        // not searched, and the folder must exist, since directory_iterator throws otherwise.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (OfflineOutputFile::TemporaryOwner(entry.path().filename().string()) != 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    // A render long enough to be interrupted, once its temporary output exists.
    std::unique_ptr<ProgramProcess> StartLongRender(const std::string& out, const std::string& logs)
    {
        // The tail of 600 keeps the render going long enough for a signal to arrive in the middle
        // of it.
        auto p = std::make_unique<ProgramProcess>(std::vector<std::string>{"--offline", kDiClip, out, "--tail", "600"},
                                                  std::vector<std::string>{"TONEWELL_HOME=" + Path("home")}, logs);
        const auto end = std::chrono::steady_clock::now() + 20s;
        // The temporary's appearance is the sign that the render is under way. One left in the
        // folder by an earlier run would end this wait too early, so callers start with none
        // there.
        while (Temporaries(fs::path(out).parent_path().string()).empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(Temporaries(fs::path(out).parent_path().string()).empty()) << "the render never started";
        return p;
    }

    LAFTest::TempFolder folder_;
};

TEST_F(ProgramBadInput, EachCaseGetsOneLineAndItsExitCodeAndNoFileIsLost)
{
    // Files of every kind a path can name.
    LAFTest::WriteBytes(Path("in.wav"), LAFTest::ReadBytes(kDiClip));
    // A second name for the same file: comparing paths would not show that writing to it
    // overwrites the input.
    ASSERT_EQ(::link(Path("in.wav").c_str(), Path("hard link.wav").c_str()), 0);
    fs::create_directory(Path("folder"));
    fs::create_directory(Path("empty folder"));
    // Nobody writes to this FIFO, so a plain open for reading would block. The program has to look
    // at the kind of file first, or the run hangs.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    LAFTest::WriteBytes(Path("empty.xml"), {});
    LAFTest::WriteBytes(Path("not a preset.xml"), {'<', 'x', '/', '>'});
    {
        // The inner block closes the stream before the file is resized.
        std::ofstream(Path("huge.xml"));
    }
    // One byte over the limit, 16777217 in all, is the smallest size that must be refused.
    fs::resize_file(Path("huge.xml"), 16 * 1024 * 1024 + 1);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says; // in the one line; empty for a run that succeeds
    };
    // Puts further options after a complete offline command: offline(out, {"--set", "5:0=1.5"})
    // gives --offline in.wav out --set 5:0=1.5. The input is the copy in the test's folder, so a
    // case that wrongly overwrote it would not harm the source clip.
    const auto offline = [&](const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--offline", Path("in.wav"), out};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Code 2 stands for arguments the program cannot accept, including control positions out of
    // range, and code 1 for files or projects it cannot use. The last row is the only one that
    // succeeds and writes o.wav.
    const std::vector<Case> cases = {
        // The command line itself.
        {{"--offline", kDiClip}, 2, "--offline needs"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--buffer", "512"}, 2, "--buffer takes 128 or 256"},
        {{"--device", "pulse"}, 2, "--device takes alsa or jack"},
        {{"--set", "5:1"}, 2, "--set takes"},
        {{"--idiom", "watch"}, 2, "--idiom takes"},
        {{"--anti-aliasing", "no"}, 2, "--anti-aliasing takes on or off, not \"no\""},
        {{"--tail", "-1"}, 2, "--tail takes"},
        {{"--edition", "tonewellnothing"}, 2, "unknown edition"},
        {{"--mixdown"}, 2, "--mixdown needs"},
        {{"--mixdown", Path("o.wav"), "--device", "alsa"}, 2, "--mixdown renders without a sound card"},
        {offline(Path("o.wav"), {"--mixdown", Path("m.wav")}), 2, "--mixdown renders without a sound card"},
        // The input: refused before anything could block on it.
        {{"--offline", Path("missing.wav"), Path("o.wav")}, 1, "cannot read the input file"},
        {{"--offline", Path("fifo"), Path("o.wav")}, 1, "it is a FIFO"},
        {{"--offline", Path("folder"), Path("o.wav")}, 1, "it is a directory"},
        {{"--offline", "/dev/zero", Path("o.wav")}, 1, "it is a device"},
        // The preset: a regular file up to 16 MB holding a preset.
        {offline(Path("o.wav"), {"--preset", Path("missing.xml")}), 1, "cannot read the preset file"},
        {offline(Path("o.wav"), {"--preset", Path("folder")}), 1, "it is a directory"},
        {offline(Path("o.wav"), {"--preset", "/dev/null"}), 1, "it is a device"},
        {offline(Path("o.wav"), {"--preset", "/dev/zero"}), 1, "it is a device"},
        {offline(Path("o.wav"), {"--preset", Path("fifo")}), 1, "it is a FIFO"},
        {offline(Path("o.wav"), {"--preset", Path("empty.xml")}), 1, "is empty"},
        {offline(Path("o.wav"), {"--preset", Path("huge.xml")}), 1, "larger than 16 MB"},
        {offline(Path("o.wav"), {"--preset", Path("not a preset.xml")}), 1, "holds no preset"},
        // The output: never a directory, a device, a FIFO or the input, and why not.
        {offline(Path("no/such/folder/o.wav")), 1, "does not exist"},
        {offline(Path("empty folder")), 1, "it is a directory"},
        {offline("/dev/null"), 1, "it is a device"},
        {offline(Path("fifo")), 1, "it is a FIFO"},
        {offline(Path("in.wav")), 1, "it is the input file"},
        {offline(Path("folder/../in.wav")), 1, "it is the input file"},
        {offline(Path("hard link.wav")), 1, "it is the input file"},
        {{"--mixdown", Path("empty folder")}, 1, "it is a directory"},
        {{"--mixdown", "/dev/null"}, 1, "it is a device"},
        // The run opens the last project or makes a new one, which has no clips.
        {{"--mixdown", Path("o.wav")}, 1, "the project has nothing to mix down"},
        // Controls: sections without controls, parameters beyond the model, positions the
        // row cannot hold; the value-carrying rows take their own ranges. The default amp
        // has rows 0 to 12; its bypass, cabinet and microphone are the controls 11 to 13.
        {{"--set", "0:1=0.5"}, 2, "section 0 has no controls"},
        {{"--set", "6:0=0.5"}, 2, "section 6 has no controls"},
        {{"--set", "7:0=0.5"}, 2, "section 7 has no controls"},
        {{"--set", "5:0=3.5e38"}, 2, "--set takes"},
        {offline(Path("o.wav"), {"--set", "5:99=0.5"}), 2, "has parameters 0 to 13, not 99"},
        {offline(Path("o.wav"), {"--set", "5:2147483647=0.5"}), 2, "has parameters 0 to 13"},
        {offline(Path("o.wav"), {"--set", "5:0=1.5"}), 2, "takes positions from 0 to 1, not 1.5"},
        {offline(Path("o.wav"), {"--set", "5:0=-0.25"}), 2, "takes positions from 0 to 1"},
        {offline(Path("o.wav"), {"--set", "5:11=15"}), 2,
         "parameter 11 of the amp (section 5) takes positions from 0 to 1, not 15"},
        {offline(Path("o.wav"), {"--set", "5:12=22"}), 2, "takes positions from 0 to 21"},
        {offline(Path("o.wav"), {"--set", "5:13=2"}), 2, "takes positions from 0 to 1"},
        {offline(Path("o.wav"), {"--set", "5:12=15", "--set", "5:13=1"}), 0, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        // The rows share the same checks, so the trace puts the failing command into the message.
        SCOPED_TRACE(line);
        const ProgramResult r = Run(c.args, 30s);
        EXPECT_EQ(r.code, c.code) << r.err;
        const auto lines = r.ErrorLines();
        // A successful run must print no error line at all. It needs its own branch because
        // searching for an empty text succeeds in any line.
        if (!*c.says) {
            EXPECT_TRUE(lines.empty()) << r.err;
            continue;
        }
        // Stops the test here when the count is wrong, as the next check reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }

    // Nothing the refused runs named was replaced, and no temporaries are left.
    EXPECT_EQ(LAFTest::ReadBytes(Path("in.wav")), LAFTest::ReadBytes(kDiClip));
    // Checking the kind is enough: an output file put in one of these places would turn it into a
    // regular file.
    EXPECT_TRUE(fs::is_directory(Path("empty folder")));
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // An empty name stands for the test's folder itself, where most of the outputs above would
    // have gone.
    EXPECT_TRUE(Temporaries(Path("")).empty());
}

TEST_F(ProgramBadInput, SettingsItCannotUseFallToTheDefaultsAndAreNeverLost)
{
    const std::string config = Path("home") + "/Config";
    fs::create_directories(config);
    // This run finds no settings file, so its output is the reference for the default levels. It
    // has to come before the loop starts writing unusable settings, and its file lies outside
    // Config, which the loop deletes.
    ASSERT_EQ(Run({"--offline", kDiClip, Path("plain.wav")}).code, 0);
    const auto plain = LAFTest::ReadBytes(Path("plain.wav"));

    // make puts the unusable settings in place before the run, and check looks at what the run
    // left of them.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says; // empty: no line at all
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"levels of the wrong kind",
         [&] { std::ofstream(Settings()) << R"({"levelIn": "loud", "levelOut": {"x": 1}})"; }, "",
         [&] {
             // The run has written the file again: the text and the object given as levels are
             // replaced by 0.5 each.
             const std::string text = ReadText(Settings());
             EXPECT_NE(text.find("\"levelIn\": 0.5"), std::string::npos) << text;
             EXPECT_NE(text.find("\"levelOut\": 0.5"), std::string::npos) << text;
         }},
        {"a hundred thousand levels of nesting",
         [&] {
             // The stream closes when the lambda returns, so the program finds all 100000 brackets
             // on disk. A parser that recursed without a limit could run out of stack on them.
             std::ofstream file(Settings());
             file << std::string(100000, '[');
         },
         "is damaged", [&] { EXPECT_TRUE(fs::exists(Settings() + ".corrupt")); }},
        {"a folder in the file's place", [&] { fs::create_directory(Settings()); }, "cannot be read",
         [&] { EXPECT_TRUE(fs::is_directory(Settings())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty Config, so that a ".corrupt" file or the folder in the
        // settings' place does not reach the next one. It must come before make, which writes into
        // Config.
        fs::remove_all(config);
        fs::create_directories(config);
        c.make();
        const ProgramResult r = Run({"--offline", kDiClip, Path("out.wav")});
        EXPECT_EQ(r.code, 0) << r.err;
        const auto lines = r.ErrorLines();
        if (*c.says) {
            ASSERT_EQ(lines.size(), 1u) << r.err;
            EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << r.err;
        }
        // Equal bytes show that the unusable settings had no influence on the sound.
        EXPECT_EQ(LAFTest::ReadBytes(Path("out.wav")), plain) << "the default levels";
        c.check();
    }
}

TEST_F(ProgramBadInput, ASignalStopsARenderAndSaysTruthfullyWhatBecameOfTheOutput)
{
    // Three signals, each with and without an older output file, make six renders. The code and
    // the start of the message are the same for all; only what is said of the output differs.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(std::to_string(signal) + (existed ? " over an older file" : " into a new file"));
            const std::string out = Path("out.wav");
            std::error_code ignored;
            // From the second round on, out.wav may be left from the round before. The error code
            // keeps a failed removal from throwing.
            fs::remove(out, ignored);
            if (existed)
                LAFTest::WriteBytes(out, {'o', 'l', 'd'});
            auto p = StartLongRender(out, Path("logs"));
            p->Signal(signal);
            // The program is expected to answer the signal by ending itself with code 1, well
            // before the long tail is done.
            EXPECT_EQ(p->Wait(20s), 1) << p->Stderr();
            const auto lines = AppTest::ErrorLines(p->Stderr());
            ASSERT_EQ(lines.size(), 1u) << p->Stderr();
            EXPECT_NE(lines[0].find("stopped before the end of"), std::string::npos) << lines[0];
            // The render goes into a temporary, so an older file keeps its three bytes and a new
            // name does not appear at all.
            EXPECT_NE(lines[0].find(existed ? "out.wav is left as it was" : "out.wav was not written"),
                      std::string::npos)
                << lines[0];
            EXPECT_EQ(fs::exists(out), existed);
            if (existed) {
                EXPECT_EQ(LAFTest::ReadBytes(out), (std::vector<char>{'o', 'l', 'd'}));
            }
            EXPECT_TRUE(Temporaries(Path("")).empty());
        }
    }
}

TEST_F(ProgramBadInput, ARenderThatFailsSaysWhyInItsOneLine)
{
    // The folder goes away under the render: the finished file has nowhere to go.
    fs::create_directory(Path("renders"));
    // This render has to reach its end to fail there, so its tail is 30 and not the 600 of
    // StartLongRender. It must still be going when the folder is removed.
    ProgramProcess p({"--offline", kDiClip, Path("renders/out.wav"), "--tail", "30"}, {"TONEWELL_HOME=" + Path("home")},
                     Path("logs"));
    const auto end = std::chrono::steady_clock::now() + 20s;
    // Removing the folder before the temporary exists would test something else: the refusal of an
    // output folder that does not exist.
    while (Temporaries(Path("renders")).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    // On Linux a file already open can still be written after its name is gone, so the loss need
    // not show until the output is to get its final name.
    fs::remove_all(Path("renders"));
    EXPECT_EQ(p.Wait(60s), 1) << p.Stderr();
    const auto lines = AppTest::ErrorLines(p.Stderr());
    ASSERT_EQ(lines.size(), 1u) << p.Stderr();
    // The single line carries three facts: that the render failed, the system's reason and what
    // became of the output.
    EXPECT_NE(lines[0].find("could not render"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("No such file or directory"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("out.wav was not written"), std::string::npos) << lines[0];
}

TEST_F(ProgramBadInput, AKilledRunsTemporaryIsRemovedByTheNextRunAndNoOtherFile)
{
    fs::create_directory(Path("renders"));
    auto killed = StartLongRender(Path("renders/a.wav"), Path("logs"));
    // SIGKILL cannot be caught, so the program has no chance to remove its temporary as it does
    // after the signals in the test above.
    killed->Signal(SIGKILL);
    // The process must be gone before the next run, which spares the temporaries of runs still
    // going.
    killed->Wait(10s);
    ASSERT_EQ(Temporaries(Path("renders")).size(), 1u) << "a kill leaves its temporary";

    // Beside it: the temporary of a run still going (this process) and the user's files.
    const std::string running = ".b.wav.tonewell-" + std::to_string(::getpid()) + "-abcdef.tmp";
    // The second name resembles a temporary but lacks the leading dot, and the third is an
    // ordinary audio file; both must survive.
    for (const std::string& name : {running, std::string("notes.tonewell-1-abcdef.tmp"), std::string("out_temp1.wav")})
        LAFTest::WriteBytes(Path("renders/" + name), {'x'});

    // The new run writes into the folder where the killed one left its temporary, and clears it
    // away there.
    ASSERT_EQ(Run({"--offline", kDiClip, Path("renders/c.wav")}).code, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path("renders")))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing; the dot puts the
    // running temporary first. Neither a.wav nor its temporary may be in the list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{running, "c.wav", "notes.tonewell-1-abcdef.tmp", "out_temp1.wav"}));
}

TEST_F(ProgramBadInput, EightRendersIntoOneFolderAtOnceAllFinishAlike)
{
    constexpr int kRuns = 8;
    fs::create_directory(Path("renders"));
    std::vector<std::unique_ptr<ProgramProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        // Each run has its own log folder, while the home is shared on purpose, so the runs also
        // meet over the same settings.
        const std::string logs = Path("logs" + std::to_string(i));
        fs::create_directory(logs);
        runs.push_back(std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--offline", kDiClip, Path("renders/" + std::to_string(i) + ".wav")},
            std::vector<std::string>{"TONEWELL_HOME=" + Path("home")}, logs));
    }
    // All eight are started before the first wait, so they overlap. They share the machine, hence
    // the longer limit of 120 seconds.
    for (auto& run : runs)
        EXPECT_EQ(run->Wait(120s), 0) << run->Stderr();
    const auto first = LAFTest::ReadBytes(Path("renders/0.wav"));
    // More than 2822400 bytes: without this, eight equally empty or cut-off files would pass the
    // comparison below.
    EXPECT_GT(first.size(), 8u * 44100u * 8u);
    // The first file is the reference, so the loop starts at 1. Byte for byte equality shows that
    // no run disturbed another's output.
    for (int i = 1; i < kRuns; ++i)
        EXPECT_EQ(LAFTest::ReadBytes(Path("renders/" + std::to_string(i) + ".wav")), first) << i;
    EXPECT_TRUE(Temporaries(Path("renders")).empty());
}

} // namespace
