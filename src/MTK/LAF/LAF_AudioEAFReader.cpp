/*
 * Turns a decoded file into 44,100 Hz stereo, addressed by output frame. Read first calls Seek,
 * which does nothing when the position follows the last read; after that, samples come straight
 * from the file, or through ReadConverted when the rates differ. The converter keeps state between
 * reads, so a real seek resets it, starts early in the file and counts output to drop in discard_.
 * Both paths shorten frames_ when the data runs out early.
 */
#include "MTK/LAF/LAF_AudioEAFReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace LAF {
namespace {
constexpr int kRate = 44100;
constexpr int kSourceChunk = 1024;

// For example, 24000 frames at 48000 Hz become 22050.
unsigned long ToOutputFrames(int64_t fileFrames, int fileRate)
{
    if (fileRate == kRate)
        return static_cast<unsigned long>(fileFrames);
    return static_cast<unsigned long>(std::llround(static_cast<double>(fileFrames) * kRate / fileRate));
}
} // namespace

AudioEAFReader::AudioEAFReader() : source_(2 * kSourceChunk), sourceL_(kSourceChunk), sourceR_(kSourceChunk)
{
    SetMaxFrames(4096);
}

AudioEAFReader::~AudioEAFReader() = default;

bool AudioEAFReader::Open(const char* path)
{
    Close();
    lastError_.clear();
    file_ = OpenDecodedFile(path ? path : "", lastError_);
    if (!file_) {
        // A line for the log, on the error stream; the reason is the caller's to tell
        // (GetLastError), so the user reads it once.
        std::fprintf(stderr, "Unable to initialize with audio file %s\n", path ? path : "");
        return false;
    }
    frames_ = ToOutputFrames(file_->Frames(), file_->Rate());
    converting_ = file_->Rate() != kRate;
    if (converting_ && !converter_.Setup(file_->Rate(), kRate, 2)) {
        std::printf("Couldn't set file's client data format. (%d) %s", file_->Rate(),
                    "cannot convert this rate to 44100 Hz");
        lastError_ = "cannot convert " + std::to_string(file_->Rate()) + " Hz to 44100 Hz";
        Close();
        return false;
    }
    file_->Reserve(std::max(maxFrames_, kSourceChunk));
    position_ = 1; // force the seek to frame 0, which also primes the converter
    return Seek(0);
}

void AudioEAFReader::Close()
{
    // lastError_ is kept, so the reason Open sets before calling Close survives it.
    file_.reset();
    frames_ = 0;
    position_ = 0;
}

int AudioEAFReader::FileSampleRate() const { return file_ ? file_->Rate() : 0; }
int AudioEAFReader::FileChannels() const { return file_ ? file_->Channels() : 0; }

void AudioEAFReader::SetMaxFrames(int frames)
{
    if (frames <= maxFrames_)
        return;
    maxFrames_ = frames;
    converted_.resize(2 * static_cast<size_t>(frames));
    if (file_)
        file_->Reserve(frames);
}

bool AudioEAFReader::Seek(unsigned long position)
{
    // Skipping the seek on consecutive reads also preserves the converter's history, so the joins
    // stay continuous.
    if (position == position_)
        return true;
    if (!converting_) {
        if (!file_->Seek(static_cast<int64_t>(position))) {
            std::printf("Unable to seek audio file. (%d) %s\n", 0, "seek");
            return false;
        }
        position_ = position;
        return true;
    }
    // Start the converter a filter's delay before the frame asked for and drop what it
    // gives until its output is aligned with that frame.
    const int64_t target = static_cast<int64_t>(std::floor(static_cast<double>(position) * file_->Rate() / kRate));
    const int64_t start = std::max<int64_t>(0, target - converter_.DelayFrames());
    if (!file_->Seek(start)) {
        std::printf("Unable to seek audio file. (%d) %s\n", 0, "seek");
        return false;
    }
    converter_.Reset();
    sourcePosition_ = start;
    sourceStart_ = sourceCount_ = 0;
    sourceEnded_ = false;
    // Drops the run-up plus the converter's own delay, both scaled to output frames, and then the
    // rounding remainder. At position 3 of a 22050 Hz file, target is 1, which is output frame 2,
    // so one more frame is dropped.
    discard_ = std::lround(static_cast<double>(target - start + converter_.DelayFrames()) * kRate / file_->Rate()) +
               static_cast<long>(position) - std::lround(static_cast<double>(target) * kRate / file_->Rate());
    discard_ = std::max(0L, discard_);
    position_ = position;
    return true;
}

