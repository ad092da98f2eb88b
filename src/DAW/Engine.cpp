/*
 * Builds the processor graph from the project's items, renders it block by block and joins the
 * transport to the take recorder. initEngine makes the graph and transport, init prepares them,
 * and setProject then creates nodes and wires them. Nodes belong to the graph, or to outsideGraph_
 * while they wait to be added; nodes_ holds plain pointers to both kinds, so it has to change
 * whenever a node is deleted. During a block, samples and punch marks go into one FIFO under
 * shared stream positions. The take writer's requests and failures come back as calls posted to
 * the message thread.
 */
#include "DAW/Engine.h"

#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Alerts/AlertSink.h"

#include <algorithm>

namespace Vorn::DAW {
namespace {

// Read without the lock on the fast path. The release store in getInstance pairs with the acquire
// loads, so a thread that sees the pointer also sees a fully constructed engine.
std::atomic<Engine*> gInstance{nullptr};
// Re-entrant: the thread that is constructing the engine can take it again, while other threads
// wait until the engine is stored.
juce::CriticalSection gSingletonLock;
// Guarded by gSingletonLock, so only the constructing thread itself can ever find it true.
bool gConstructing = false;

// How long the main thread waits for the recorder to finish a take it stopped.
constexpr int kTakeCloseWaitMilliseconds = 2000;

using juce::AudioProcessorGraph;

} // namespace

Engine* Engine::getInstance()
{
    if (auto* engine = gInstance.load(std::memory_order_acquire))
        return engine;
    const juce::ScopedLock lock(gSingletonLock);
    // Checked again under the lock: another thread may have stored the engine while this one
    // waited, and a second one would be made otherwise.
    if (auto* engine = gInstance.load(std::memory_order_acquire))
        return engine;
    // Reached when the constructor calls back into getInstance. Without this, the re-entrant lock
    // would let the call through to construct another engine, without end.
    if (gConstructing)
        return nullptr;
    gConstructing = true;
    auto* engine = new Engine();
    gConstructing = false;
    gInstance.store(engine, std::memory_order_release);
    return engine;
}

Engine::Engine() : self_(std::make_shared<Engine*>(this))
{
    // The callbacks hold a weak pointer to a small holder, not to the engine, so a call still
    // queued when the engine goes finds nothing and does nothing. Locking it keeps the holder
    // alive but not the engine, so the engine has to be destroyed on the message thread, where
    // these calls run.
    const std::weak_ptr<Engine*> self = self_;
    TakeWriter::Callbacks callbacks;
    callbacks.onStartRequest = [self](std::uint32_t id) {
        juce::MessageManager::callAsync([self, id] {
            if (const auto engine = self.lock())
                (*engine)->answerStart(id);
        });
    };
    callbacks.onOverrun = [self](std::int64_t samples) {
        juce::MessageManager::callAsync([self, samples] {
            if (const auto engine = self.lock())
                (*engine)->reportOverrun(samples);
        });
    };
    callbacks.onTakeFailed = [self](const juce::File& take) {
        juce::MessageManager::callAsync([self, take] {
            if (const auto engine = self.lock())
                (*engine)->reportTakeFailed(take);
        });
    };
    // The writer works on fifo_, which is declared before it and therefore outlives it.
    writer_ = std::make_unique<TakeWriter>(fifo_, std::move(callbacks));
}

Engine::~Engine()
{
    // The bounce and the recorder end first; nothing they posted runs after this.
    bouncer_.reset();
    writer_.reset();
    // Expires the weak pointers in calls already queued. It follows the writer's end, after which
    // no new ones are posted.
    self_.reset();
    // The player lets go of the graph before the graph is deleted further down.
    player_.setProcessor(nullptr);
    nodes_.clear();
    outsideGraph_.clear();
    graph_.reset();
    Engine* expected = this;
    // Clears the singleton pointer only if it points here; an engine made on its own leaves the
    // shared one in place.
    gInstance.compare_exchange_strong(expected, nullptr);
}

void Engine::initEngine()
{
    juce::MessageManager::getInstance();
    // Forgetting the project makes a later setProject with the same one rebuild the nodes instead
    // of returning early.
    project_ = nullptr;
    bouncer_.reset();
    player_.setProcessor(nullptr);
    nodes_.clear();
    outsideGraph_.clear();
    // The old graph is deleted here, before its transport is replaced on the next line, so its
    // play head pointer never dangles. The new transport is unprepared until init runs.
    graph_ = std::make_unique<StudioGraph>();
    transport_ = std::make_unique<Transport>();
    transport_->setRecorder(this);
    graph_->setPlayHead(transport_.get());
    player_.setProcessor(graph_.get());
    bouncer_ = std::make_unique<ThreadedBouncer>(*this);
}

void Engine::setProject(Project* project)
{
    // After a null project, setting the earlier one again does rebuild, because null has been
    // stored in between.
    if (project == project_)
        return;
    project_ = project;
    if (project_ == nullptr)
        return;
    if (transport_ != nullptr) {
        const auto playlist = project_->getMainGroup().findItemWithName("Playlist");
        transport_->setProjectLength(Utilities::readInt(playlist.getNode()[ProjectIds::projectLength], 3600));
    }
    rebuildNodes();
}

void Engine::init(double sampleRate, int blockSize, int numInputs, int numOutputs)
{
    player_.prepareToPlay(sampleRate, blockSize, numInputs, numOutputs);
    // processNonRealtime advances the transport by this buffer's size, so its length matters
    // although no input or output passes through it. It is kept at one sample or more.
    scratch_.setSize(1, std::max(1, blockSize));
    if (transport_ != nullptr)
        transport_->prepareToPlay(sampleRate, blockSize);
}

void Engine::deInit() { player_.audioDeviceStopped(); }

void Engine::process(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                     int numSamples) noexcept
{
    // Returning here also leaves blockStartStream_, scratch_ and midi_ to the bounce thread, which
    // uses the same members in processNonRealtime.
    if (graph_ != nullptr && graph_->isNonRealtime()) {
        for (int c = 0; c < numOutputs; ++c)
            std::fill(outputs[c], outputs[c] + numSamples, 0.0f);
        return;
    }
    // Has to be read before the render, in which the armed track pushes its samples. The transport
    // runs after it and may punch, and punchStamp then counts from this position.
    blockStartStream_ = fifo_.getStreamPosition();
    player_.render(inputs, numInputs, outputs, numOutputs, numSamples);
    if (transport_ != nullptr)
        transport_->processVariableBlock(scratch_, numSamples, midi_);
}

void Engine::processNonRealtime(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                int numSamples) noexcept
{
    blockStartStream_ = fifo_.getStreamPosition();
    player_.render(inputs, numInputs, outputs, numOutputs, numSamples,
                   Nodes::CustomAudioProcessorPlayer::Renderer::Bounce);
    // The step is the length of scratch_, not numSamples: after an init with 512, a call for 256
    // samples would still move the transport by 512. Callers should render blocks of the prepared
    // size.
    if (transport_ != nullptr)
        transport_->processBlock(scratch_, midi_);
}

void Engine::processNodeNonRealtime(Nodes::DawNode& node, juce::AudioBuffer<float>& buffer,
                                    juce::MidiBuffer& midi) noexcept
{
    player_.renderAlone(node, buffer, midi);
}

void Engine::rebuildNodes()
{
    if (graph_ == nullptr)
        return;
    // The plain pointers go first, then the nodes they point to.
    nodes_.clear();
    outsideGraph_.clear();
    graph_->clear();
    // The render thread lets go of the old nodes now, as JUCE's own sequence would, rather
    // than playing them on while the new project's nodes are made.
    graph_->refreshRenderOrder();
    if (project_ == nullptr)
        return;

    const auto core = project_->getMainGroup().findItemWithName("Core");
    // Nodes are made in a first pass and moved into the graph in a second. An id is listed even if
    // addNode made no node for it, so the second pass has to cope with ids it cannot find.
    std::vector<unsigned int> uids;
    for (int i = 0; i < core.getNumChildren(); ++i) {
        auto child = core.getChild(i);
        if (child.getNode().hasType(ProjectIds::PROCESSOR))
            uids.push_back(addNode(child, false, false, false));
    }
    for (const auto uid : uids) {
        const auto found = std::find_if(outsideGraph_.begin(), outsideGraph_.end(),
                                        [uid](const auto& node) { return node->getUid() == uid; });
        // Two items with filterId 5 list 5 twice: only the first got a node, which the first round
        // moves out, so the second round ends here.
        if (found == outsideGraph_.end())
            continue;
        auto* node = found->get();
        node->setGraph(graph_.get());
        node->setPlayHead(transport_.get());
        // The plain pointer stays valid after the move because addNode has already refused 0 and
        // taken ids, the cases in which the graph would delete the processor. The async kind
        // defers the render order, which rebuildConnections works out once for all nodes.
        graph_->addNode(std::move(*found), AudioProcessorGraph::NodeID(uid), AudioProcessorGraph::UpdateKind::async);
        // The moved-from entry is now null and has to go before the next search, which
        // dereferences every entry.
        outsideGraph_.erase(found);
        node->prepareToPlay(graph_->getSampleRate(), graph_->getBlockSize());
    }
    rebuildConnections();
}

unsigned int Engine::addNode(Project::Item& item, bool, bool assignNewUid, bool addToGraph)
{
    auto& tree = item.getNode();
    // A negative id becomes 0 and is refused below.
    auto uid = static_cast<unsigned int>(std::max(0, Utilities::readInt(tree[ProjectIds::filterId])));
    if (assignNewUid) {
        uid = static_cast<unsigned int>(getNextNodeUID());
        // No undo manager is passed, so the new id is not an undoable step.
        tree.setProperty(ProjectIds::filterId, juce::String(uid), nullptr);
    }
    // The graph refuses a taken id (deleting the processor) and renumbers 0, so such a node
    // would never be found under its item's uid.
    const bool taken = getNodeByUid(uid) != nullptr ||
                       (graph_ != nullptr && graph_->getNodeForId(AudioProcessorGraph::NodeID(uid)) != nullptr);
    if (uid == 0 || taken) {
        juce::Logger::writeToLog("Studio: processor \"" + tree[ProjectIds::name].toString() + "\" has " +
                                 (uid == 0 ? juce::String("no filterId") : "the taken filterId " + juce::String(uid)) +
                                 " and is left out of the graph");
        // The uid comes back even when no node was made, here and below; a caller that needs to
        // know has to ask getNodeByUid.
        return uid;
    }

    std::unique_ptr<Nodes::DawNode> node;
    // The installed factory is asked first; when it returns null, the built-in one gets its turn.
    if (factory_ != nullptr)
        node = factory_->createExternalNode(item, nullptr);
    if (node == nullptr)
        node = Nodes::NodesFactory::createNode(item);
    if (node == nullptr)
        return uid;

    auto* raw = node.get();
    if (addToGraph && graph_ != nullptr) {
        raw->setGraph(graph_.get());
        // A null answer means the processor is already deleted, so raw must not be touched or
        // listed.
        if (graph_->addNode(std::move(node), AudioProcessorGraph::NodeID(uid)) == nullptr)
            return uid;
        graph_->refreshRenderOrder();
        raw->setPlayHead(transport_.get());
    } else {
        // Kept alive here without a graph or play head; rebuildNodes sets both when it moves the
        // node.
        outsideGraph_.push_back(std::move(node));
    }
    raw->setTransport(transport_.get());
    nodes_.push_back(raw);
    return uid;
}

// Only adds links. Apart from illegal ones, links already in the graph stay, so a full rewiring
// starts from the cleared graph of rebuildNodes.
void Engine::rebuildConnections()
{
    if (graph_ == nullptr)
        return;
    const auto ins = getNodeIdsByType(Nodes::kGraphAudioInput);
    const auto outs = getNodeIdsByType(Nodes::kGraphAudioOutput);
    // The graph refuses a link that exists already or whose node or channel does not, and that
    // answer is ignored. Two items may therefore both name the link between them, and an id
    // without a node simply connects nothing.
    const auto connect = [this](int source, int sourceChannel, int destination, int destinationChannel) {
        graph_->addConnection(
            {{AudioProcessorGraph::NodeID(static_cast<juce::uint32>(source)), sourceChannel},
             {AudioProcessorGraph::NodeID(static_cast<juce::uint32>(destination)), destinationChannel}},
            AudioProcessorGraph::UpdateKind::async);
    };

    for (auto* node : nodes_) {
        const auto& tree = node->getItem().getNode();
        // As many as the node's kind gave it, whatever the item says.
        const int channels = node->getTotalNumInputChannels();
        const int self = static_cast<int>(node->getUid());
        const auto read = [&tree](const juce::Identifier& id) { return Utilities::readInt(tree[id]); };

        if (tree.hasProperty(ProjectIds::inputMIDIConnection))
            connect(read(ProjectIds::inputMIDIConnection), AudioProcessorGraph::midiChannelIndex, self,
                    AudioProcessorGraph::midiChannelIndex);
        if (tree.hasProperty(ProjectIds::inputConnection))
            for (int i = 0; i < channels; ++i)
                connect(read(ProjectIds::inputConnection), i, self, i);
        if (tree.hasProperty(ProjectIds::outputConnection))
            for (int i = 0; i < channels; ++i)
                connect(self, i, read(ProjectIds::outputConnection), i);
        // The aux outputs keep their channel numbers at the destination: 2 and 3 here, 4 and 5
        // below. A destination without those channels gets no link.
        if (tree.hasProperty(ProjectIds::aux1outputConnection))
            for (int i = 2; i <= 3; ++i)
                connect(self, i, read(ProjectIds::aux1outputConnection), i);
        if (tree.hasProperty(ProjectIds::aux2outputConnection))
            for (int i = 4; i <= 5; ++i)
                connect(self, i, read(ProjectIds::aux2outputConnection), i);
        // Despite their names, these properties are read as channel numbers of the first graph
        // input node. A value of 1 in inputConnectionName feeds that node's channel 1 into this
        // node's channel 0. The output pair below works the same way in the other direction.
        if (!ins.empty()) {
            if (tree.hasProperty(ProjectIds::inputConnectionName))
                connect(ins.front(), read(ProjectIds::inputConnectionName), self, 0);
            if (tree.hasProperty(ProjectIds::inputConnectionName2))
                connect(ins.front(), read(ProjectIds::inputConnectionName2), self, 1);
        }
        if (!outs.empty()) {
            if (tree.hasProperty(ProjectIds::outputConnectionName))
                connect(self, read(ProjectIds::outputConnectionName), outs.front(), 0);
            if (tree.hasProperty(ProjectIds::outputConnectionName2))
                connect(self, read(ProjectIds::outputConnectionName2), outs.front(), 1);
        }
    }
    // One rebuild of the render sequence and order for the whole change (at once on the main
    // thread).
    graph_->removeIllegalConnections(AudioProcessorGraph::UpdateKind::sync);
    graph_->refreshRenderOrder();
}

void Engine::removeNode(unsigned int uid)
{
    const auto found =
        std::find_if(nodes_.begin(), nodes_.end(), [uid](const auto* node) { return node->getUid() == uid; });
    if (found == nodes_.end())
        return;
    // Leaves the list before the node is deleted, by outsideGraph_ or by the graph, so nodes_
    // never holds a dead pointer. Pointers that callers got from getNodeByUid do not survive this.
    nodes_.erase(found);
    std::erase_if(outsideGraph_, [uid](const auto& node) { return node->getUid() == uid; });
    if (graph_ != nullptr) {
        graph_->removeNode(AudioProcessorGraph::NodeID(uid));
        graph_->refreshRenderOrder();
    }
}

void Engine::addNodeToBounceProcess(unsigned int uid, const juce::File& file, int bitsPerSample,
                                    const juce::String& extension)
{
    // Without initEngine there is no bouncer, and this call and the two below do nothing.
    if (bouncer_ != nullptr)
        bouncer_->addNodeToBounce(uid, file, bitsPerSample, extension);
}

void Engine::setBouncerPoints(int startFrame, int endFrame)
{
    if (bouncer_ != nullptr)
        bouncer_->setBouncerPoints(startFrame, endFrame);
}

void Engine::bounceNodes()
{
    if (bouncer_ != nullptr)
        bouncer_->startBouncing();
}

int Engine::getNextNodeUID() const
{
    juce::uint32 largest = 0;
    if (graph_ != nullptr)
        for (const auto* node : graph_->getNodes())
            largest = std::max(largest, node->nodeID.uid);
    // One above the largest id in the graph: 3 and 7 give 8, and an empty graph gives 1, never the
    // refused 0. Nodes still outside the graph are not counted.
    return static_cast<int>(largest) + 1;
}

Nodes::DawNode* Engine::getNodeByUid(unsigned int uid) const
{
    const auto found =
        std::find_if(nodes_.begin(), nodes_.end(), [uid](const auto* node) { return node->getUid() == uid; });
    return found != nodes_.end() ? *found : nullptr;
}

std::vector<int> Engine::getNodeIdsByType(int channelType) const
{
    std::vector<int> ids;
    for (const auto* node : nodes_) {
        const auto& tree = node->getItem().getNode();
        if (Utilities::readInt(tree[ProjectIds::channelType]) == channelType)
            ids.push_back(Utilities::readInt(tree[ProjectIds::filterId]));
    }
    return ids;
}

void Engine::startRecording()
{
    // The open take is closed before any node can answer with a new one through recordToFile.
    stopRecording();
    for (auto* node : nodes_)
        node->startRecording();
}

void Engine::stopRecording()
{
    writer_->close();
    // The result is dropped: after 2000 ms the main thread goes on even if the file is unfinished.
    // waitForTakes tells whether it is done.
    writer_->waitUntilWritten(kTakeCloseWaitMilliseconds);
}

std::int64_t Engine::punchStamp(int frameInBlock) const
{
    // The armed track pushed the block before the transport found the punch point in it;
    // without a pushed block the point is where the stream stands.
    const std::int64_t pushed = fifo_.getStreamPosition() - blockStartStream_;
    // For a block that began at stream position 10000 with 512 samples pushed, frame 100 gives
    // 10100. If nothing was pushed, any frame gives 10000, so a mark never points past the samples
    // in the stream.
    return blockStartStream_ + std::clamp<std::int64_t>(frameInBlock, 0, pushed);
}

void Engine::punchIn(int frameInBlock) { fifo_.pushMark(TakeFifo::Mark::Kind::Start, punchStamp(frameInBlock)); }

void Engine::punchOut(int frameInBlock) { fifo_.pushMark(TakeFifo::Mark::Kind::Stop, punchStamp(frameInBlock)); }

bool Engine::recordToFile(const juce::File& file)
{
    const double rate = graph_ != nullptr ? graph_->getSampleRate() : 0.0;
    auto take = AudioFileWriting::open(file, rate);
    // Set only while answerStart runs the nodes: the take is then held for the waiting request
    // instead of being opened at the current position. If several nodes answer, the last one
    // counts, even when its file failed to open; a take it displaces is dropped unclosed, which
    // removes its partial file.
    if (answering_ != 0) {
        answerTake_ = std::move(take);
        return answerTake_ != nullptr;
    }
    if (take == nullptr) {
        writer_->close();
        return false;
    }
    writer_->open(std::move(take));
    return true;
}

void Engine::answerStart(std::uint32_t id)
{
    // The request was posted from elsewhere and may be out of date by now, for example after a
    // stop.
    if (!writer_->isAwaitingStart(id))
        return;
    // Request ids have to be nonzero, since 0 stands for no request in recordToFile.
    answering_ = id;
    // The nodes are told directly, because the engine's own startRecording would first close what
    // the writer has open.
    for (auto* node : nodes_)
        node->startRecording();
    answering_ = 0;
    // Hands over null if no node gave a take. The move also empties answerTake_ for the next
    // request.
    writer_->answerStart(id, std::move(answerTake_));
}

void Engine::processRecording(const juce::AudioSampleBuffer& buffer)
{
    // Without channels nothing is pushed and the stream position stays, a case punchStamp allows
    // for.
    if (buffer.getNumChannels() > 0)
        fifo_.pushSamples(buffer.getReadPointer(0), buffer.getNumSamples());
}

bool Engine::waitForTakes(int timeoutMilliseconds) { return writer_->waitUntilWritten(timeoutMilliseconds); }

void Engine::reportTakeFailed(const juce::File& take)
{
    if (alerts_ == nullptr)
        return;
    alerts_->Show({"Recording",
                   ("The take " + take.getFileName() +
                    " did not reach the disk whole: the disk may be full or its folder gone. What was "
                    "written is kept.")
                       .toStdString(),
                   {"OK"}});
}

void Engine::reportOverrun(std::int64_t samples)
{
    // Counted before the sink is checked, so gaps show in getOverrunReports even when no alert can
    // be shown.
    ++overrunReports_;
    if (alerts_ == nullptr)
        return;
    // The fallback rate avoids a division by zero when there is no prepared graph. At 44100, a gap
    // of 22050 samples is reported as 0.50 s.
    const double rate = graph_ != nullptr && graph_->getSampleRate() > 0.0 ? graph_->getSampleRate() : 44100.0;
    const double seconds = static_cast<double>(samples) / rate;
    alerts_->Show({"Recording",
                   ("The disk could not keep up: " + juce::String(seconds, 2) +
                    " s of the take were recorded as silence, and the rest keeps its place.")
                       .toStdString(),
                   {"OK"}});
}

} // namespace Vorn::DAW
