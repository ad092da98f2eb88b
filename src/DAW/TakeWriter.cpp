#include "DAW/TakeWriter.h"

#include "Platform/Denormals/ScopedNoDenormals.h"

#include <algorithm>
#include <chrono>

namespace Vorn::DAW {
namespace {

constexpr std::size_t kSilenceBlock = 4096;

} // namespace

TakeWriter::TakeWriter(TakeFifo& fifo, Callbacks callbacks)
    : juce::Thread("Audio Recorder Thread"), fifo_(fifo), callbacks_(std::move(callbacks)),
      silence_(kSilenceBlock, 0.0f)
{
    startThread();
}

TakeWriter::~TakeWriter()
{
    signalThreadShouldExit();
    fifo_.wakeConsumer();
    stopThread(-1);
}

void TakeWriter::open(std::unique_ptr<AudioFileWriting> take)
{
    post(Request{Request::Kind::Open, fifo_.getStreamPosition(), 0, std::move(take)});
}

void TakeWriter::close() { post(Request{Request::Kind::Close, fifo_.getStreamPosition(), 0, nullptr}); }

void TakeWriter::answerStart(std::uint32_t id, std::unique_ptr<AudioFileWriting> take)
{
    post(Request{Request::Kind::Answer, fifo_.getStreamPosition(), id, std::move(take)});
}

bool TakeWriter::waitUntilWritten(int timeoutMilliseconds)
{
    const std::uint64_t ticket = post(Request{Request::Kind::Sync, fifo_.getStreamPosition(), 0, nullptr});
    std::unique_lock<std::mutex> lock(mutex_);
    return handled_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                             [&] { return completed_ >= ticket; });
}

void TakeWriter::resume()
{
    paused_.store(false);
    fifo_.wakeConsumer();
}

std::uint64_t TakeWriter::post(Request request)
{
    std::uint64_t ticket = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(request));
        ticket = ++posted_;
    }
    fifo_.wakeConsumer();
    return ticket;
}

void TakeWriter::complete()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++completed_;
    }
    handled_.notify_all();
}

void TakeWriter::run()
{
    Platform::DisableDenormalsForThisThread();
    while (!threadShouldExit()) {
        if (!paused_.load())
            handleAvailable();
        // Everything that gives this thread work wakes it: a request, a mark, a filling
        // FIFO, a resume or the end.
        fifo_.waitForWork();
    }
    // Whatever was handed over is written before the thread ends, paused or not; a start
    // still waiting for its file records nothing.
    paused_.store(false);
    handleAvailable();
    cancelPendingStart();
    handleAvailable();
    finishTake();
}

void TakeWriter::handleAvailable()
{
    for (;;) {
        // A pause holds from the next step on, not only from the next wake: a drain already
        // under way would otherwise go on taking what arrives after the pause.
        if (paused_.load())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            while (!requests_.empty()) {
                taken_.push_back(std::move(requests_.front()));
                requests_.pop_front();
            }
        }
        // Counted before the marks are read: every sample before a mark is stored first.
        const auto stored = static_cast<std::int64_t>(fifo_.getStoredSamples());
        if (!heldMark_) {
            TakeFifo::Mark mark;
            if (fifo_.popMark(mark))
                heldMark_ = mark;
        }
        Request* request = taken_.empty() ? nullptr : &taken_.front();

        if (pending_) {
            // Nothing moves until the start is answered, except what the main thread asks:
            // an answer, a wait (there is nothing to write for the start yet), or a new
            // open or close, which replaces the start.
            if (request == nullptr)
                return;
            if (request->kind == Request::Kind::Sync) {
                taken_.pop_front();
                complete();
                continue;
            }
            if (request->kind != Request::Kind::Answer)
                cancelPendingStart();
        }
        if (request != nullptr && request->kind == Request::Kind::Answer) {
            handleRequest(*request);
            taken_.pop_front();
            complete();
            continue;
        }
        if (heldMark_ && (request == nullptr || heldMark_->stamp <= request->stamp)) {
            const auto mark = *heldMark_;
            heldMark_.reset();
            handleMark(mark);
            continue;
        }
        if (request != nullptr) {
            handleRequest(*request);
            taken_.pop_front();
            complete();
            continue;
        }
        // Samples stored after a gap follow all of it.
        if (stored > 0 && consumed_ >= gapStart_ && consumed_ < gapEnd_)
            advanceTo(gapEnd_);
        consumeStored(stored);
        return;
    }
}

