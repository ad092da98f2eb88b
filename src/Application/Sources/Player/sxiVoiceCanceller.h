#pragma once
// The song player's voice-cancel stage: passes its source through, or, when switched on
// for a stereo song, removes what sits in the centre of it.

#include "Application/Sources/Player/gpoAudioSource.h"
#include "Dorvek/FX/CNMO/VoiceCanceler/CNMO_VoiceCanceler_Module.h"

#include <atomic>
#include <memory>

namespace sxi {

class VoiceCanceller : public gpoAudioSource {
public:
    static constexpr int kLargestBlock = 1024;

    virtual ~VoiceCanceller();

    // Main thread, with audio stopped: a fresh canceller over that source (not owned).
    void SetSource(gpoAudioSource* source);
    // On only for a source of more than one channel.
    void SetActive(bool on);
    bool IsActive() const { return active_.load(std::memory_order_relaxed); }

    int32_t GetFramesDuration() override { return source_ ? source_->GetFramesDuration() : 0; }
    int CopyAudio(gpoAudioData& data) override;
    int GetChannels() override { return source_ ? source_->GetChannels() : 0; }
    void SetLoopPoint(uint64_t start, uint64_t end) override;
    void SetPosition(uint64_t frame) override;

private:
    void DropModule();

    gpoAudioSource* source_ = nullptr;
    std::unique_ptr<Vorn::Dorvek::FX::CNMO::VoiceCanceler::Module> module_;
    std::atomic<bool> active_{false};
};

} // namespace sxi
