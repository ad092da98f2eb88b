#include "DAW/ThreadedBouncer.h"

#include "DAW/Engine.h"
#include "Platform/Denormals/ScopedNoDenormals.h"

#include <algorithm>

namespace Vorn::DAW {
namespace {

constexpr double kSampleRate = 44100.0;
// Five seconds of reverb and delay tails after the end point.
constexpr int kTailFrames = 220500;
constexpr int kFastBlock = 44096;
constexpr int kGraphBlock = 1024;

} // namespace

ThreadedBouncer::ThreadedBouncer(Engine& engine)
    : juce::Thread("BounceThread"), engine_(engine), self_(std::make_shared<ThreadedBouncer*>(this))
{
}

ThreadedBouncer::~ThreadedBouncer()
{
    self_.reset();
    stopThread(200);
}

void ThreadedBouncer::setFastMode(bool fast)
{
    fastMode_ = fast;
    blockSize_ = fast ? kFastBlock : kGraphBlock;
}

void ThreadedBouncer::setBouncerPoints(int start, int end)
{
    startPoint_ = start;
    endPoint_ = end;
}

void ThreadedBouncer::addNodeToBounce(unsigned int uid, const juce::File& file, int bitsPerSample,
                                      const juce::String& extension)
{
    targets_.assign(1, Target{uid, file, AudioFileFormat{extension, 2, bitsPerSample}});
}

void ThreadedBouncer::reportError()
{
    writers_.clear();
    if (listener_ != nullptr)
        listener_->OnBounceTracksError();
}

void ThreadedBouncer::startBouncing()
{
    // Only on the main thread does re-preparing the graph give it its offline render
    // sequence before the first block.
    if (!juce::MessageManager::existsAndIsCurrentThread()) {
        const std::weak_ptr<ThreadedBouncer*> self = self_;
        juce::MessageManager::callAsync([self] {
            if (const auto bouncer = self.lock())
                (*bouncer)->startBouncing();
        });
        return;
    }
    auto* transport = engine_.getTransport();
    auto* graph = engine_.getAudioGraph();
    if (transport == nullptr || graph == nullptr)
        return;
    // A bounce that has finished may still be telling its listener; the next one waits
    // for its thread to end, unless that listener is starting it.
    if (isThreadRunning()) {
        if (!finished_ || juce::Thread::getCurrentThread() == this)
            return;
        waitForThreadToExit(2000);
    }
    writers_.clear();
    savedLeft_ = transport->getLeftLocator();
    savedRight_ = transport->getRightLocator();
    savedPosition_ = static_cast<int>(transport->getPositionInFrames());
    savedLooping_ = transport->isLooping();

    if (startPoint_ == -1)
        startPoint_ = savedLeft_;
    if (startPoint_ == 0 && endPoint_ == 0) {
        if (listener_ != nullptr)
            listener_->OnBounceTracksDone();
        return;
    }
    if (endPoint_ == -1)
        endPoint_ = savedRight_;
    endPoint_ += kTailFrames;
    total_ = static_cast<std::int64_t>(endPoint_) - startPoint_;
    rendered_ = 0;

    // Every file is ready before anything in the studio changes.
    for (const auto& target : targets_) {
        auto writer = AudioFileWriting::open(target.file, kSampleRate, target.format);
        if (writer == nullptr) {
            reportError();
            return;
        }
        writers_.push_back(std::move(writer));
    }

    savedBlockSize_ = graph->getBlockSize();
    graph->setNonRealtime(true);
    transport->stop();
    transport->setLooping(false);
    transport->play();
    // A node rendered alone gets a channel for each of its inputs and outputs (a track
    // writes its sends beside its main pair), the graph its stereo pair.
    int channels = 2;
    if (fastMode_ && targets_.size() == 1)
        if (auto* solo = engine_.getNodeByUid(targets_.front().uid))
            channels = std::max({channels, solo->getTotalNumInputChannels(), solo->getTotalNumOutputChannels()});
    renderBuffer_.setSize(channels, blockSize_);
    engine_.deInit();
    engine_.init(kSampleRate, blockSize_, 2, 2);
    transport->setPositionInFrames(startPoint_);
    aborted_ = false;
    finished_ = false;
    for (const auto& target : targets_)
        if (auto* node = engine_.getNodeByUid(target.uid))
            node->setBounceModeActive(true);
    startThread();
}

void ThreadedBouncer::abort()
{
    aborted_ = true;
    finishBouncing();
}

void ThreadedBouncer::run()
{
    Platform::DisableDenormalsForThisThread();
    while (!threadShouldExit()) {
        wait(1);
        if (!lockMessageThread())
            break;
        doBouncing();
        messageThreadLock_.exit();
    }
    // A bounce stopped from outside (the bouncer going away) reports nothing.
    if (!finished_ || listener_ == nullptr)
        return;
    if (aborted_)
        listener_->OnBounceTracksError();
    else
        listener_->OnBounceTracksDone();
}

bool ThreadedBouncer::lockMessageThread()
{
    addListener(this);
    // An abort can also end a wait spuriously; only the exit signal ends the attempt.
    bool locked = false;
    while (!locked && !threadShouldExit())
        locked = messageThreadLock_.tryEnter();
    removeListener(this);
    if (locked && threadShouldExit()) {
        messageThreadLock_.exit();
        return false;
    }
    return locked;
}

void ThreadedBouncer::exitSignalSent() { messageThreadLock_.abort(); }

void ThreadedBouncer::doBouncing()
{
    if (aborted_ || finished_)
        return;
    // The graph's input is silent: the block's own output is not fed back into it.
    renderBuffer_.clear();
    auto* const* channels = renderBuffer_.getArrayOfWritePointers();
    auto* solo = fastMode_ && targets_.size() == 1 ? engine_.getNodeByUid(targets_.front().uid) : nullptr;
    if (solo != nullptr)
        engine_.processNodeNonRealtime(*solo, renderBuffer_, midi_);
    else
        engine_.processNonRealtime(channels, 2, channels, 2, blockSize_);

    for (std::size_t i = 0; i < targets_.size(); ++i) {
        auto* node = engine_.getNodeByUid(targets_[i].uid);
        if (node == nullptr) {
            aborted_ = true;
            finishBouncing();
            return;
        }
        const auto* output = node->getBounceBuffer();
        if (output != nullptr && output->getNumChannels() > 0 && i < writers_.size()) {
            const float* pair[2] = {output->getReadPointer(0),
                                    output->getReadPointer(output->getNumChannels() > 1 ? 1 : 0)};
            if (!writers_[i]->write(pair, std::min(blockSize_, output->getNumSamples()))) {
                // The disk took no more: the bounce ends with an error and leaves what was there.
                aborted_ = true;
                finishBouncing();
                return;
            }
        }
        if (listener_ != nullptr)
            listener_->OnBounceTracksProgress(
                static_cast<float>(static_cast<double>(rendered_) / static_cast<double>(total_) * 100.0));
    }
    rendered_ += blockSize_;
    if (rendered_ + blockSize_ > total_)
        finishBouncing();
}

void ThreadedBouncer::finishBouncing()
{
    if (finished_.exchange(true))
        return;
    auto* transport = engine_.getTransport();
    if (transport != nullptr)
        transport->stop();
    // A finished bounce puts its files in place; an aborted one leaves what was there. A file
    // that could not be completed turns the bounce into an error.
    if (!aborted_)
        for (auto& writer : writers_)
            if (!writer->close())
                aborted_ = true;
    writers_.clear();
    restoreRealtimeBlockSize();
    if (transport != nullptr) {
        transport->setLeftLocator(savedLeft_);
        transport->setRightLocator(savedRight_);
        transport->setPositionInFrames(savedPosition_);
        transport->setLooping(savedLooping_);
    }
    for (const auto& target : targets_)
        if (auto* node = engine_.getNodeByUid(target.uid))
            node->setBounceModeActive(false);
    if (transport != nullptr)
        transport->setNonRealtime(false);
    signalThreadShouldExit();
}

void ThreadedBouncer::restoreRealtimeBlockSize()
{
    // On the main thread the graph rebuilds at once; from the bounce thread the rebuild
    // would only be scheduled, and the first real-time blocks would be silent until it ran.
    if (juce::MessageManager::existsAndIsCurrentThread()) {
        engine_.deInit();
        engine_.init(kSampleRate, savedBlockSize_, 2, 2);
        return;
    }
    const std::weak_ptr<ThreadedBouncer*> self = self_;
    const int blockSize = savedBlockSize_;
    juce::MessageManager::callAsync([self, blockSize] {
        if (const auto bouncer = self.lock()) {
            (*bouncer)->engine_.deInit();
            (*bouncer)->engine_.init(kSampleRate, blockSize, 2, 2);
        }
    });
}

} // namespace Vorn::DAW
