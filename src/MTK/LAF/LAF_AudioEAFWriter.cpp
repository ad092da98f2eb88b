/*
 * Encodes float stereo into a temporary file that replaces the target when Close finds everything
 * complete. Open picks the encoder by extension and sets type_ last, so a failed Open leaves the
 * writer closed. Write converts to 16 bits once, in interleaved_, then feeds either JUCE's WAVE
 * writer or the AAC encoder. A failed encode is remembered in failed_ until Close, which then
 * discards the temporary file.
 */
#include "MTK/LAF/LAF_AudioEAFWriter.h"

#include <cmath>
#include <cstdio>

#include <juce_audio_formats/juce_audio_formats.h>

#include "MTK/LAF/LAF_AacFileEncoder.h"
#include "MTK/LAF/LAF_StatusText.h"

namespace LAF {

AudioEAFWriter::AudioEAFWriter() { SetMaxFrames(4096); }

// Completes a file still open, but its result is lost; call Close to learn whether the file was
// put in place.
AudioEAFWriter::~AudioEAFWriter() { Close(); }

// Examples: 0.5 gives 16383, -0.5 gives -16383, and 1.5 is limited to 32767. NaN must be caught
// first, because it passes both limit tests and has no integer value.
int16_t AudioEAFWriter::ToSample(float x) noexcept
{
    if (!(x == x))
        return 0; // NaN
    const double scaled = std::trunc(static_cast<double>(x) * 32767.0);
    return static_cast<int16_t>(scaled > 32767.0 ? 32767.0 : scaled < -32767.0 ? -32767.0 : scaled);
}

bool AudioEAFWriter::Open(const char* path)
{
    // Finishes a file still open from before; whether that succeeded is not reported here.
    Close();
    writtenFrames_ = 0;
    const juce::File target(juce::String::fromUTF8(path ? path : ""));
    const juce::String extension = target.getFileExtension().toLowerCase();
    const Type type = extension == ".wav" ? Type::Wave : extension == ".m4a" ? Type::M4A : Type::None;
    if (type == Type::None || !target.getParentDirectory().isDirectory()) {
        if (type == Type::None)
            std::printf("File extension not supported for %s\n", path ? path : "");
        else
            std::printf("Unable to initialize write stream with audio file %s. (%d) %s\n", path, -1,
                        StatusText(-1).c_str());
        return false;
    }
    temporary_ = std::make_unique<juce::TemporaryFile>(target);
    int status = 0;
    bool created = false;
    if (type == Type::Wave) {
        auto stream = std::make_unique<juce::FileOutputStream>(temporary_->getFile());
        if (stream->openedOk()) {
            juce::WavAudioFormat wav;
            // The JUCE format takes over the stream when it returns a writer. On failure the
            // unique_ptr still owns it and deletes it.
            wave_.reset(wav.createWriterFor(stream.get(), 44100.0, 2, 16, {}, 0));
            if (wave_)
                file_ = stream.release(); // the writer owns it now
        }
        created = wave_ != nullptr;
    } else {
        aac_ = std::make_unique<AacFileEncoder>();
        created = aac_->Open(temporary_->getFile().getFullPathName().toStdString(), status);
        if (!created)
            aac_.reset();
    }
    if (!created) {
        std::printf("Unable to initialize write stream with audio file %s. (%d) %s\n", path, status,
                    StatusText(status).c_str());
        temporary_.reset();
        return false;
    }
    type_ = type;
    std::printf("Audio file opened for write at %s.\n", path);
    return true;
}

// With nothing open this returns true. It resets the frame count, so read GetWrittenFrames first.
bool AudioEAFWriter::Close()
{
    bool complete = !failed_;
    if (type_ == Type::Wave)
        complete = FinishWave() && complete;
    else if (type_ == Type::M4A)
        complete = aac_->Finish() && complete;
    // The writer owns the open stream, which has to be closed before the file is moved; file_
    // would dangle after this.
    wave_.reset();
    file_ = nullptr;
    aac_.reset();
    if (temporary_ && type_ != Type::None && complete)
        complete = temporary_->overwriteTargetFileWithTemporary();
    // Deletes the temporary file if it was not moved.
    temporary_.reset();
    type_ = Type::None;
    writtenFrames_ = 0;
    failed_ = false;
    return complete;
}

bool AudioEAFWriter::FinishWave()
{
    // The header with the final lengths, then every buffered byte to the disk and the file's
    // size checked against them: the last write, made when the writer is deleted, reports
    // nothing, and a full disk can take part of a write without an error.
    const bool header = wave_->flush();
    const juce::int64 end = file_->getPosition();
    file_->flush();
    return header && file_->getStatus().wasOk() && temporary_->getFile().getSize() >= end;
}

void AudioEAFWriter::SetMaxFrames(int frames)
{
    if (frames <= maxFrames_)
        return;
    maxFrames_ = frames;
    interleaved_.resize(2 * static_cast<size_t>(frames));
    waveLeft_.resize(static_cast<size_t>(frames));
    waveRight_.resize(static_cast<size_t>(frames));
}

bool AudioEAFWriter::Write(float** channels, unsigned long frames)
{
    if (type_ == Type::None || !channels || !channels[0] || !channels[1])
        return false;
    // This refusal does not set failed_, so the caller can split the block and go on.
    if (frames > static_cast<unsigned long>(maxFrames_)) {
        std::printf("Unable to write audio file. (%d) %s\n", -50, StatusText(-50).c_str());
        return false;
    }
    const int n = static_cast<int>(frames);
    for (int i = 0; i < n; ++i) {
        interleaved_[static_cast<size_t>(2 * i)] = ToSample(channels[0][i]);
        interleaved_[static_cast<size_t>(2 * i + 1)] = ToSample(channels[1][i]);
    }
    bool ok;
    if (type_ == Type::Wave) {
        for (int i = 0; i < n; ++i) {
            // JUCE takes full-scale 32-bit integers and keeps the top 16 bits.
            waveLeft_[static_cast<size_t>(i)] = interleaved_[static_cast<size_t>(2 * i)] * 65536;
            waveRight_[static_cast<size_t>(i)] = interleaved_[static_cast<size_t>(2 * i + 1)] * 65536;
        }
        // The null entry ends JUCE's list of channels.
        const int* planes[3] = {waveLeft_.data(), waveRight_.data(), nullptr};
        ok = wave_->write(planes, n);
    } else {
        ok = aac_->Write(interleaved_.data(), n);
    }
    if (!ok) {
        std::printf("Unable to write audio file. (%d) %s\n", -1, StatusText(-1).c_str());
        failed_ = true;
        return false;
    }
    writtenFrames_ += frames;
    return true;
}

} // namespace LAF
