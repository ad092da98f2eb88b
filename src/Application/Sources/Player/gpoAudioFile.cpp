/*
 * Streams 16-bit WAV audio between a file and planar float views. One handle serves either reading
 * or writing, and writing_ tells which, so Read and Write refuse the wrong mode. Both pass their
 * samples through a shared interleaver, and the file position itself marks where the next block
 * goes or comes from. Close must run after writing, since only then does the header receive the
 * frame count that Write has added up.
 */
#include "Application/Sources/Player/gpoAudioFile.h"

#include "Application/Sources/Player/WavLayout.h"

#include <limits>

int gpoAudioFile::WavHeaderRead(std::FILE* file, uint32_t* frames, int* channels, uint64_t* dataOffset)
{
    const auto layout = ReadWavLayout(file);
    // The frame count must fit the 32-bit result. The outputs are written only after every check
    // and the seek have succeeded.
    if (!layout || layout->frames > std::numeric_limits<uint32_t>::max() ||
        std::fseek(file, static_cast<long>(layout->dataOffset), SEEK_SET) != 0)
        return 0;
    *frames = static_cast<uint32_t>(layout->frames);
    *channels = layout->channels;
    *dataOffset = layout->dataOffset;
    return 1;
}

int gpoAudioFile::OpenRead(const char* path, uint32_t* frames, int* channels)
{
    // Closing first also completes the header of a file that was still being written.
    Close();
    file_ = path ? std::fopen(path, "rb") : nullptr;
    if (!file_ || !WavHeaderRead(file_, &frames_, &channels_, &dataOffset_)) {
        Close();
        return 0;
    }
    if (frames)
        *frames = frames_;
    if (channels)
        *channels = channels_;
    writing_ = false;
    return 1;
}

int gpoAudioFile::OpenWrite(const char* path, int channels)
{
    Close();
    if (!path || channels < 1 || channels > 2)
        return 0;
    file_ = std::fopen(path, "wb");
    if (!file_)
        return 0;
    uint8_t header[44];
    // This header only reserves the 44 bytes ahead of the samples; Close() writes over it.
    MakeWavHeader(header, channels, 0);
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        // writing_ is still false here, so Close() does not try to write the header again.
        Close();
        return 0;
    }
    dataOffset_ = 44;
    channels_ = channels;
    frames_ = 0;
    writing_ = true;
    return 1;
}

gpoInterleaver& gpoAudioFile::Interleaver()
{
    // Made on first use and dropped by Close(), so a file that is only opened and closed needs
    // none.
    if (!interleaver_) {
        interleaver_ = std::make_unique<gpoInterleaver>();
        interleaver_->SetBitsPerSample(16);
    }
    return *interleaver_;
}

int gpoAudioFile::Write(const gpoAudioData& data)
{
    if (!file_ || !writing_ || data.frames < 0)
        return 0;
    auto& interleaver = Interleaver();
    // The file's channel count sets the layout, not the view's.
    interleaver.Allocate(data.frames, channels_);
    interleaver.Interleave(data);
    const std::size_t bytes = interleaver.GetBytes();
    const bool complete = std::fwrite(interleaver.GetInterleavedBuffer(), 1, bytes, file_) == bytes;
    frames_ += static_cast<uint32_t>(data.frames);
    return complete ? 1 : 0;
}

int gpoAudioFile::Read(gpoAudioData& data)
{
    if (!file_ || writing_ || data.frames < 0)
        return 0;
    auto& interleaver = Interleaver();
    interleaver.Allocate(data.frames, channels_);
    const std::size_t bytes = interleaver.GetBytes();
    const long at = std::ftell(file_);
    // Never past the data: whatever chunk follows it is not audio.
    const uint64_t end = dataOffset_ + static_cast<uint64_t>(frames_) * 2u * static_cast<uint64_t>(channels_);
    // With 100 stereo frames the data runs from 44 to 444. A request for 30 frames at 344 would
    // end at 464 and is refused before anything is read; one ending exactly at 444 is served.
    if (at < 0 || static_cast<uint64_t>(at) + bytes > end)
        return 0;
    if (std::fread(interleaver.GetInterleavedBuffer(), 1, bytes, file_) != bytes) {
        // A short read puts the position back, so a failed call consumes nothing.
        std::fseek(file_, at, SEEK_SET);
        return 0;
    }
    interleaver.Deinterleave(data);
    return 1;
}

void gpoAudioFile::Close()
{
    if (file_) {
        if (writing_) {
            uint8_t header[44];
            // The size is known only now, so the header is rewritten at the front before the file
            // is closed.
            MakeWavHeader(header, channels_, frames_);
            std::fseek(file_, 0, SEEK_SET);
            std::fwrite(header, 1, sizeof header, file_);
            std::printf("Closing file total frames: %d\n", static_cast<int>(frames_));
            std::fseek(file_, 0, SEEK_END);
        }
        std::fclose(file_);
    }
    file_ = nullptr;
    writing_ = false;
    interleaver_.reset();
}
