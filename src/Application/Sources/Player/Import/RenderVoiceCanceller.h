#pragma once
// Copies a 16-bit WAV file to a new 16-bit WAV file in chunks of 102,400 frames, one chunk
// each 0.01 second on the main run loop, optionally through the voice canceller (stereo
// songs only). Frames and channels are kept; nothing is resampled.

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioFile.h"
#include "Dorvek/FX/CNMO/VoiceCanceler/CNMO_VoiceCanceler_Module.h"
#include "Platform/RunLoop/Timer.h"

#include <string>

class RenderVoiceCancellerDelegate {
public:
    virtual ~RenderVoiceCancellerDelegate() = default;
    virtual void renderVoiceCancellerDone() {}
    virtual void renderVoiceCancellerFailed() {}
    // Fraction copied, 0 to 1.
    virtual void renderVoiceCancellerProgress(float) {}
};

class RenderVoiceCanceller {
public:
    static constexpr int kChunkFrames = 102400;
    static constexpr int kCancellerBlock = 256;

    RenderVoiceCanceller() = default;
    ~RenderVoiceCanceller();
    RenderVoiceCanceller(const RenderVoiceCanceller&) = delete;
    RenderVoiceCanceller& operator=(const RenderVoiceCanceller&) = delete;

    // Not owned; may be null.
    void setDelegate(RenderVoiceCancellerDelegate* delegate) { delegate_ = delegate; }
    // False when the source cannot be read or the destination cannot be created.
    bool copyFrom(const std::string& source, const std::string& destination, bool doVoiceCancel);
    // Stops, tells the delegate it failed and deletes the destination.
    void abort();

private:
    void timedCopyChunk();
    // Ends the copy, deletes the destination and tells the delegate.
    void fail();
    void terminateFileCopy();

    RenderVoiceCancellerDelegate* delegate_ = nullptr;
    gpoAudioFile reader_;
    gpoAudioFile writer_;
    gpoAudioBuffer buffer_;
    Vorn::Dorvek::FX::CNMO::VoiceCanceler::Module canceller_;
    Platform::Timer timer_;
    int total_ = 0;
    int copied_ = 0;
    int channels_ = 0;
    bool enableCanceller_ = false;
    std::string destinationPath_;
};
