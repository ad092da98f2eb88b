// The studio graph changed on the main thread while a render thread plays it: every block
// is rendered by a whole order, old or new, and the nodes taken out of the graph are deleted
// on the main thread, once the render thread has moved past the orders that held them.

#include "DAW/StudioGraph.h"
#include "PlainTestProcessor.h"

#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using Graph = juce::AudioProcessorGraph;
using IoProcessor = Graph::AudioGraphIOProcessor;
constexpr double kRate = 44100.0;
constexpr int kBlock = 128;

// Adds its level to both channels and notes the thread it is deleted on.
class LevelNode final : public DawTest::PlainTestProcessor {
public:
    LevelNode(float level, std::vector<std::thread::id>& deletions, std::mutex& mutex)
        : level_(level), deletions_(deletions), mutex_(mutex)
    {
        setPlayConfigDetails(2, 2, kRate, kBlock);
    }
    ~LevelNode() override
    {
        const std::scoped_lock lock(mutex_);
        deletions_.push_back(std::this_thread::get_id());
    }
    const juce::String getName() const override { return "Level"; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i, buffer.getSample(c, i) + level_);
    }

private:
    const float level_;
    std::vector<std::thread::id>& deletions_;
    std::mutex& mutex_;
};

TEST(StudioGraphThreads, NodesSwappedWhileRenderingAreDeletedOnTheMainThreadAndEveryBlockIsWhole)
{
    TestSupport::MessageLoop loop;
    std::vector<std::thread::id> deletions;
    std::mutex mutex;
    constexpr int kSwaps = 60;
    {
        Vorn::DAW::StudioGraph graph;
        graph.setPlayConfigDetails(2, 2, kRate, kBlock);
        const auto out = graph.addNode(std::make_unique<IoProcessor>(IoProcessor::audioOutputNode))->nodeID;
        const auto connect = [&graph, out](Graph::NodeID from) {
            for (int c = 0; c < 2; ++c)
                graph.addConnection({{from, c}, {out, c}});
        };
        // One node of level 1 at a time, replaced again and again: every block sums to 1,
        // never to nothing, a part or twice.
        auto current = graph.addNode(std::make_unique<LevelNode>(1.0f, deletions, mutex))->nodeID;
        connect(current);
        graph.prepareToPlay(kRate, kBlock);

        std::atomic<bool> running{true};
        std::atomic<int> blocks{0}, broken{0};
        std::thread render([&] {
            juce::AudioBuffer<float> buffer(2, kBlock);
            juce::MidiBuffer midi;
            while (running.load()) {
                buffer.clear();
                graph.processBlock(buffer, midi);
                const float level = buffer.getSample(0, 0);
                if (level != 1.0f || buffer.getSample(1, kBlock - 1) != level)
                    broken.fetch_add(1);
                blocks.fetch_add(1);
            }
        });

        for (int swap = 0; swap < kSwaps; ++swap) {
            const int before = blocks.load();
            graph.removeNode(current);
            current = graph.addNode(std::make_unique<LevelNode>(1.0f, deletions, mutex))->nodeID;
            connect(current);
            graph.refreshRenderOrder();
            loop.RunUntil([&] { return blocks.load() > before + 2; }, std::chrono::seconds(5));
        }
        // The render thread has taken the newest order; the main thread's collection deletes
        // everything before it.
        loop.RunUntil(
            [&] {
                const std::scoped_lock lock(mutex);
                return deletions.size() == static_cast<std::size_t>(kSwaps);
            },
            std::chrono::seconds(5));
        running.store(false);
        render.join();
        EXPECT_EQ(broken.load(), 0);
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(deletions.size(), static_cast<std::size_t>(kSwaps));
        EXPECT_EQ(std::set<std::thread::id>(deletions.begin(), deletions.end()),
                  std::set<std::thread::id>{std::this_thread::get_id()});
    }
    // The graph takes its last node with it.
    EXPECT_EQ(deletions.size(), static_cast<std::size_t>(kSwaps + 1));
}

} // namespace
