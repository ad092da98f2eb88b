/*
 * Runs the built program as a child process and judges it from outside, by its exit code, its
 * error lines, its printed text and the files it leaves. Most tests render a WAV through the
 * fixture's Run, then read the result back with JUCE and compare it with computed samples or with
 * the bytes of another render. One test also builds the engine inside the test process to make a
 * preset file, which a later run of the program loads. The runs of one test share a temporary
 * folder and the home inside it, so what an earlier run left there is present for the next.
 */
#include "ProgramProcess.h"

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Startup/HeadlessMainScreen.h"
#include "Support/MessageLoop.h"

#include <sstream>

#include "MTK/LAF/AudioFileFixtures.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cmath>

using namespace std::chrono_literals;
using AppTest::ErrorLines;
using AppTest::ProgramProcess;

namespace {

// The tests count on this clip being 8 s long at 44100 Hz: the length check and the time limit of
// the first test are both worked out from that.
const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

// Holds what a run needs and what it leaves behind. GoogleTest builds a new fixture object for
// each test, so files and settings pass between the runs of one test but not from one test to
// another.
class TonewellProgramTest : public ::testing::Test {
protected:
    // Runs the program to its end under a private home folder.
    int Run(std::vector<std::string> args, std::string* err = nullptr, std::chrono::milliseconds timeout = 60s)
    {
        // The home lies inside the temporary folder, so settings and projects are written there
        // and not into the home of whoever runs the tests.
        ProgramProcess p(std::move(args), {"TONEWELL_HOME=" + folder_.Path("home")}, folder_.Path(""));
        EXPECT_TRUE(p.Started());
        const int code = p.Wait(timeout);
        // The exit code is the return value, so the two output streams travel separately: standard
        // error through the optional pointer, standard output through the member, which the next
        // run overwrites.
        if (err)
            *err = p.Stderr();
        lastStdout_ = p.Stdout();
        return code;
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    // JUCE has to be initialised before its classes are used here and shut down after them.
    // Members are destroyed in reverse order, so being declared first makes this one the last to
    // go.
    juce::ScopedJuceInitialiser_GUI juce_;
    LAFTest::TempFolder folder_;
    std::string lastStdout_;
};

// Gives the whole file, header included, so two renders compare equal only if their format and
// length agree as well as their samples.
std::vector<char> Bytes(const std::string& path) { return LAFTest::ReadBytes(path); }

} // namespace

// Covers the default render from several sides: repeatability, speed, format, level, and whether
// the rig was really in the path.
TEST_F(TonewellProgramTest, AnOfflineRunRendersTheDiClipThroughTheDefaultRigTheSameEveryTime)
{
    const auto start = std::chrono::steady_clock::now();
    std::string err;
    ASSERT_EQ(Run({"--offline", kDiClip, Path("a.wav")}, &err), 0) << err;
    // Taken before the second run, so the limit below applies to one render and one program start.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(Run({"--offline", kDiClip, Path("b.wav")}), 0);
    EXPECT_EQ(Bytes(Path("a.wav")), Bytes(Path("b.wav")));
    EXPECT_LT(seconds, 4.0); // half the clip's 8 s, start-up included, on a loaded machine

    juce::WavAudioFormat wav;
    // The `true` lets JUCE delete the stream if no reader can be made; otherwise the reader owns
    // it. Either way the raw `new` needs no matching delete here.
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File(Path("a.wav"))), true));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->sampleRate, 44100.0);
    const int n = static_cast<int>(reader->lengthInSamples);
    // 8 × 44100 = 352800 frames: the output is as long as the input, with no tail added when none
    // is asked for.
    EXPECT_EQ(n, 8 * 44100);
    std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
    float* channels[2] = {left.data(), right.data()};
    reader->read(channels, 2, 0, n);
    EXPECT_TRUE(TestSupport::AllFinite(left));
    EXPECT_TRUE(TestSupport::AllFinite(right));
    const double rmsDb = TestSupport::ToDb(TestSupport::Rms(left));
    // -40 dB is an amplitude of 0.01, so this rules out a silent or nearly silent render, which
    // the finite and peak checks would let through.
    EXPECT_GT(rmsDb, -40.0);
    EXPECT_LT(TestSupport::Peak(left), 0.999); // no clipping at the default levels
    size_t full = 0;
    for (float v : left)
        full += std::fabs(v) >= 0.999f;
    // Each comparison adds 0 or 1, which makes this a count of samples at full scale. One per cent
    // of 352800 is 3528.
    EXPECT_LT(full, left.size() / 100);

    // The rig's sound, not the dry clip: amp and cabinet reshape it, so what is left of
    // the output after the best-fitting scaled copy of the input is a good part of it.
    std::unique_ptr<juce::AudioFormatReader> dry(
        wav.createReaderFor(new juce::FileInputStream(juce::File(kDiClip)), true));
    ASSERT_TRUE(dry);
    std::vector<float> input(static_cast<size_t>(n));
    float* inChannels[1] = {input.data()};
    // Reads as many frames as the render has, so that input[i] and left[i] belong to the same
    // moment in the sums below.
    dry->read(inChannels, 1, 0, n);
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < input.size(); ++i)
        xy += double(input[i]) * left[i], xx += double(input[i]) * input[i], yy += double(left[i]) * left[i];
    // The best scale for the input is xy / xx, and it leaves an energy of yy - xy² / xx; dividing
    // by yy gives the share left over. An output of exactly twice the input has xy = 2xx and yy =
    // 4xx, so the residual is 1 - 4/4 = 0. An output unrelated to the input comes near 1. Plain
    // gain therefore cannot pass the check.
    const double residual = 1.0 - (xy * xy) / (xx * yy);
    EXPECT_GT(residual, 0.05);
    EXPECT_EQ(left, right);
}

