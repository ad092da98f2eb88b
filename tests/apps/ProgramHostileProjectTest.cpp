// The program given hostile projects in its Documents folder: a project file that is a FIFO
// or a device, a document folder or a clip folder that links elsewhere, a clip claiming
// 32,768 channels, an old recorder folder with a clip far in the future, a name of 5,000
// bytes, a save killed in the middle. Each run ends, says why in one line when it must, and
// writes nothing outside Documents.
#include "ProgramProcess.h"

#include "MTK/LAF/AudioFileFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace std::chrono_literals;
using AppTest::ProgramResult;

namespace {

namespace fs = std::filesystem;
const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

class ProgramHostileProject : public ::testing::Test {
protected:
    ProgramHostileProject()
    {
        fs::create_directories(Documents());
        fs::create_directories(Path("logs"));
        fs::create_directories(Path("elsewhere"));
    }
    ProgramResult Run(std::vector<std::string> args)
    {
        return AppTest::RunProgram(std::move(args), {"TONEWELL_HOME=" + Path("home")}, Path("logs"), 60s);
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    std::string Documents() const { return Path("home") + "/Documents"; }
    // An old recorder's folder: two clips on its first track, the first at `start`.
    void WriteOldFolder(const std::string& name, const std::string& start)
    {
        const std::string old = Documents() + "/" + name;
        fs::create_directories(old);
        std::ofstream(old + "/T0_clips.txt") << "version\n0\n-\n2\n-\n" << start << "\n1000\n";
        for (const char* clip : {"/T0_C000.wav", "/T0_C001.wav"})
            ASSERT_TRUE(LAFTest::WriteWav(old + clip, {std::vector<float>(4410, 0.1f)}, 44100.0));
    }

    LAFTest::TempFolder folder_;
};

TEST_F(ProgramHostileProject, EachRunEndsWithItsReasonAndNothingOutsideChanges)
{
    LAFTest::WriteBytes(Path("elsewhere/keep.wav"), LAFTest::ReadBytes(kDiClip));
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> args;
        int code;
        const char* says; // in the one line; empty when the run says nothing
    };
    const std::vector<Case> cases = {
        {"a project file that is a FIFO",
         [&] {
             fs::create_directories(Documents() + "/F");
             ASSERT_EQ(::mkfifo((Documents() + "/F/F.daw").c_str(), 0644), 0);
         },
         {"--mixdown", Path("m.wav"), "--project", "F"},
         1,
         "F.daw: it is a FIFO"},
        {"a project file linking to /dev/zero",
         [&] {
             fs::create_directories(Documents() + "/Z");
             fs::create_symlink("/dev/zero", Documents() + "/Z/Z.daw");
         },
         {"--mixdown", Path("m.wav"), "--project", "Z"},
         1,
         "Z.daw is a link leading out of the project's folder"},
        {"a document folder that links elsewhere",
         [&] { fs::create_directory_symlink(Path("elsewhere"), Documents() + "/L"); },
         {"--offline", kDiClip, Path("o.wav"), "--project", "L"},
         1,
         "is a link leading out of"},
        {"a name of 5,000 bytes",
         [] {},
         {"--offline", kDiClip, Path("o.wav"), "--project", std::string(5000, 'n')},
         1,
         "is longer than 255 bytes"},
        {"a clip claiming 32,768 channels",
         [&] {
             const std::string old = Documents() + "/C";
             fs::create_directories(old);
             std::ofstream(old + "/T0_clips.txt") << "version\n0\n-\n1\n-\n0\n";
             auto wav = LAFTest::ReadBytes(kDiClip);
             LAFTest::ClaimWavChannels(wav, 32768);
             LAFTest::WriteBytes(old + "/T0_C000.wav", wav);
         },
         {"--offline", kDiClip, Path("o.wav"), "--project", "C"},
         0,
         ""},
        {"an old clip far in the future beside one that plays",
         [&] { WriteOldFolder("Far", "9000000000000000000"); },
         {"--mixdown", Path("m.wav"), "--project", "Far"},
         0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const auto before = LAFTest::ReadBytes(Path("elsewhere/keep.wav"));
        const ProgramResult r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        const auto lines = r.ErrorLines();
        if (*c.says) {
            ASSERT_EQ(lines.size(), 1u) << r.err;
            EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
            EXPECT_LT(lines[0].size(), 400u) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << r.err;
        }
        std::vector<std::string> outside;
        for (const auto& entry : fs::directory_iterator(Path("elsewhere")))
            outside.push_back(entry.path().filename().string());
        EXPECT_EQ(outside, std::vector<std::string>{"keep.wav"});
        EXPECT_EQ(LAFTest::ReadBytes(Path("elsewhere/keep.wav")), before);
    }
}

TEST_F(ProgramHostileProject, AnInterruptedMixdownSaysSoAndAStaleTemporaryGoesAtTheNextOpen)
{
    // A long project: its first clip starts an hour in.
    WriteOldFolder("Long", "158760000");
    ASSERT_EQ(Run({"--offline", kDiClip, Path("o.wav"), "--project", "Long"}).code, 0);
    // What a save killed in the middle leaves, beside a file of the user's own.
    for (const char* name : {"/Long_temp1a2b3c.daw", "/Long_temp99(2).daw", "/Long_template.daw"})
        std::ofstream(Documents() + "/Long" + name) << "<DAWPROJECT";

    AppTest::ProgramProcess p({"--mixdown", Path("m.wav"), "--project", "Long"}, {"TONEWELL_HOME=" + Path("home")},
                              Path("logs"));
    std::this_thread::sleep_for(1500ms);
    p.Signal(SIGINT);
    EXPECT_EQ(p.Wait(30s), 1) << p.Stderr();
    const auto lines = AppTest::ErrorLines(p.Stderr());
    ASSERT_EQ(lines.size(), 1u) << p.Stderr();
    EXPECT_NE(lines[0].find("stopped before the end of the mixdown"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("m.wav was not written"), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(Path("m.wav")));

    EXPECT_FALSE(fs::exists(Documents() + "/Long/Long_temp1a2b3c.daw"));
    EXPECT_FALSE(fs::exists(Documents() + "/Long/Long_temp99(2).daw"));
    EXPECT_TRUE(fs::exists(Documents() + "/Long/Long_template.daw"));
}

} // namespace
