/*
 * Turns planar float blocks into interleaved little-endian sample bytes behind a RIFF header.
 * Begin puts down a header for zero frames, Write appends encoded samples to block_ and passes
 * them to the file once enough have gathered, and Finish flushes the rest and overwrites the
 * header with the real lengths. frames_ is the one count from which the lengths are worked out, so
 * Begin, which clears it, comes first and Finish last.
 */
#include "MTK/AudioIO/WavFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint64_t kLargestRiff = 0xFFFFFFFFu;
// Samples reach the file in pieces of about this size, not one system call per block.
constexpr size_t kFlushBytes = 256 * 1024;

// Little-endian fields written one after another into a header of known size.
class HeaderBytes {
public:
    explicit HeaderBytes(std::vector<uint8_t>& out) : at_(out.data()) {}
    void U16(uint32_t v)
    {
        *at_++ = static_cast<uint8_t>(v);
        *at_++ = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFFu);
        U16(v >> 16);
    }
    void Tag(const char* tag)
    {
        std::memcpy(at_, tag, 4);
        at_ += 4;
    }

private:
    uint8_t* at_;
};

// A sample as a signed integer of `bits`, limited to full scale; NaN is silence.
int32_t ToInteger(float x, int bits)
{
    // For 16 bits this is (1 << 15) - 1 = 32767, so -1.0 becomes -32767 and the scale is the same
    // on both sides of zero.
    const double full = static_cast<double>((1 << (bits - 1)) - 1);
    // Tested first because std::clamp lets NaN through and std::lrint has no defined result for
    // it.
    if (std::isnan(x))
        return 0;
    return static_cast<int32_t>(std::lrint(std::clamp(static_cast<double>(x), -1.0, 1.0) * full));
}

} // namespace

WavFileWriter::WavFileWriter(OfflineOutputFile& file, int sampleRate, int channels, int bitsPerSample)
    : file_(file), rate_(sampleRate), channels_(channels), bits_(bitsPerSample)
{
}

std::vector<uint8_t> WavFileWriter::Header() const
{
    const bool isFloat = bits_ == 32;
    const uint32_t fmtSize = isFloat ? 18 : 16;
    const uint64_t data = DataBytes();
    const uint32_t blockAlign = static_cast<uint32_t>(channels_ * bits_ / 8);
    // The RIFF size leaves out its own tag and size field, 8 bytes, but counts the pad byte after
    // odd data. For integer samples it is 4 + 24 + 8 = 36 plus the data.
    const uint64_t riff = 4 + (8 + fmtSize) + (isFloat ? 12 : 0) + 8 + data + (data & 1);

    // HeaderBytes writes through a bare pointer without a bounds check, so HeaderSize must agree
    // with the fields written below: 44 bytes for integer samples, 58 for float.
    std::vector<uint8_t> header(HeaderSize());
    HeaderBytes h(header);
    h.Tag("RIFF");
    h.U32(static_cast<uint32_t>(std::min(riff, kLargestRiff)));
    h.Tag("WAVE");
    h.Tag("fmt ");
    h.U32(fmtSize);
    h.U16(isFloat ? kFormatFloat : kFormatPcm);
    h.U16(static_cast<uint32_t>(channels_));
    h.U32(static_cast<uint32_t>(rate_));
    h.U32(static_cast<uint32_t>(rate_) * blockAlign);
    h.U16(blockAlign);
    h.U16(static_cast<uint32_t>(bits_));
    if (isFloat) {
        h.U16(0); // cbSize: no extension follows
        h.Tag("fact");
        h.U32(4);
        h.U32(static_cast<uint32_t>(frames_));
    }
    h.Tag("data");
    h.U32(static_cast<uint32_t>(data));
    return header;
}

size_t WavFileWriter::HeaderSize() const
{
    const bool isFloat = bits_ == 32;
    return 12 + 8 + (isFloat ? 18u : 16u) + (isFloat ? 12u : 0u) + 8; // RIFF, fmt, fact, data
}

bool WavFileWriter::Begin()
{
    if (bits_ != 16 && bits_ != 24 && bits_ != 32)
        return Fail("a WAV file here has 16, 24 or 32 bits per sample");
    frames_ = 0;
    // Room for a full piece and one more block, so that writing blocks allocates nothing.
    block_.clear();
    block_.reserve(2 * kFlushBytes);
    const auto header = Header();
    return file_.WriteAt(0, header.data(), header.size()) || Fail(file_.Error());
}

bool WavFileWriter::Write(const float* const* channels, int frames)
{
    if (frames <= 0)
        return true;
    const size_t bytesPerSample = static_cast<size_t>(bits_ / 8);
    const uint64_t after =
        DataBytes() + static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels_) * bytesPerSample;
    // The extra 1 keeps room for the pad byte. The test comes before anything is encoded, so a
    // refused block leaves frames_ and block_ as they were.
    if (HeaderSize() + after + 1 > kLargestRiff)
        return Fail("the output is longer than a WAV file can hold");

    const size_t kept = block_.size();
    block_.resize(kept + static_cast<size_t>(frames) * static_cast<size_t>(channels_) * bytesPerSample);
    // Taken after the resize, which may move the storage.
    uint8_t* out = block_.data() + kept;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            const float x = channels[c][i];
            if (bits_ == 32) {
                uint32_t word = 0;
                std::memcpy(&word, &x, 4);
                for (int b = 0; b < 4; ++b)
                    *out++ = static_cast<uint8_t>(word >> (8 * b));
            } else {
                // The conversion to unsigned keeps the two's complement bits, so the low bytes are
                // right for negative samples too: -1.0 at 16 bits is -32767, 0xFFFF8001, written
                // as 01 80.
                const auto word = static_cast<uint32_t>(ToInteger(x, bits_));
                for (size_t b = 0; b < bytesPerSample; ++b)
                    *out++ = static_cast<uint8_t>(word >> (8 * b));
            }
        }
    }
    frames_ += static_cast<uint64_t>(frames);
    // Below the threshold the samples only wait in memory, and true says nothing yet about the
    // file.
    return block_.size() < kFlushBytes || Flush();
}

bool WavFileWriter::Flush()
{
    const bool written = block_.empty() || file_.Write(block_.data(), block_.size());
    // Emptied whether or not the write succeeded; clear keeps the reserved capacity for the next
    // blocks.
    block_.clear();
    return written || Fail(file_.Error());
}

bool WavFileWriter::Finish()
{
    if (!Flush())
        return false;
    // RIFF chunks start at even offsets. Three mono frames of 24 bits make 9 bytes, so one pad
    // byte follows; the data chunk's size stays 9.
    if ((DataBytes() & 1) != 0) {
        const uint8_t pad = 0;
        if (!file_.Write(&pad, 1))
            return Fail(file_.Error());
    }
    const auto header = Header();
    return file_.WriteAt(0, header.data(), header.size()) || Fail(file_.Error());
}

bool WavFileWriter::Fail(std::string reason)
{
    error_ = std::move(reason);
    return false;
}
