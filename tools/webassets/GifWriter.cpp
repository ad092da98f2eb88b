/*
 * Encodes indexed frames as a GIF in a string. Each frame's pixels become fixed 9-bit codes, which
 * the code stream packs into bytes and cuts into sub-blocks; the encoder puts the header, the
 * shared palette and the frame descriptors around them. Frame sizes are not checked, so each frame
 * must hold width times height indices.
 */
#include "GifWriter.h"

namespace WebAssets {

namespace {

constexpr int kMinimumCodeSize = 8;
// With 8-bit pixels the codes 0 to 255 are colours, 256 clears the table and 257 ends the data,
// hence 9 bits for a code.
constexpr unsigned kClear = 1u << kMinimumCodeSize, kEnd = kClear + 1;
constexpr int kCodeWidth = kMinimumCodeSize + 1;
// Each literal after the first adds a table entry; the width grows at 512 entries, so a
// clear comes well before.
constexpr int kLiteralsPerClear = (1 << kMinimumCodeSize) - 3;

void put16(std::string& out, int value)
{
    // GIF numbers have the low byte first: 300 is written as 2C 01.
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

// Packs codes from the lowest bit up. Codes go in with put, and finish is called once, at the end.
class CodeStream {
public:
    void put(unsigned code)
    {
        // At most 7 bits are left over from the call before, so with the new 9 the buffer never
        // holds more than 16.
        bits_ |= code << count_;
        count_ += kCodeWidth;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // The codes in sub-blocks of at most 255 bytes, then the block terminator.
    std::string finish()
    {
        // The last bits go out in a byte of their own, filled up with zeros.
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xff));
        std::string out;
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            // 600 bytes become blocks of 255, 255 and 90, each led by its length.
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<char>(length));
            out.append(bytes_, at, length);
        }
        out.push_back('\0');
        return out;
    }

private:
    std::string bytes_;
    unsigned bits_ = 0;
    int count_ = 0;
};

std::string frameData(const std::vector<std::uint8_t>& indices)
{
    CodeStream codes;
    // Starting at the limit makes the first pixel send a clear, which a decoder expects at the
    // start. The limit is 253, so the next clear comes before pixel 254.
    int sinceClear = kLiteralsPerClear;
    for (const std::uint8_t index : indices) {
        if (sinceClear == kLiteralsPerClear) {
            codes.put(kClear);
            sinceClear = 0;
        }
        codes.put(index);
        ++sinceClear;
    }
    codes.put(kEnd);
    return static_cast<char>(kMinimumCodeSize) + codes.finish();
}

} // namespace

std::string EncodeGif(const GifPicture& picture)
{
    std::string out = "GIF89a";
    put16(out, picture.width);
    put16(out, picture.height);
    out.push_back(static_cast<char>(0xf7)); // a global table of 256 colours, 8 bits each
    out.push_back('\0');                    // background index
    out.push_back('\0');                    // square pixels
    for (const Rgb& colour : picture.palette)
        out += {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)};
    const bool animated = picture.frames.size() > 1;
    // The length is spelled out because the block contains zero bytes.
    if (animated)
        out += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const auto& frame : picture.frames) {
        // A still picture without a see-through colour needs no control block.
        if (animated || picture.transparentIndex >= 0) {
            const bool transparent = picture.transparentIndex >= 0;
            out += "\x21\xf9\x04";
            // The disposal method sits two bits up and the transparency flag lowest: 8 without a
            // see-through index, 9 with one.
            out.push_back(static_cast<char>((2 << 2) | (transparent ? 1 : 0))); // back to the background after
            put16(out, animated ? picture.frameDelayCentiseconds : 0);
            out.push_back(static_cast<char>(transparent ? picture.transparentIndex : 0));
            out.push_back('\0');
        }
        out.push_back(',');
        // Each frame starts at 0, 0 and covers the whole picture, with no palette of its own.
        put16(out, 0);
        put16(out, 0);
        put16(out, picture.width);
        put16(out, picture.height);
        out.push_back('\0');
        out += frameData(frame);
    }
    out.push_back(';');
    return out;
}

} // namespace WebAssets