// The reverse flag is ignored. On success the whole range is filled, with silence after the end of
// the data.
bool AudioEAFReader::Read(float** channels, unsigned long position, unsigned long frames, bool)
{
    if (!file_ || !channels || !channels[0] || !channels[1])
        return false;
    if (!Seek(position))
        return false;
    const int n = static_cast<int>(frames);
    bool ok = true;
    if (converting_) {
        ok = ReadConverted(channels[0], channels[1], n);
    } else {
        const int got = file_->Read(channels[0], channels[1], n);
        ok = got >= 0;
        // A read of 512 frames at 1000 that gets 200 sets the length to at most 1200 and clears
        // the other 312.
        if (ok && got < n)
            EndAt(position + static_cast<unsigned long>(got));
        const int valid = std::max(got, 0);
        std::memset(channels[0] + valid, 0, sizeof(float) * static_cast<size_t>(n - valid));
        std::memset(channels[1] + valid, 0, sizeof(float) * static_cast<size_t>(n - valid));
    }
    if (!ok)
        return false;
    // Counts the silence too, so the next consecutive read past the end needs no seek.
    position_ += frames;
    return true;
}

void AudioEAFReader::EndAt(unsigned long frame)
{
    // The data ended before the length the header claimed: that is the file's length now.
    frames_ = std::min(frames_, frame);
}

// Loops until the request is filled, since a round may yield nothing while the converter fills or
// discard_ is being worked off.
bool AudioEAFReader::ReadConverted(float* left, float* right, int frames)
{
    int done = 0;
    while (done < frames) {
        if (sourceCount_ == 0 && !sourceEnded_) {
            const int got = file_->Read(sourceL_.data(), sourceR_.data(), kSourceChunk);
            if (got < 0)
                return false;
            for (int i = 0; i < got; ++i) {
                source_[static_cast<size_t>(2 * i)] = sourceL_[static_cast<size_t>(i)];
                source_[static_cast<size_t>(2 * i + 1)] = sourceR_[static_cast<size_t>(i)];
            }
            sourceStart_ = 0;
            sourceCount_ = got;
            // Seek sets this to its start frame, so it is a position in the file and gives a
            // length measured from frame 0.
            sourcePosition_ += got;
            // A short chunk still goes through the converter; the flush starts when a read returns
            // nothing.
            sourceEnded_ = got == 0;
            if (got < kSourceChunk)
                EndAt(ToOutputFrames(sourcePosition_, file_->Rate()));
        }
        // converted_ holds maxFrames_ frames, so a longer request takes several rounds.
        const int room = std::min(frames - done, maxFrames_);
        int consumed = 0, produced = 0;
        if (sourceEnded_) // past the end: silence flushes the converter's delayed tail
            converter_.Process(nullptr, kSourceChunk, converted_.data(), room, consumed, produced);
        else
            converter_.Process(source_.data() + 2 * sourceStart_, sourceCount_, converted_.data(), room, consumed,
                               produced);
        if (!sourceEnded_) {
            sourceStart_ += consumed;
            sourceCount_ -= consumed;
        }
        // With 100 to drop and 60 produced each round, the first round is dropped whole and the
        // second keeps its last 20.
        int skip = static_cast<int>(std::min<long>(discard_, produced));
        discard_ -= skip;
        for (int i = skip; i < produced; ++i) {
            left[done] = converted_[static_cast<size_t>(2 * i)];
            right[done] = converted_[static_cast<size_t>(2 * i + 1)];
            ++done;
        }
    }
    return true;
}

// Opens the file just for its length and leaves no reader behind. A file that cannot be opened
// gives 0, the same as an empty one.
unsigned long AudioEAFReader::GetDurationFramesForPath(const char* path)
{
    std::string error;
    auto file = OpenDecodedFile(path ? path : "", error);
    return file ? ToOutputFrames(file->Frames(), file->Rate()) : 0;
}

} // namespace LAF
