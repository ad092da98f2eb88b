// The song player shared by a render thread and the main thread, as the engine and the
// facade share it: blocks render while the main thread feeds the streamer, seeks, moves
// the loop and changes every setting, and while whole chains are handed over and deleted.
// Built a second time under ThreadSanitizer by scripts/test.

#include "Application/Sources/Player/sxiOnePlayer.h"
#include "Platform/Sync/OSSpinLock.h"
#include "Support/TempFolder.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace PlayerTest;

namespace {

// Renders blocks from whatever chain the slot holds, under the lock, as the engine does.
class RenderThread {
public:
    explicit RenderThread(std::atomic<sxi::OnePlayer*>& slot, Platform::OSSpinLock& lock) : slot_(slot), lock_(lock)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~RenderThread()
    {
        stop_ = true;
        thread_.join();
    }
    long Blocks() const { return blocks_.load(); }
    long BadFrames() const { return badFrames_.load(); }

private:
    void Run()
    {
        std::vector<float> left(128), right(128);
        while (!stop_.load()) {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            Platform::OSSpinLockLock(&lock_);
            if (auto* player = slot_.load(std::memory_order_acquire))
                player->MixAudio(left.data(), right.data(), 128);
            Platform::OSSpinLockUnlock(&lock_);
            // At unit ratios every sound frame is a frame of the song: right - left is the
            // marker's channel step.
            for (int i = 0; i < 128; ++i) {
                if (left[static_cast<std::size_t>(i)] == 0.0f && right[static_cast<std::size_t>(i)] == 0.0f)
                    continue;
                const long l = std::lround(left[static_cast<std::size_t>(i)] * 32767.0f);
                const long r = std::lround(right[static_cast<std::size_t>(i)] * 32767.0f);
                badFrames_ += ((r - l) % 30000 + 30000) % 30000 != 1000;
            }
            ++blocks_;
        }
    }

    std::atomic<sxi::OnePlayer*>& slot_;
    Platform::OSSpinLock& lock_;
    std::atomic<bool> stop_{false};
    std::atomic<long> blocks_{0}, badFrames_{0};
    std::thread thread_;
};

class PlayerStress : public ::testing::Test {
protected:
    PlayerStress()
    {
        WavShape stereo;
        stereo.channels = 2;
        song_ = (folder_ / "song.wav").string();
        WriteFile(song_, WavFile(stereo, MarkedSamples(6 * 32768 + 99, 2)));
    }
    std::unique_ptr<sxi::OnePlayer> Chain()
    {
        auto chain = std::make_unique<sxi::OnePlayer>();
        EXPECT_EQ(chain->SetSource(song_.c_str()), 1);
        chain->Play();
        return chain;
    }
    void WaitForBlocks(const RenderThread& render, long more)
    {
        const long target = render.Blocks() + more;
        while (render.Blocks() < target)
            std::this_thread::yield();
    }

    TestSupport::TempFolder folder_;
    std::string song_;
    std::atomic<sxi::OnePlayer*> slot_{nullptr};
    Platform::OSSpinLock lock_{0};
};

TEST_F(PlayerStress, SeeksLoopsAndFeedsWhileTheSongPlaysKeepEveryFrameASongFrame)
{
    auto chain = Chain();
    slot_.store(chain.get(), std::memory_order_release);
    RenderThread render(slot_, lock_);
    for (int i = 0; i < 400; ++i) {
        chain->IdleLoad();
        switch (i % 4) {
        case 0: chain->SetPosition(static_cast<float>((i * 37) % 100) / 100.0f); break;
        case 1:
            chain->SetLoopActive(static_cast<float>(i % 7) / 10.0f, static_cast<float>(i % 7) / 10.0f + 0.2f);
            break;
        case 2: chain->SetVolume(1.0f); break;
        default: chain->SetLoopActive(0.0f, 0.0f); break;
        }
        WaitForBlocks(render, 2);
    }
    slot_.store(nullptr, std::memory_order_release);
    EXPECT_EQ(render.BadFrames(), 0);
}

TEST_F(PlayerStress, ChainsHandedOverAndDeletedUnderTheRenderNeverRace)
{
    RenderThread render(slot_, lock_);
    std::unique_ptr<sxi::OnePlayer> current;
    for (int i = 0; i < 60; ++i) {
        auto next = Chain();
        next->SetTimeRatio(i % 2 ? 0.75f : 1.25f);
        next->SetPitchRatio(i % 3 ? 1.5f : 0.8f);
        slot_.store(next.get(), std::memory_order_release);
        // The old chain leaves once the block that may hold it has finished.
        Platform::OSSpinLockLock(&lock_);
        Platform::OSSpinLockUnlock(&lock_);
        current = std::move(next);
        for (int k = 0; k < 3; ++k) {
            current->SetVoiceCancelerOn(k % 2 == 0);
            current->SetTimeRatio(0.5f + 0.25f * static_cast<float>(k));
            current->IdleLoad();
            WaitForBlocks(render, 1);
        }
    }
    slot_.store(nullptr, std::memory_order_release);
    Platform::OSSpinLockLock(&lock_);
    Platform::OSSpinLockUnlock(&lock_);
    current.reset();
    EXPECT_GT(render.Blocks(), 180);
}

} // namespace
