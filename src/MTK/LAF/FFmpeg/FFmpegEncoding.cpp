// Encodes 16-bit interleaved frames as AAC in an M4A file or MP3 through FFmpeg, behind the
// file layer's FFmpegFileEncoder.
#include "MTK/LAF/FFmpeg/FFmpegParts.h"

#include <algorithm>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace LAF {

namespace {

// Between a successful Open and Finish, s_ holds all encoder and container state; a null s_ means
// nothing is open, and Write and Finish then return false. Write converts samples into one reused
// frame, EncodeFrame sends that frame to the codec, and Drain moves the finished packets into the
// file.
class Encoding final : public FFmpegEncoding {
public:
    bool Open(const std::string& path, FFmpegFileEncoder::Format format, int channels, int sampleRate, int bitRate,
              int& status, const std::string& title) override;
    bool Write(const int16_t* interleaved, int frames) override;
    bool Finish() override;

private:
    struct State;
    int WriteHeader();
    bool EncodeFrame(int frames);
    bool Drain();
    std::unique_ptr<State> s_;
};

// The destructor copes with a half-built state, so each failure path in Open just resets s_.
struct Encoding::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int channels = 2;
    int rate = 44100;
    bool m4a = true;
    int filled = 0; // frames waiting in the frame
    // Counted in samples, because Open sets the codec's time base to 1/sampleRate.
    int64_t pts = 0;
    bool headerWritten = false;