// The settings file is read after the program has ended, so it shows what a finished run leaves on
// disk.
TEST_F(TonewellProgramTest, SettingsWrittenByARunHoldTheLevelsAndTheTempo)
{
    // The idiom is passed on purpose: the last check needs a run that used the option in order to
    // show that it was not stored.
    ASSERT_EQ(Run({"--offline", kDiClip, Path("out.wav"), "--idiom", "phone"}), 0);
    std::ifstream settings(Path("home") + "/Config/defaults.json");
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // The quotes are part of each search text, so a longer key that merely contains one of these
    // names does not match.
    for (const char* key : {"\"levelIn\"", "\"levelOut\"", "\"bpm\"", "\"MigrationVersion1to2\""})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    EXPECT_EQ(text.find("Tonewell_DeviceIdiom"), std::string::npos) << "the option is for one run";
}

// Reaches the same rig in two ways, by a control on the command line and by a preset file, and
// expects identical bytes from both.
TEST_F(TonewellProgramTest, ControlsAndAPresetFileChangeTheRender)
{
    ASSERT_EQ(Run({"--offline", kDiClip, Path("plain.wav")}), 0);
    // The form is group:parameter=value. 5:11=1 does here what setParameter(11, 1.0f, 5) does on
    // the engine below, which is to bypass the amp.
    ASSERT_EQ(Run({"--offline", kDiClip, Path("quiet.wav"), "--set", "5:11=1", "--set", "5:0=0.1"}), 0);
    EXPECT_NE(Bytes(Path("plain.wav")), Bytes(Path("quiet.wav")));

    // The same rig as a current-preset file: the default rig with the amp bypassed.
    {
        // The inner scope ends the engine and its helpers before the program is started again. The
        // services hold plain pointers to the objects declared above them, so those must be
        // declared first: destruction runs backwards, and the engine goes before what it points
        // to.
        TestSupport::MessageLoop loop;
        auto folders = Platform::Folders::UnderRoot(Path("lib"), Path("lib/resources"));
        NXFileManager files(folders);
        auto defaults = Platform::UserDefaults::InMemory();
        Platform::HeadlessAlertSink sink;
        UXDeferredAlert alerts(sink);
        Platform::NotificationCenter notifications;
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        KelvoAppEngine engine(services);
        std::ostringstream log;
        ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + services.edition, services.device);
        HeadlessMainScreen screen(engine, product, log);
        // Must come before the XML is taken, because the preset has to carry the bypass.
        engine.setParameter(11, 1.0f, 5);
        const std::string xml = engine.getCurrentPresetAsXML();
        LAFTest::WriteBytes(Path("bypassed.xml"), std::vector<char>(xml.begin(), xml.end()));
    }
    ASSERT_EQ(Run({"--offline", kDiClip, Path("bypassed.wav"), "--set", "5:11=1"}), 0);
    ASSERT_EQ(Run({"--offline", kDiClip, Path("preset.wav"), "--preset", Path("bypassed.xml")}), 0);
    // The preset alone must give the bypassed sound, as this run has no --set.
    EXPECT_EQ(Bytes(Path("preset.wav")), Bytes(Path("bypassed.wav")));
    // Without this check the equality above would also hold if the program ignored both the
    // control and the preset.
    EXPECT_NE(Bytes(Path("preset.wav")), Bytes(Path("plain.wav")));
}

