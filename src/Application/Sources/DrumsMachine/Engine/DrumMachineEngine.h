#pragma once
// The drum machine's real-time player. It holds a song: parts, each a slice of a groove file
// placed at a frame of the studio's time line, mixed into the drums channel. The model
// builds every new song whole on the main thread (BatchBegin, BatchAdd, BatchEnd) and swaps
// it in under a spin lock that the render thread holds for one block; parts of a groove that
// stays in the song keep their loaded streams, so a rebuild never interrupts the sound.
//
// Files are read by the streaming layer's shared feeder thread; the render thread only copies
// from memory. In bounce mode parts read their files directly (an offline render must not
// wait on the feeder), each sample through a reader of its own.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Sync/OSSpinLock.h"

class DrumMachineEngine {
public:
    // Blocks larger than this are mixed in pieces of this size.
    static constexpr int kMaxBlockFrames = 1024;
    // An audition starts with this much silence, which gives the feeder time to load.
    static constexpr int kPreviewLeadInFrames = 2048;

    class DMESample;
    class DMEPart;
    struct DMESong;

    DrumMachineEngine();
    virtual ~DrumMachineEngine();
    DrumMachineEngine(const DrumMachineEngine&) = delete;
    DrumMachineEngine& operator=(const DrumMachineEngine&) = delete;

    // Main thread. A new song: parts are added in play order; BatchEnd swaps it in.
    void BatchBegin();
    void BatchAdd(const std::string& path, int start, int offset, int length, uint32_t reference);
    void BatchEnd();
    // Empties the current song (its samples stay loaded for the next batch).
    void PartsClearAll();

    void SetTransportPosition(int frame);
    int TransportPosition() const { return transportPosition_.load(std::memory_order_relaxed); }
    // The reference (slot index + 1) of the part that played last, 0 for none.
    uint32_t TransportPlayingReference() const { return playingReference_.load(std::memory_order_relaxed); }

    // Loops one groove file for audition; an empty path stops the audition.
    void PlayPreview(const std::string& path);
    // Main thread: called after each preview is started, once the render thread can hear it.
    void SetPreviewStartHook(void (*started)() noexcept) { previewStarted_ = started; }
    void SetBounceMode(bool on);
    // The largest start + length over the current song's parts; 0 for an empty song.
    int64_t GetTotalFramesDuration();
    // Writes the current song from frame 0 to a stereo file, in whole blocks of 1,024 frames,
    // reading every file directly. The caller keeps the transport stopped. False when the file
    // cannot be written.
    bool RenderOnFile(const std::string& path);

    // Frames of a sample file at 44,100 Hz; 0 when it cannot be read.
    static int64_t GetFramesLength(const std::string& path);
    // Time-stretches a groove file into a WAV file by ratio (see DrumMachineStretch); true
    // when the whole file was made.
    static bool Stretch(const std::string& input, const std::string& output, float ratio);

    // Render thread. Both add into the channels (the caller clears them).
    void Process(float* const* channels, int frames, int position);
    void ProcessPreview(float* left, float* right, int frames);
    // Render thread: ProcessPreview would add nothing and move nothing on (no preview is on).
    bool PreviewIsIdle();

private:
    void ProcessBlock(float* const* channels, int frames, int position);
    void ProcessPreviewBlock(float* left, float* right, int frames);
    uint32_t ReferenceAt(int position) const; // lock held
    void DropPreview();

    std::unique_ptr<DMESong> current_;
    std::unique_ptr<DMESong> batch_;
    std::unique_ptr<DMESong> preview_;
    DMEPart* previewPart_ = nullptr;
    int previewPosition_ = 0;
    bool previewActive_ = false;
    void (*previewStarted_)() noexcept = nullptr;
    std::atomic<int> transportPosition_{0};
    Platform::OSSpinLock lock_{Platform::OS_SPINLOCK_INIT};
    std::atomic<uint32_t> playingReference_{0};
    bool bounce_ = false;
    // Where a part's samples land before they are mixed; used only with the lock held.
    float scratch_[2][kMaxBlockFrames] = {};
};
