#pragma once
// A studio engine on a project written for the test, with small track nodes standing in
// for the application's: a gain stage (channel type 9, gain from the item's "testGain")
// a take source (type 18) that, while the transport plays, feeds a ramp to the recorder
// and answers startRecording with the file named by its item's "testTake", a tone
// (type 19) and a probe of whom each block is rendered for (type 20).

#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/PropertyValues.h"

#include "DawTestFiles.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DawTest {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Engine;
using Vorn::DAW::Project;
using Vorn::DAW::Nodes::DawNode;

class GainNode final : public DawNode {
public:
    GainNode(unsigned int uid, const Project::Item& item)
        : DawNode(uid, item), channels_(Vorn::DAW::Utilities::readInt(item.getNode()[Ids::numChannels], 1)),
          gain_(static_cast<float>(Vorn::DAW::Utilities::readDouble(item.getNode()["testGain"], 1.0)))
    {
        setPlayConfigDetails(channels_, channels_, 44100.0, 512);
    }
    const juce::String getName() const override { return "Gain"; }
    bool acceptsMidi() const override { return true; }
    void prepareToPlay(double rate, int block) override { setPlayConfigDetails(channels_, channels_, rate, block); }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.applyGain(gain_); }

private:
    const int channels_;
    const float gain_;
};

// The ramp value of stream sample k: a sawtooth that steps by one 16-bit step per sample.
inline float RampValue(std::int64_t k) { return static_cast<float>(k % 20000 - 10000) / 32768.0f; }

class TakeSourceNode final : public DawNode {
public:
    TakeSourceNode(unsigned int uid, const Project::Item& item, Engine& engine)
        : DawNode(uid, item), takePath(item.getNode()["testTake"].toString()), engine_(engine)
    {
        setPlayConfigDetails(1, 1, 44100.0, 512);
    }
    const juce::String getName() const override { return "TakeSource"; }
    void prepareToPlay(double rate, int block) override { setPlayConfigDetails(1, 1, rate, block); }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        auto* transport = getTransport();
        if (transport == nullptr || !transport->isPlaying())
            return;
        float* samples = buffer.getWritePointer(0);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = RampValue(fed++);
        engine_.processRecording(buffer);
    }
    void startRecording() override
    {
        ++starts;
        if (onStartRecording)
            onStartRecording();
        if (takePath.isNotEmpty())
            engine_.recordToFile(juce::File(takePath));
    }

    juce::String takePath;
    std::function<void()> onStartRecording;
    std::int64_t fed = 0;
    int starts = 0;

private:
    Engine& engine_;
};

// A 1 kHz tone at the item's "testLevel" on both channels, counted from the first block.
class ToneNode final : public DawNode {
public:
    ToneNode(unsigned int uid, const Project::Item& item)
        : DawNode(uid, item),
          level_(static_cast<float>(Vorn::DAW::Utilities::readDouble(item.getNode()["testLevel"], 0.5)))
    {
        setPlayConfigDetails(2, 2, 44100.0, 512);
    }
    const juce::String getName() const override { return "Tone"; }
    void prepareToPlay(double rate, int block) override { setPlayConfigDetails(2, 2, rate, block); }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i) {
            const auto value = level_ * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 1000.0 *
                                                                    static_cast<double>(phase_++) / 44100.0));
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.setSample(c, i, value);
        }
    }

private:
    const float level_;
    std::int64_t phase_ = 0;
};

// Passes its input and notes, each block, whether the engine said it rendered for the bounce.
class RendererProbeNode final : public DawNode {
public:
    RendererProbeNode(unsigned int uid, const Project::Item& item, Engine& engine) : DawNode(uid, item), engine_(engine)
    {
        setPlayConfigDetails(2, 2, 44100.0, 512);
    }
    const juce::String getName() const override { return "RendererProbe"; }
    void prepareToPlay(double rate, int block) override { setPlayConfigDetails(2, 2, rate, block); }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) noexcept override
    {
        forBounce.push_back(engine_.rendersForBounce());
    }

    std::vector<bool> forBounce;

private:
    Engine& engine_;
};

class TestNodes final : public Vorn::DAW::Nodes::NodesFactory {
public:
    explicit TestNodes(Engine& engine) : engine_(engine) {}
    std::unique_ptr<DawNode> createExternalNode(const Project::Item& item, juce::AudioPluginInstance*) override
    {
        const auto uid = static_cast<unsigned int>(Vorn::DAW::Utilities::readInt(item.getNode()[Ids::filterId]));
        switch (Vorn::DAW::Utilities::readInt(item.getNode()[Ids::channelType])) {
        case 9: return std::make_unique<GainNode>(uid, item);
        case 18: return std::make_unique<TakeSourceNode>(uid, item, engine_);
        case 19: return std::make_unique<ToneNode>(uid, item);
        case 20: return std::make_unique<RendererProbeNode>(uid, item, engine_);
        default: return nullptr;
        }
    }

private:
    Engine& engine_;
};

// A project whose "Core" group holds the given PROCESSOR elements.
inline std::string ProjectXmlWithCore(const std::string& processors)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<DAWPROJECT id=\"P000001\" name=\"Test\" projectVersion=\"1.0.1\">"
           "<MAINGROUP id=\"M000001\" name=\"Test\">"
           "<GROUP id=\"G000001\" name=\"Playlist\" lastClipId=\"0\" projectLength=\"3600\"/>"
           "<GROUP id=\"G000002\" name=\"Core\" sampleRate=\"44100\">" +
           processors + "</GROUP></MAINGROUP></DAWPROJECT>";
}

struct EngineRig {
    explicit EngineRig(const std::string& processors, int blockSize = 256)
    {
        WriteText(folder / "test.daw", ProjectXmlWithCore(processors));
        project = std::make_unique<Project>(juce::File((folder / "test.daw").string()), ".daw");
        engine.initEngine();
        engine.setNodesFactory(&factory);
        engine.init(44100.0, blockSize, 2, 2);
        engine.setProject(project.get());
        block = blockSize;
        left.assign(static_cast<std::size_t>(blockSize), 0.0f);
        right.assign(static_cast<std::size_t>(blockSize), 0.0f);
        input.assign(static_cast<std::size_t>(blockSize), 0.0f);
    }
    ~EngineRig() { engine.setProject(nullptr); }

    // One block with the same input on both channels; the output lands in left and right.
    void Render(const float* in = nullptr, bool offline = false)
    {
        const float* ins[2] = {in != nullptr ? in : input.data(), in != nullptr ? in : input.data()};
        float* outs[2] = {left.data(), right.data()};
        if (offline)
            engine.processNonRealtime(ins, 2, outs, 2, block);
        else
            engine.process(ins, 2, outs, 2, block);
    }

    TakeSourceNode* TakeSource(unsigned int uid) { return dynamic_cast<TakeSourceNode*>(engine.getNodeByUid(uid)); }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    Engine engine;
    TestNodes factory{engine};
    std::unique_ptr<Project> project;
    int block = 256;
    std::vector<float> left, right, input;
};

} // namespace DawTest