// An offline render starts without waiting, so it must not start before the rig is as the
// command line asks: with the amp bypassed by a control, the rig is the level stages at
// 0 dB, and the very first samples come out as they went in.
TEST_F(TonewellProgramTest, AnOfflineRunPlaysTheRigItWasGivenFromItsFirstSample)
{
    // 4410 samples are a tenth of a second at 44100 Hz, short enough to compare every sample and
    // still include the very first.
    const auto tone = TestSupport::Sine(220.0, 0.5, 4410);
    // Written with 32 bits because the tolerance below is 1e-5. One step of a 16-bit file is about
    // 3e-5, so rounding alone could break the comparison.
    ASSERT_TRUE(LAFTest::WriteWav(Path("tone.wav"), {tone}, 44100.0, 32));
    std::string err;
    ASSERT_EQ(Run({"--offline", Path("tone.wav"), Path("out.wav"), "--set", "5:11=1"}, &err), 0) << err;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File(Path("out.wav"))), true));
    ASSERT_TRUE(reader);
    // An ASSERT, since the loop below indexes both signals by the length of the tone.
    ASSERT_EQ(reader->lengthInSamples, static_cast<juce::int64>(tone.size()));
    std::vector<float> left(tone.size()), right(tone.size());
    float* channels[2] = {left.data(), right.data()};
    reader->read(channels, 2, 0, static_cast<int>(tone.size()));
    // Starts at index 0, unlike the project test, which has a fader ramp to skip. A render that
    // began before the bypass took effect would show in these first samples.
    for (size_t i = 0; i < tone.size(); ++i)
        ASSERT_NEAR(left[i], tone[i], 1e-5f) << i;
    EXPECT_EQ(left, right);
}

// Through the studio: the instrument goes through armed track 0 of the named project, the
// rig (the amp bypassed) and its fader at unity, centre pan: out = clip(in) x 0.7071 on
// both sides once the fader has ramped up from silence in the first block.
TEST_F(TonewellProgramTest, AnOfflineRunWithAProjectPlaysThroughTheArmedTrack)
{
    // The amplitude of 1.5 is above full scale on purpose, so that the clip in the expected signal
    // has something to cut.
    const auto tone = TestSupport::Sine(220.0, 1.5, 8820);
    ASSERT_TRUE(LAFTest::WriteWav(Path("tone.wav"), {tone}, 44100.0, 32));
    std::string err;
    ASSERT_EQ(Run({"--offline", Path("tone.wav"), Path("out.wav"), "--set", "5:11=1", "--project", "Re-amp"}, &err), 0)
        << err;
    // The named project did not exist before, so these two files show that the run created it,
    // together with the preset of track 0.
    EXPECT_TRUE(std::filesystem::exists(Path("home") + "/Documents/Re-amp/Re-amp.daw"));
    EXPECT_TRUE(std::filesystem::exists(Path("home") + "/Documents/Re-amp/trackPreset0.xml"));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File(Path("out.wav"))), true));
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->lengthInSamples, static_cast<juce::int64>(tone.size()));
    std::vector<float> left(tone.size()), right(tone.size());
    float* channels[2] = {left.data(), right.data()};
    reader->read(channels, 2, 0, static_cast<int>(tone.size()));
    // The relative error that 0.01 dB stands for: 10^(0.01/20) - 1 is about 0.00115. At the
    // loudest expected value, 0.7071, this allows about 0.0008. The fixed 1e-5 added below keeps
    // the limit above zero where the sine crosses zero.
    const float hundredthDb = std::pow(10.0f, 0.01f / 20.0f) - 1.0f;
    // Skips the first 512 samples, where the fader is still rising from silence and the output is
    // rightly lower than expected.
    for (size_t i = 512; i < tone.size(); ++i) {
        // A sample of 1.5 is first cut to 1 and then scaled to 0.7071; one of 0.5 is only scaled,
        // to about 0.354. The order matters, since scaling 1.5 first would give 1.06 and then a
        // cut at 1.
        const float expected = std::clamp(tone[i], -1.0f, 1.0f) * std::sqrt(0.5f);
        ASSERT_NEAR(left[i], expected, std::abs(expected) * hundredthDb + 1e-5f) << i;
        ASSERT_NEAR(right[i], expected, std::abs(expected) * hundredthDb + 1e-5f) << i;
    }
}

