#include "MTK/LAF/FFmpeg/FFmpegParts.h"

#include "MTK/LAF/LAF_DecodedFile.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "MTK/LAF/LAF_StatusText.h"

namespace LAF {
namespace {

// The decoders the containers read here carry.
constexpr const char* kAudioDecoders = "aac,aac_fixed,alac,flac,mp3,mp3float,mp2,mp2float";

std::string ErrorText(int status)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return std::string(text) + " (" + StatusText(status) + ")";
}

class FFmpegDecodedFile : public DecodedFile {
public:
    ~FFmpegDecodedFile() override
    {
        swr_free(&convert_);
        av_channel_layout_uninit(&convertLayout_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    bool Open(const std::string& path, const char* demuxer, std::string& error)
    {
        // Only the one demuxer the file's bytes named, only local files and only audio
        // decoders: nothing in a file can make the reader follow a playlist, open another
        // file or reach the network.
        // The reason a file is refused comes back in error, once; FFmpeg's own log lines
        // would say it again on the console.
        av_log_set_level(AV_LOG_QUIET);
        const AVInputFormat* format = av_find_input_format(demuxer);
        format_ = avformat_alloc_context();
        if (!format || !format_) {
            error = std::string("no FFmpeg demuxer ") + demuxer;
            return false;
        }
        format_->format_whitelist = av_strdup(demuxer);
        format_->protocol_whitelist = av_strdup("file");
        format_->codec_whitelist = av_strdup(kAudioDecoders);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "enable_drefs", "0", 0);
        int status = avformat_open_input(&format_, ("file:" + path).c_str(), format, &options);
        av_dict_free(&options);
        if (status < 0) {
            error = "cannot open: " + ErrorText(status);
            return false;
        }
        if ((status = avformat_find_stream_info(format_, nullptr)) < 0) {
            error = "no stream information: " + ErrorText(status);
            return false;
        }
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) {
            error = "no audio stream";
            return false;
        }
        AVStream* stream = format_->streams[stream_];
        codec_ = avcodec_alloc_context3(decoder);
        if (codec_)
            codec_->codec_whitelist = av_strdup(kAudioDecoders);
        if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0 ||
            (status = avcodec_open2(codec_, decoder, nullptr)) < 0) {
            error = "cannot open the decoder";
            return false;
        }
        rate_ = codec_->sample_rate;
        channels_ = codec_->ch_layout.nb_channels;
        if (rate_ <= 0 || channels_ <= 0) {
            error = "the file describes no audio (channels or rate)";
            return false;
        }
        if (!Configure(codec_->ch_layout, codec_->sample_fmt)) {
            error = "cannot convert the decoder's samples";
            return false;
        }
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            frames_ = av_rescale_q(stream->duration, stream->time_base, AVRational{1, rate_});
        else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            frames_ = av_rescale_q(format_->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, rate_});
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        Reserve(8192);
        return packet_ && frame_;
    }

    int Rate() const override { return rate_; }
    std::string Title() const override
    {
        const AVDictionaryEntry* title = av_dict_get(format_->metadata, "title", nullptr, 0);
        if (title == nullptr && stream_ >= 0)
            title = av_dict_get(format_->streams[stream_]->metadata, "title", nullptr, 0);
        return title != nullptr && title->value != nullptr ? title->value : "";
    }
    int Channels() const override { return channels_; }
    int64_t Frames() const override { return frames_; }

    void Reserve(int frames) override
    {
        const size_t need = static_cast<size_t>(std::max(frames, 8192));
        for (auto& c : pending_)
            if (c.size() < need)
                c.resize(need);
    }

    bool Seek(int64_t frame) override
    {
        frame = std::clamp<int64_t>(frame, 0, frames_);
        if (frame < position_) {
            if (av_seek_frame(format_, stream_, FirstTimestamp(), AVSEEK_FLAG_BACKWARD) < 0 &&
                av_seek_frame(format_, -1, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE) < 0)
                return false;
            avcodec_flush_buffers(codec_);
            position_ = 0;
            pendingStart_ = pendingCount_ = 0;
            ended_ = false;
        }
        while (position_ < frame) {
            if (pendingCount_ == 0 && !Decode())
                return false;
            if (pendingCount_ == 0)
                return true; // the file ended early: reads give nothing more
            const int drop = static_cast<int>(std::min<int64_t>(pendingCount_, frame - position_));
            pendingStart_ += drop;
            pendingCount_ -= drop;
            position_ += drop;
        }
        return true;
    }

    int Read(float* left, float* right, int frames) override
    {
        int done = 0;
        while (done < frames && position_ < frames_) {
            if (pendingCount_ == 0) {
                if (!Decode())
                    return -1;
                if (pendingCount_ == 0)
                    break;
            }
            const int n = static_cast<int>(std::min<int64_t>({pendingCount_, frames - done, frames_ - position_}));
            const float* l = pending_[0].data() + pendingStart_;
            const float* r = (channels_ > 1 ? pending_[1].data() : pending_[0].data()) + pendingStart_;
            std::copy(l, l + n, left + done);
            std::copy(r, r + n, right + done);
            pendingStart_ += n;
            pendingCount_ -= n;
            position_ += n;
            done += n;
        }
        return done;
    }