void TakeWriter::handleRequest(Request& request)
{
    switch (request.kind) {
    case Request::Kind::Open:
        advanceTo(request.stamp);
        finishTake();
        take_ = std::move(request.take);
        break;
    case Request::Kind::Close:
        advanceTo(request.stamp);
        finishTake();
        break;
    case Request::Kind::Answer:
        // A take for a start that was replaced meanwhile is dropped unwritten.
        if (pending_ && pending_->id == request.answerId) {
            take_ = std::move(request.take);
            pending_.reset();
            awaitingStart_.store(0, std::memory_order_release);
        }
        break;
    case Request::Kind::Sync: advanceTo(request.stamp); break;
    }
}

void TakeWriter::handleMark(const TakeFifo::Mark& mark)
{
    switch (mark.kind) {
    case TakeFifo::Mark::Kind::Gap:
        advanceTo(mark.stamp);
        gapStart_ = mark.stamp;
        gapEnd_ = mark.stamp + mark.length;
        // Told once: a wait or a close may already have written the start of it.
        if (gapStart_ >= reportedUpTo_)
            reportOverrun(mark.length);
        reportedUpTo_ = std::max(reportedUpTo_, gapEnd_);
        break;
    case TakeFifo::Mark::Kind::Start:
        advanceTo(mark.stamp);
        finishTake();
        nextStartId_ = nextStartId_ == UINT32_MAX ? 1 : nextStartId_ + 1;
        pending_ = PendingStart{nextStartId_, mark.stamp};
        awaitingStart_.store(nextStartId_, std::memory_order_release);
        if (callbacks_.onStartRequest)
            callbacks_.onStartRequest(nextStartId_);
        break;
    case TakeFifo::Mark::Kind::Stop:
        advanceTo(mark.stamp);
        finishTake();
        break;
    }
}

void TakeWriter::advanceTo(std::int64_t position)
{
    while (consumed_ < position) {
        if (consumed_ >= gapStart_ && consumed_ < gapEnd_) {
            const std::int64_t silent = std::min(position, gapEnd_) - consumed_;
            writeSilence(silent);
            consumed_ += silent;
            continue;
        }
        const std::int64_t limit = gapStart_ > consumed_ ? std::min(position, gapStart_) : position;
        const auto stored = static_cast<std::int64_t>(fifo_.getStoredSamples());
        const std::int64_t real = std::min(limit - consumed_, stored);
        if (real > 0) {
            consumeStored(real);
            continue;
        }
        // Samples the render thread dropped and has not yet reported as a gap.
        if (consumed_ >= reportedUpTo_)
            reportOverrun(limit - consumed_);
        writeSilence(limit - consumed_);
        consumed_ = limit;
        reportedUpTo_ = std::max(reportedUpTo_, limit);
    }
}

void TakeWriter::consumeStored(std::int64_t count)
{
    if (count <= 0)
        return;
    const auto n = static_cast<std::size_t>(count);
    const auto runs = fifo_.peekSamples(n);
    if (take_ != nullptr) {
        take_->write(runs.first, static_cast<int>(runs.firstCount));
        if (runs.secondCount > 0)
            take_->write(runs.second, static_cast<int>(runs.secondCount));
    }
    fifo_.releaseSamples(n);
    consumed_ += count;
}

void TakeWriter::writeSilence(std::int64_t count)
{
    if (take_ == nullptr)
        return;
    while (count > 0) {
        const auto n = static_cast<int>(std::min<std::int64_t>(count, static_cast<std::int64_t>(silence_.size())));
        take_->write(silence_.data(), n);
        count -= n;
    }
}

void TakeWriter::finishTake()
{
    if (take_ == nullptr)
        return;
    if (!take_->close() && callbacks_.onTakeFailed)
        callbacks_.onTakeFailed(take_->getTarget());
    take_.reset();
}

void TakeWriter::reportOverrun(std::int64_t samples)
{
    if (callbacks_.onOverrun)
        callbacks_.onOverrun(samples);
}

void TakeWriter::cancelPendingStart()
{
    pending_.reset();
    awaitingStart_.store(0, std::memory_order_release);
}

} // namespace Vorn::DAW
