#pragma once
// A studio for the offline-render tests: a bridge on a real rig (every section bypassed,
// so the rig passes the sound unchanged), the master effects off, a fake drum engine, a
// fake screen to cover, and the mixdown listener as the bridge's delegate, recording how
// each render ended.

#include "Application/Sources/Contracts/BounceInterface.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/MixdownListener.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/DawTestFiles.h"
#include "DAW/Transport.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace StudioTest {

constexpr int kLiveBlock = 128;
constexpr int kBounceTail = 220500;

struct FakeDrums : IMultiTraxDrumsDelegate {
    void OnDrumTrackModeActive(bool active) override { modes.push_back(active); }
    int64_t OnDrumTrackGetTotalFramesDuration() override { return songFrames; }
    std::vector<bool> modes;
    int64_t songFrames = 0;
};

struct FakeScreen : BounceInterface {
    void disableGuiForBounce(bool disable) override { calls.push_back(disable); }
    std::vector<bool> calls;
};

// An AUDIOCLIP of the whole file at `start`.
inline std::string ClipXml(int clipId, const std::string& file, int64_t start, int length)
{
    const auto n = std::to_string(length);
    return "<AUDIOCLIP id=\"C" + std::to_string(clipId) + "\" name=\"clip\" clipId=\"" + std::to_string(clipId) +
           "\" audioFile=\"" + file + "\" playStartSample=\"" + std::to_string(start) + "\" playEndSample=\"" +
           std::to_string(start + length) + "\" waveStartSample=\"0\" waveEndSample=\"" + n + "\" totalLength=\"" + n +
           "\" amplitude=\"1.0\" fadeInSample=\"0\" fadeOutSample=\"" + n + "\"/>";
}

// Both channels of a WAV file, with its bit depth.
struct Stereo {
    std::vector<float> left, right;
    int channels = 0;
    int bits = 0;
};

inline Stereo ReadStereo(const std::filesystem::path& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(path.string())));
    Stereo audio;
    if (reader == nullptr)
        return audio;
    const int length = static_cast<int>(reader->lengthInSamples);
    juce::AudioBuffer<float> buffer(2, length);
    reader->read(&buffer, 0, length, 0, true, true);
    audio.left.assign(buffer.getReadPointer(0), buffer.getReadPointer(0) + length);
    audio.right.assign(buffer.getReadPointer(1), buffer.getReadPointer(1) + length);
    audio.channels = static_cast<int>(reader->numChannels);
    audio.bits = static_cast<int>(reader->bitsPerSample);
    return audio;
}

// Within 0.01 dB of the expected value, or within the 16-bit file's rounding.
inline ::testing::AssertionResult WithinHundredthDbOr16Bit(float actual, float expected)
{
    const float tolerance = std::abs(expected) * (std::pow(10.0f, 0.01f / 20.0f) - 1.0f) + 4.0e-5f;
    if (std::abs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within 0.01 dB of " << expected;
}

class StudioRenders : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsp.SetSampleRate(44100.0f);
        dsp.DspSetMaxBufferSize(kLiveBlock);
        for (int s = 1; s <= 6; ++s)
            dsp.Bypass(s, true);
    }
    void TearDown() override
    {
        if (bridge != nullptr) {
            ASSERT_TRUE(bridge->setCurrentProject(nullptr));
        }
    }

    std::filesystem::path Audio() const { return folder / "song" / "Audio"; }
    void WriteClipFile(const std::string& name, const std::vector<float>& samples)
    {
        std::filesystem::create_directories(Audio());
        ASSERT_TRUE(DawTest::WriteWav(Audio() / name, {samples}, 24));
    }
    // Opens the project on a new bridge; without `output` the project has no audio-output node.
    void Open(const std::vector<TrackSpec>& tracks, bool output = true)
    {
        auto xml = ProjectXml(tracks, true);
        if (!output) {
            const auto from = xml.find("<PROCESSOR id=\"N5\"");
            xml.erase(from, xml.find("</PROCESSOR>", from) + 12 - from);
        }
        project = WriteProject(folder / "song", xml);
        bridge = std::make_unique<DawMultiTrax>(true, *defaults);
        bridge->SetTracksCount(8);
        bridge->SetBufferSamples(kLiveBlock);
        bridge->SetDspEngine(&dsp);
        bridge->SetDrumsDelegate(&drums);
        bridge->SetBounceInterface(&screen);
        bridge->SetMonitorEnabledWhenArmed(true);
        listener = std::make_unique<MixdownListener>(*bridge, [this](bool done) { ended.push_back(done); });
        bridge->SetDelegate(listener.get());
        ASSERT_TRUE(bridge->setCurrentProject(project.get()));
        for (int p : {5, 11, 17, 27})
            bridge->SetMasterParam(0, p, 0.0f);
    }
    bool RunUntilEnded(std::size_t count = 1)
    {
        const bool ok = loop.RunUntil([&] { return ended.size() >= count; }, std::chrono::seconds(60));
        loop.RunFor(std::chrono::milliseconds(20));
        return ok;
    }
    bool RunUntilFrozen()
    {
        const bool ok = loop.RunUntil([&] { return !bridge->IsFreezeRunning(); }, std::chrono::seconds(60));
        loop.RunFor(std::chrono::milliseconds(20));
        return ok;
    }
    // One live block of the studio with the instrument at `level`; the left output.
    std::vector<float> LiveBlock(float level = 0.0f)
    {
        std::vector<float> in(kLiveBlock, level), left(kLiveBlock), right(kLiveBlock);
        bridge->Process(in.data(), left.data(), right.data(), kLiveBlock);
        return left;
    }
    // The live output settles (fader ramps) and then carries the armed track's input.
    float LivePeak()
    {
        LiveBlock(0.5f);
        const auto left = LiveBlock(0.5f);
        float peak = 0.0f;
        for (float x : left)
            peak = std::max(peak, std::abs(x));
        return peak;
    }
    bool InRealTime()
    {
        return !bridge->IsBounceModeActive() && !bridge->Engine().getAudioGraph()->isNonRealtime() &&
               !bridge->Engine().getTransport()->isNonRealtime();
    }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    EngineTestHost host;
    DspEngine dsp{&host};
    FakeDrums drums;
    FakeScreen screen;
    std::vector<bool> ended;
    // The project outlives the bridge, and the bridge its delegate.
    std::unique_ptr<Vorn::DAW::Project> project;
    std::unique_ptr<DawMultiTrax> bridge;
    std::unique_ptr<MixdownListener> listener;
};

} // namespace StudioTest
