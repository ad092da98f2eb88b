#pragma once
// The one object that runs the studio's audio: a graph built from the PROCESSOR items
// of the open project's "Core" group, the player that renders it, the transport that is
// its play head, and the take recorder that streams the armed track's input to a mono WAV
// file.
//
// Threads. The main thread builds and wires the graph (its render order is worked out at
// once there, see StudioGraph), starts and stops takes and answers the recorder's requests. The render
// thread calls process, and the armed track calls processRecording and the transport
// punchIn/punchOut from it: they only push into the take FIFO, never touching a file,
// waiting or allocating. The recorder thread does all the file work.

#include "DAW/Nodes/CustomAudioProcessorPlayer.h"
#include "DAW/Nodes/DawNode.h"
#include "DAW/Nodes/NodesFactory.h"
#include "DAW/Project.h"
#include "DAW/StudioGraph.h"
#include "DAW/TakeFifo.h"
#include "DAW/TakeRecorder.h"
#include "DAW/TakeWriter.h"
#include "DAW/ThreadedBouncer.h"
#include "DAW/Transport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class AlertSink;
}

namespace Vorn::DAW {

class Engine : public TakeRecorder {
public:
    // The engine of the whole run, made on the first call. A call made from inside the
    // engine's own construction gets null.
    static Engine* getInstance();

    // Engines of their own, for tests and tools; the singleton is one of these.
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A new graph, transport and bouncer; no project.
    void initEngine();
    // Not owned.
    void setNodesFactory(Nodes::NodesFactory* factory) { factory_ = factory; }
    // Installs the document and rebuilds the graph from it; the current project again
    // changes nothing, and null leaves the graph as it is. Not owned.
    void setProject(Project* project);
    Project* getProject() const { return project_; }

    // Prepares the player, the graph and the transport; the studio gives 44,100 Hz, two
    // inputs and two outputs.
    void init(double sampleRate, int blockSize, int numInputs, int numOutputs);
    // The graph releases its resources.
    void deInit();

    // One real-time block: the graph renders at the transport's position, then the
    // transport advances by the block. While the graph renders offline (a bounce) the
    // outputs are silent and the transport stays.
    void process(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                 int numSamples) noexcept;
    // The bounce thread: one offline block; the transport advances by the block size of the
    // last init.
    void processNonRealtime(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                            int numSamples) noexcept;
    // The bounce thread: one node alone, in place; the transport stays where it is.
    void processNodeNonRealtime(Nodes::DawNode& node, juce::AudioBuffer<float>& buffer,
                                juce::MidiBuffer& midi) noexcept;
    // A node inside its render: whether the block is the bounce thread's (processNonRealtime,
    // processNodeNonRealtime) rather than the studio's (process).
    bool rendersForBounce() const noexcept
    {
        return player_.renderer() == Nodes::CustomAudioProcessorPlayer::Renderer::Bounce;
    }

    void rebuildNodes();
    // Makes the item's node; returns its uid (its filterId, or a new one written into the
    // item). An item whose uid is 0 or already taken, or whose kind no factory makes, gets
    // no node.
    unsigned int addNode(Project::Item& item, bool ignored, bool assignNewUid, bool addToGraph);
    void rebuildConnections();
    // Takes the node out of the engine's list and the graph (which deletes it).
    void removeNode(unsigned int uid);
    int getNextNodeUID() const;
    Nodes::DawNode* getNodeByUid(unsigned int uid) const;
    std::vector<int> getNodeIdsByType(int channelType) const;
    const std::vector<Nodes::DawNode*>& getNodes() const { return nodes_; }

    Transport* getTransport() const { return transport_.get(); }
    juce::AudioProcessorGraph* getAudioGraph() const { return graph_.get(); }
    ThreadedBouncer* getBouncer() const { return bouncer_.get(); }

    // The offline bouncer's settings and start, on the main thread.
    void addNodeToBounceProcess(unsigned int uid, const juce::File& file, int bitsPerSample,
                                const juce::String& extension);
    void setBouncerPoints(int startFrame, int endFrame);
    void bounceNodes();

    // Takes. startRecording closes the open take, then tells every node in order; the
    // armed track answers with recordToFile. On the main thread.
    void startRecording() override;
    void stopRecording() override;
    // The render thread's punch points: a mark in the FIFO at that frame of the block.
    void punchIn(int frameInBlock) override;
    void punchOut(int frameInBlock) override;
    // Opens a mono 16-bit WAV take at the graph's rate, from the stream position reached
    // (or from the marked punch-in frame, when a node answers one). False when nothing can
    // be recorded: no rate, or a file that cannot be written; the previous take is closed
    // either way.
    bool recordToFile(const juce::File& file);
    // Render thread: the block's channel 0 goes to the take.
    void processRecording(const juce::AudioSampleBuffer& buffer);
    // Main thread: until every take stopped so far is complete on disk.
    bool waitForTakes(int timeoutMilliseconds);
    TakeWriter& getTakeWriter() { return *writer_; }

    // Where a take that lost samples to a slow disk, or did not reach the disk whole, is
    // reported; not owned, may be null.
    void setAlertSink(Platform::AlertSink* alerts) { alerts_ = alerts; }
    // Gaps written as silence since the engine was made.
    int getOverrunReports() const { return overrunReports_; }

private:
    void answerStart(std::uint32_t id);
    void reportOverrun(std::int64_t samples);
    void reportTakeFailed(const juce::File& take);
    std::int64_t punchStamp(int frameInBlock) const;

    std::unique_ptr<StudioGraph> graph_;
    Nodes::CustomAudioProcessorPlayer player_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<ThreadedBouncer> bouncer_;
    juce::AudioSampleBuffer scratch_{1, 1};
    juce::MidiBuffer midi_;
    Nodes::NodesFactory* factory_ = nullptr;
    std::vector<Nodes::DawNode*> nodes_;
    // Nodes made without being added to the graph, until rebuildNodes adds them.
    std::vector<std::unique_ptr<Nodes::DawNode>> outsideGraph_;
    Project* project_ = nullptr;

    TakeFifo fifo_;
    std::unique_ptr<TakeWriter> writer_;
    // Render thread: the stream position when the block being rendered began.
    std::int64_t blockStartStream_ = 0;
    // Main thread: the start being answered and the take a node gave for it.
    std::uint32_t answering_ = 0;
    std::unique_ptr<AudioFileWriting> answerTake_;
    Platform::AlertSink* alerts_ = nullptr;
    int overrunReports_ = 0;
    // Lets calls posted to the main thread find out that the engine is gone.
    std::shared_ptr<Engine*> self_;
};

} // namespace Vorn::DAW