// Each bad name must end the run with code 1 and a single line, before an output file has been
// made.
TEST_F(TonewellProgramTest, AProjectNameThatIsNoPlainNameEndsTheRunWithOneLineAndMakesNothing)
{
    const auto tone = TestSupport::Sine(220.0, 0.5, 441);
    ASSERT_TRUE(LAFTest::WriteWav(Path("tone.wav"), {tone}, 44100.0, 32));
    // Three ways for a name to be a path: climbing out and down again, going one folder deeper,
    // and the parent folder by itself.
    for (const char* name : {"../outside", "a/b", ".."}) {
        std::string err;
        EXPECT_EQ(Run({"--offline", Path("tone.wav"), Path("out.wav"), "--project", name}, &err), 1) << name;
        const auto lines = ErrorLines(err);
        // Stops the test here if the count is wrong, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << err;
        EXPECT_NE(lines[0].find("cannot open the project"), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(Path("outside"))) << name;
        EXPECT_FALSE(std::filesystem::exists(Path("out.wav"))) << name;
    }
    // Without the option an offline run makes no project.
    ASSERT_EQ(Run({"--offline", Path("tone.wav"), Path("out.wav")}), 0);
    // The refused runs used this same home, so a Documents folder made by one of them would be
    // found here as well.
    EXPECT_FALSE(std::filesystem::exists(Path("home") + "/Documents"));
}

// A mixdown from the command line: the named project's clip at its place in a stereo 16-bit
// file as long as the clips and the bounce's five-second tail, in whole blocks.
TEST_F(TonewellProgramTest, AMixdownWritesTheProjectIntoAFileAndEnds)
{
    // The clip covers samples 20000 to 64100 of the timeline. The start is no multiple of 1024, so
    // the clip begins in the middle of a block.
    constexpr int kStart = 20000;
    constexpr int kLength = 44100;
    const auto folder = std::filesystem::path(Path("home")) / "Documents" / "Mix";
    // The project is laid out by hand before the program starts: the folder carries the project's
    // name, the .daw file repeats it, and the audio sits in a folder beside that file.
    std::filesystem::create_directories(folder / "Audio");
    ASSERT_TRUE(LAFTest::WriteWav((folder / "Audio" / "tone.wav").string(), {TestSupport::Sine(1000.0, 0.5, kLength)},
                                  44100.0, 16));
    auto tracks = StudioTest::Tracks(8);
    // Track 1 gets the single clip. It plays its whole 44100 samples at amplitude 1, with the fade
    // points at its two ends, 0 and 44100, so the level measured later owes nothing to clip gain.
    tracks[1] = {"fxButton=\"0\"",
                 "<AUDIOCLIP id=\"C1\" name=\"tone\" clipId=\"1\" audioFile=\"tone.wav\" playStartSample=\"" +
                     std::to_string(kStart) + "\" playEndSample=\"" + std::to_string(kStart + kLength) +
                     "\" waveStartSample=\"0\" waveEndSample=\"44100\" totalLength=\"44100\" amplitude=\"1.0\""
                     " fadeInSample=\"0\" fadeOutSample=\"44100\"/>"};
    ASSERT_TRUE(juce::File((folder / "Mix.daw").string()).replaceWithText(StudioTest::ProjectXml(tracks, true)));

    std::string err;
    ASSERT_EQ(Run({"--project", "Mix", "--mixdown", Path("mix.wav")}, &err), 0) << err;
    EXPECT_TRUE(ErrorLines(err).empty()) << err;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File(Path("mix.wav"))), true));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    // 220500 is five seconds at 44100 Hz. 20000 + 44100 + 220500 = 284600, and the integer
    // division drops the unfinished block: 277 × 1024 = 283648 frames.
    EXPECT_EQ(reader->lengthInSamples, (kStart + kLength + 220500) / 1024 * 1024);
    std::vector<float> left(static_cast<std::size_t>(reader->lengthInSamples));
    float* channels[1] = {left.data()};
    reader->read(channels, 1, 0, static_cast<int>(left.size()));
    // Everything ahead of the clip must be silent, which shows that the clip was not placed too
    // early.
    EXPECT_LT(TestSupport::Peak({left.data(), static_cast<std::size_t>(kStart)}), 1e-3);
    // Begins a tenth of a second into the clip, clear of its start. 16317 samples are exactly 370
    // periods of 1000 Hz at 44100 Hz, so the measured stretch holds whole cycles, and it ends well
    // before the clip does.
    const std::span<const float> clip(left.data() + kStart + 4410, 16317);
    // An amplitude of 0.5 is -6.02 dB, and the 0.7071 of centre pan takes off another 3.01 dB,
    // which makes -9.03 dB.
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(clip, 1000.0)), -9.0, 0.5);
}

