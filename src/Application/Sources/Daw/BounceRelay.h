#pragma once
// The listener the bridge gives the bounce thread for a mixdown or a single-track render:
// passes every report on to the bridge's delegate and, when the render ends, gives the
// drums channel back the mute a mixdown without drums took from it.

#include "DAW/ThreadedBouncerListener.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <utility>

class DawMultiTrax;

class BounceRelay final : public Vorn::DAW::ThreadedBouncerListener, public std::enable_shared_from_this<BounceRelay> {
public:
    explicit BounceRelay(DawMultiTrax& owner) : owner_(owner) {}

    // Main thread, before the render starts: the drums' mute to give back when it ends
    // (none: the render leaves the mute alone).
    void SetDrumsMuteToRestore(std::optional<juce::var> mute) { drumsMute_ = std::move(mute); }
    // Main thread: the mute to give back, taken now (a render that did not start).
    std::optional<juce::var> TakeDrumsMute() { return std::exchange(drumsMute_, std::nullopt); }

    // Bounce thread (or the main thread for a render that cannot start).
    void OnBounceTracksError() override;
    void OnBounceTracksDone() override;
    void OnBounceTracksProgress(float percent) override;

private:
    void ended();

    DawMultiTrax& owner_;
    // Main thread only: written before the render, read in the task posted when it ends.
    std::optional<juce::var> drumsMute_;
};