    ~State()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // The format context does not close its output file when freed, so pb is closed first.
        // After Finish, pb is already null.
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

const AVCodec* EncoderFor(FFmpegFileEncoder::Format format)
{
    return avcodec_find_encoder(format == FFmpegFileEncoder::Format::Mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC);
}

bool Encoding::Open(const std::string& path, FFmpegFileEncoder::Format format, int channels, int sampleRate,
                    int bitRate, int& status, const std::string& title)
{
    av_log_set_level(AV_LOG_ERROR); // FFmpeg's progress notes are not for the console
    s_ = std::make_unique<State>();
    // Any count but 1 becomes stereo, and Write then reads two samples per frame.
    s_->channels = channels == 1 ? 1 : 2;
    s_->rate = sampleRate;
    s_->m4a = format == FFmpegFileEncoder::Format::M4aAac;
    status = avformat_alloc_output_context2(&s_->format, nullptr, s_->m4a ? "ipod" : "mp3", path.c_str());
    const AVCodec* encoder = EncoderFor(format);
    if (status < 0 || !s_->format || !encoder) {
        status = status < 0 ? status : AVERROR_ENCODER_NOT_FOUND;
        s_.reset();
        return false;
    }
    s_->stream = avformat_new_stream(s_->format, nullptr);
    s_->codec = avcodec_alloc_context3(encoder);
    s_->codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s_->codec->sample_rate = sampleRate;
    // A rate of zero or less selects the default, so AacFileEncoder, which passes 0, gets 192000.
    s_->codec->bit_rate = bitRate > 0 ? bitRate : (s_->m4a ? 192000 : 128000);
    av_channel_layout_default(&s_->codec->ch_layout, s_->channels);
    s_->codec->time_base = AVRational{1, sampleRate};
    // Such containers keep the codec's setup data in their own header, so the flag has to be set
    // before avcodec_open2.
    if (s_->format->oformat->flags & AVFMT_GLOBALHEADER)
        s_->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((status = avcodec_open2(s_->codec, encoder, nullptr)) < 0 ||
        (status = avcodec_parameters_from_context(s_->stream->codecpar, s_->codec)) < 0) {
        s_.reset();
        return false;
    }
    s_->stream->time_base = s_->codec->time_base;
    if (!title.empty())
        av_dict_set(&s_->format->metadata, "title", title.c_str(), 0);
    // The title must be in the metadata by now, since the header is written here.
    if ((status = avio_open(&s_->format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0 || (status = WriteHeader()) < 0) {
        s_.reset();
        return false;
    }
    s_->headerWritten = true;
    s_->frame = av_frame_alloc();
    s_->packet = av_packet_alloc();
    s_->frame->format = AV_SAMPLE_FMT_FLTP;
    s_->frame->sample_rate = sampleRate;
    // The codec's frame_size is known once it is open; 0 means it accepts any size. Write computes
    // the same size, which must match the buffer allocated below.
    s_->frame->nb_samples = s_->codec->frame_size > 0 ? s_->codec->frame_size : 1024;
    av_channel_layout_copy(&s_->frame->ch_layout, &s_->codec->ch_layout);
    if ((status = av_frame_get_buffer(s_->frame, 0)) < 0) {
        s_.reset();
        return false;
    }
    return true;
}

int Encoding::WriteHeader()
{
    // The container's edit list gives the playable length; in the default movie timescale
    // of milliseconds it would round the length to whole milliseconds. In samples it is exact.
    AVDictionary* options = nullptr;
    if (s_->m4a)
        av_dict_set(&options, "movie_timescale", std::to_string(s_->rate).c_str(), 0);
    const int status = avformat_write_header(s_->format, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the header was written.
    av_dict_free(&options);
    return status;
}

bool Encoding::Write(const int16_t* interleaved, int frames)
{
    if (!s_)
        return false;
    const int frameSize = s_->codec->frame_size > 0 ? s_->codec->frame_size : 1024;
    int done = 0;
    while (done < frames) {
        // The encoder may still hold a reference to the samples sent last; this gives the frame
        // its own copy before they are overwritten.
        if (av_frame_make_writable(s_->frame) < 0)
            return false;
        // With a frame size of 1024, 1000 frames waiting and 100 arriving, the first round takes
        // 24 and sends the frame, and the second leaves 76 waiting.
        const int n = std::min(frames - done, frameSize - s_->filled);
        const int channels = s_->channels;
        for (int ch = 0; ch < channels; ++ch) {
            auto* plane = reinterpret_cast<float*>(s_->frame->data[ch]);
            for (int i = 0; i < n; ++i)
                plane[s_->filled + i] = static_cast<float>(interleaved[channels * (done + i) + ch]) / 32768.0f;
        }
        s_->filled += n;
        done += n;
        if (s_->filled == frameSize && !EncodeFrame(frameSize))
            return false;
    }
    return true;
}

// Write passes full frames; a shorter count comes from Finish, for the last one.
bool Encoding::EncodeFrame(int frames)
{
    s_->frame->nb_samples = frames;
    s_->frame->pts = s_->pts;
    s_->pts += frames;
    s_->filled = 0;
    if (avcodec_send_frame(s_->codec, s_->frame) < 0)
        return false;
    return Drain();
}

bool Encoding::Drain()
{
    for (;;) {
        const int status = avcodec_receive_packet(s_->codec, s_->packet);
        // EAGAIN means the codec wants more input, EOF that it is fully flushed; both end the
        // drain successfully.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return true;
        if (status < 0)
            return false;
        // Writing the header may have changed the stream's time base from the one Open asked for.
        av_packet_rescale_ts(s_->packet, s_->codec->time_base, s_->stream->time_base);
        s_->packet->stream_index = s_->stream->index;
        const int written = av_interleaved_write_frame(s_->format, s_->packet);
        av_packet_unref(s_->packet);
        if (written < 0)
            return false;
    }
}

// A failure does not stop the later steps: the rest of the frame, the flush, the trailer and the
// close are still tried, and the result is false if one failed.
bool Encoding::Finish()
{
    if (!s_)
        return false;
    bool ok = true;
    if (s_->filled > 0)
        ok = EncodeFrame(s_->filled);
    // The null frame tells the codec that input has ended, so Drain gets the packets it was
    // holding back. Testing ok last keeps an earlier failure from skipping the flush.
    ok = avcodec_send_frame(s_->codec, nullptr) >= 0 && Drain() && ok;
    ok = av_write_trailer(s_->format) >= 0 && ok;
    // Closing writes what the file layer still buffers; its failure is the file's.
    if (s_->format->pb)
        ok = avio_closep(&s_->format->pb) >= 0 && ok;
    s_.reset();
    return ok;
}

} // namespace

std::unique_ptr<FFmpegEncoding> NewFFmpegEncoding() { return std::make_unique<Encoding>(); }

} // namespace LAF