// Without anti-aliasing the amp's shapers run at the plain rate, and the harmonics of a
// 4 kHz tone above the band fold back into it, as they do on a lower-quality device: far
// more of them than with it. A rig without a shaper in play (the amp bypassed) sounds the
// same either way: nothing else about the device changes.
TEST_F(TonewellProgramTest, AntiAliasingOffFoldsTheShapersHarmonicsBackAndChangesNothingElse)
{
    // Three stretches of 16384 samples, of which only the last is measured.
    const auto tone = TestSupport::Sine(4000.0, 0.5, 3 * 16384);
    ASSERT_TRUE(LAFTest::WriteWav(Path("tone.wav"), {tone}, 44100.0, 32));
    // Skips the first 32768 samples, so that what happens at the start of the render stays out of
    // the measurement. An unreadable file gives 0.0; if both files fail, the 6 dB comparison at
    // the end fails too.
    auto aliasToSignalDb = [this](const std::string& name) {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(juce::File(Path(name))), true));
        std::vector<float> left(16384);
        float* channels[1] = {left.data()};
        if (!reader || !reader->read(channels, 1, 2 * 16384, 16384))
            return 0.0;
        return TestSupport::AliasToSignalDb(left, 4000.0);
    };
    std::string err;
    // Renders two files for each setting: one with the amp in play and its parameter 0 at 1, and
    // one with the amp bypassed as the control.
    for (const char* aa : {"on", "off"}) {
        const std::string name = std::string(aa);
        ASSERT_EQ(
            Run({"--offline", Path("tone.wav"), Path(name + ".wav"), "--set", "5:0=1", "--anti-aliasing", aa}, &err), 0)
            << err;
        ASSERT_EQ(Run({"--offline", Path("tone.wav"), Path(name + "-amp-bypassed.wav"), "--set", "5:11=1",
                       "--anti-aliasing", aa},
                      &err),
                  0)
            << err;
    }
    ASSERT_EQ(Run({"--offline", Path("tone.wav"), Path("default.wav"), "--set", "5:0=1"}, &err), 0) << err;
    EXPECT_EQ(Bytes(Path("default.wav")), Bytes(Path("on.wav"))) << "on is the default";
    const double on = aliasToSignalDb("on.wav"), off = aliasToSignalDb("off.wav");
    // Puts the measured figures in the GoogleTest report, where they can be read even when the
    // test passes.
    RecordProperty("alias_on_db", std::to_string(on));
    RecordProperty("alias_off_db", std::to_string(off));
    // 6 dB is about a factor of two in amplitude, so a small difference between the renders is not
    // enough.
    EXPECT_GT(off, on + 6.0) << "on " << on << " dB, off " << off << " dB";
    // With the shaper out of play the option must not alter a single byte.
    EXPECT_EQ(Bytes(Path("on-amp-bypassed.wav")), Bytes(Path("off-amp-bypassed.wav")));
}

// Starts the process directly because Run sets only the home, and this case needs a second
// variable: the JACK library takes its server name from JACK_DEFAULT_SERVER, and no server of that
// name is meant to be running.
TEST_F(TonewellProgramTest, ADeviceThatCannotOpenEndsTheRunWithOneLine)
{
    ProgramProcess p({"--no-window", "--device", "jack"},
                     {"TONEWELL_HOME=" + Path("home"), "JACK_DEFAULT_SERVER=tonewell-no-such-server"}, Path(""));
    const int code = p.Wait(60s);
    EXPECT_EQ(code, 1);
    const auto lines = ErrorLines(p.Stderr());
    // The count is asserted before lines[0] is read; the whole error text is printed if there are
    // more or fewer lines.
    ASSERT_EQ(lines.size(), 1u) << p.Stderr();
    EXPECT_NE(lines[0].find("the audio device cannot open"), std::string::npos);
}

// Reads the standard output that Run stored. An option added to the program is covered only once
// it is added to this list.
TEST_F(TonewellProgramTest, HelpListsTheOptions)
{
    ASSERT_EQ(Run({"--help"}), 0);
    for (const char* option : {"--offline", "--device", "--buffer", "--preset", "--set", "--edition", "--idiom",
                               "--tail", "--project", "--mixdown", "--anti-aliasing"})
        EXPECT_NE(lastStdout_.find(option), std::string::npos) << option;
}