private:
    // Where the stream starts, its priming included. An M4A's first packet holds the
    // encoder's priming (its edit list starts the sound after it) and carries the count the
    // decoder drops; a seek to time 0 would land on the packet after it, start the decoder
    // there without the priming packet's half of the first overlap, and lose the attack of
    // the first sound. A seek to the first packet decodes it again and drops its priming
    // again, exactly as the first pass did.
    int64_t FirstTimestamp()
    {
        AVStream* stream = format_->streams[stream_];
        int64_t first = 0;
        if (const AVIndexEntry* entry = avformat_index_get_entry(stream, 0))
            first = std::min(first, entry->timestamp);
        if (stream->start_time != AV_NOPTS_VALUE)
            first = std::min(first, stream->start_time);
        return first;
    }

    // Decodes the next frame into the pending samples; true with none left at the end.
    bool Decode()
    {
        pendingStart_ = pendingCount_ = 0;
        while (!ended_) {
            int status = avcodec_receive_frame(codec_, frame_);
            if (status == 0) {
                const bool ok = Convert();
                av_frame_unref(frame_);
                if (!ok)
                    return false;
                if (pendingCount_ > 0)
                    return true;
                continue;
            }
            if (status == AVERROR_EOF) {
                ended_ = true;
                break;
            }
            if (status != AVERROR(EAGAIN))
                return false;
            status = av_read_frame(format_, packet_);
            if (status == AVERROR_EOF) {
                avcodec_send_packet(codec_, nullptr); // drain what the decoder holds
                continue;
            }
            if (status < 0)
                return false;
            if (packet_->stream_index == stream_)
                status = avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
            if (status < 0 && status != AVERROR(EAGAIN) && status != AVERROR_INVALIDDATA)
                return false;
        }
        return true;
    }

    // The converter takes the decoder's samples as they come, into planar float with as many
    // channels; the first two are used.
    bool Configure(const AVChannelLayout& layout, int format)
    {
        swr_free(&convert_);
        av_channel_layout_uninit(&convertLayout_);
        if (layout.nb_channels <= 0 || av_channel_layout_copy(&convertLayout_, &layout) < 0)
            return false;
        convertFormat_ = format;
        channels_ = layout.nb_channels;
        return swr_alloc_set_opts2(&convert_, &convertLayout_, AV_SAMPLE_FMT_FLTP, rate_, &convertLayout_,
                                   static_cast<AVSampleFormat>(format), rate_, 0, nullptr) >= 0 &&
               swr_init(convert_) >= 0;
    }

    // A frame may differ from what the header said and the converter was set up for: a FLAC
    // whose stream information claims eight channels over mono frames hands over one plane
    // where the converter would read eight. A frame in another layout or sample format sets
    // the converter up again; one at another rate is refused, since every position in the
    // file is counted at the one rate.
    bool Matches(const AVFrame& frame) const
    {
        return convert_ && av_channel_layout_compare(&frame.ch_layout, &convertLayout_) == 0 &&
               frame.format == convertFormat_;
    }

    bool Convert()
    {
        const int count = frame_->nb_samples;
        if (count <= 0)
            return true;
        if (frame_->sample_rate != rate_)
            return false;
        if (!Matches(*frame_) && !Configure(frame_->ch_layout, frame_->format))
            return false;
        if (pending_[0].size() < static_cast<size_t>(count))
            Reserve(count);
        std::vector<uint8_t*>& out = outPlanes_;
        out.assign(static_cast<size_t>(channels_), nullptr);
        scratch_.resize(static_cast<size_t>(std::max(0, channels_ - 2)));
        for (int c = 0; c < channels_; ++c) {
            if (c < 2) {
                out[static_cast<size_t>(c)] = reinterpret_cast<uint8_t*>(pending_[static_cast<size_t>(c)].data());
            } else {
                auto& s = scratch_[static_cast<size_t>(c - 2)];
                if (s.size() < static_cast<size_t>(count))
                    s.resize(static_cast<size_t>(count));
                out[static_cast<size_t>(c)] = reinterpret_cast<uint8_t*>(s.data());
            }
        }
        const int converted =
            swr_convert(convert_, out.data(), count, const_cast<const uint8_t**>(frame_->extended_data), count);
        if (converted < 0)
            return false;
        pendingStart_ = 0;
        pendingCount_ = converted;
        return true;
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* convert_ = nullptr;
    AVChannelLayout convertLayout_{};
    int convertFormat_ = AV_SAMPLE_FMT_NONE;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
    bool ended_ = false;
    std::vector<float> pending_[2];
    std::vector<std::vector<float>> scratch_;
    std::vector<uint8_t*> outPlanes_;
    int64_t pendingStart_ = 0, pendingCount_ = 0;
};

} // namespace

std::unique_ptr<DecodedFile> DecodeWithFFmpeg(const std::string& path, const char* demuxer, std::string& error)
{
    auto file = std::make_unique<FFmpegDecodedFile>();
    if (!file->Open(path, demuxer, error))
        return nullptr;
    return file;
}

} // namespace LAF
