/*
 * Converts one audio file to WAV, M4A or MP3 in steps that the caller drives. Start opens the
 * source and either the WAV writer or the encoder, then each Progress call reads, mixes and writes
 * one chunk, until a last call finds nothing left and finishes the file. The open source marks a
 * conversion in progress, and Close, which drops source and writers, is shared by every way of
 * ending. Failures are printed to stderr and reported as false.
 */
#include "MTK/PhoneAudioDecoder/AudioConverter.h"

#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "MTK/Nxux/NXPathHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kBufferBytes = 32768;

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

AudioConverter::~AudioConverter() { Close(); }

// Returns false in every case, so a caller can report and leave in one statement.
bool AudioConverter::Fail(const char* what, const std::string& why)
{
    std::fprintf(stderr, "Error: %s (%s)\n", what, why.c_str());
    return false;
}

bool AudioConverter::Start(const std::string& sourcePath, const std::string& destinationPath)
{
    // Ends any earlier conversion first; if this start then fails, Progress finds no source and
    // reports that.
    Close();
    const std::string extension = Lowercase(NXPath::pathFileExtension(destinationPath));
    if (extension == "wav")
        kind_ = Kind::Wav;
    else if (extension == "m4a")
        kind_ = Kind::M4a;
    else if (extension == "mp3")
        kind_ = Kind::Mp3;
    else
        return Fail("Invalid destination file format!", extension);
    // Never another codec under an ".mp3" name.
    if (kind_ == Kind::Mp3 && !LAF::FFmpegFileEncoder::CanEncode(LAF::FFmpegFileEncoder::Format::Mp3))
        return Fail("couldn't create destination data format", "no MP3 encoder");

    source_ = std::make_unique<LAF::AudioEAFReader>();
    if (!source_->Open(sourcePath.c_str())) {
        // Copied before Close, which destroys the reader that holds the message.
        const std::string why = source_->LastError();
        Close();
        return Fail("Failed to open source audio file for conversion!", why);
    }
    // A source with more than two channels is handled as stereo. The output has one channel if
    // mono was asked for or the source has just one.
    channels_ = source_->FileChannels() >= 2 ? 2 : 1;
    outChannels_ = mono_ ? 1 : channels_;
    // Two bytes per sample: a stereo chunk holds 32768 / 4 = 8192 frames, a mono one 16384.
    chunkFrames_ = kBufferBytes / (2 * outChannels_);

    if (kind_ == Kind::Wav) {
        wav_ = std::make_unique<gpoAudioFile>();
        if (!wav_->OpenWrite(destinationPath.c_str(), outChannels_)) {
            Close();
            return Fail("ExtAudioFileCreateWithURL failed!", destinationPath);
        }
    } else {
        encoder_ = std::make_unique<LAF::FFmpegFileEncoder>();
        const auto format =
            kind_ == Kind::M4a ? LAF::FFmpegFileEncoder::Format::M4aAac : LAF::FFmpegFileEncoder::Format::Mp3;
        int status = 0;
        if (!encoder_->Open(destinationPath, format, outChannels_, 44100, static_cast<int>(bitRate_), status)) {
            Close();
            return Fail("ExtAudioFileCreateWithURL failed!", "FFmpeg status " + std::to_string(status));
        }
    }
    source_->SetMaxFrames(chunkFrames_);
    left_.assign(static_cast<std::size_t>(chunkFrames_), 0.0f);
    right_.assign(static_cast<std::size_t>(chunkFrames_), 0.0f);
    interleaved_.assign(static_cast<std::size_t>(chunkFrames_ * outChannels_), 0);
    framesDone_ = 0;
    return true;
}

bool AudioConverter::Progress(float* percent, bool* done)
{
    if (done)
        *done = false;
    if (!source_)
        return Fail("ExtAudioFileRead failed!", "no conversion started");
    // The length can shrink when a read finds that the data ends early.
    auto framesLeft = [this] { return static_cast<int64_t>(source_->DurationFrames()) - framesDone_; };
    // Compared in 64 bits before narrowing, so a long file cannot overflow the int. A stereo
    // source of 20000 frames gives chunks of 8192, 8192 and 3616, and a fourth call finishes.
    int frames = static_cast<int>(std::min<int64_t>(chunkFrames_, framesLeft()));
    if (frames > 0) {
        float* channels[2] = {left_.data(), right_.data()};
        if (!source_->Read(channels, static_cast<unsigned long>(framesDone_), static_cast<unsigned long>(frames),
                           false))
            return Fail("ExtAudioFileRead failed!", source_->LastError());
        // Limited again because the read may have shortened the length; without this, frames past
        // the real end would be written.
        frames = static_cast<int>(std::min<int64_t>(frames, framesLeft()));
    }
    // The finishing call leaves percent untouched and sets only done. It also closes the source,
    // so a further Progress call fails until the next Start.
    if (frames <= 0) {
        if (!Finish())
            return false;
        if (done)
            *done = true;
        return true;
    }
    if (!WriteFrames(frames))
        return Fail("ExtAudioFileWrite error!", "the destination refused the frames");
    framesDone_ += frames;
    if (percent) {
        // Uses the length as known after the read: 8192 of 20000 frames gives 40.96.
        const auto total = static_cast<double>(source_->DurationFrames());
        *percent = total > 0.0 ? static_cast<float>(static_cast<double>(framesDone_) * 100.0 / total) : 100.0f;
    }
    return true;
}

bool AudioConverter::WriteFrames(int frames)
{
    // Only a stereo source with mono output is mixed. The mean is written over the left buffer, so
    // 1.0 and 0.5 give 0.75 and the level cannot exceed the louder channel.
    if (outChannels_ < channels_)
        for (int i = 0; i < frames; ++i) {
            const auto at = static_cast<std::size_t>(i);
            left_[at] = 0.5f * (left_[at] + right_[at]);
        }
    if (wav_) {
        // The WAV writer takes the float channels through pointers to the converter's own buffers,
        // with no interleaving.
        gpoAudioData block;
        block.data[0] = left_.data();
        block.data[1] = right_.data();
        block.frames = frames;
        block.channels = outChannels_;
        return wav_->Write(block) == 1;
    }
    for (int i = 0; i < frames; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Frames are interleaved for the encoder: in stereo, frame 3 goes to places 6 and 7, in
        // mono to place 3.
        interleaved_[at * static_cast<std::size_t>(outChannels_)] = LAF::AudioEAFWriter::ToSample(left_[at]);
        if (outChannels_ == 2)
            interleaved_[at * 2 + 1] = LAF::AudioEAFWriter::ToSample(right_[at]);
    }
    return encoder_->Write(interleaved_.data(), frames);
}

bool AudioConverter::Finish()
{
    bool completed = true;
    if (wav_)
        wav_->Close();
    if (encoder_)
        completed = encoder_->Finish();
    // The encoder's result is kept in a local, since Close destroys the encoder before it is
    // reported.
    Close();
    return completed ? true : Fail("ExtAudioFileWrite error!", "the encoder could not complete the file");
}

void AudioConverter::Abort() { Close(); }

// May run with nothing open or several times over, as Finish, Start and the destructor can all
// reach it for one conversion.
void AudioConverter::Close()
{
    wav_.reset();
    encoder_.reset();
    if (source_)
        source_->Close();
    source_.reset();
}
