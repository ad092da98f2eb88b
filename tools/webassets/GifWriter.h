#pragma once
// Writes GIF89a files of indexed frames with a 256-colour table: one frame for a still
// picture, several for an animation that loops for ever. The pixel codes are written as
// literals, a clear code before the code width would grow, so the encoder stays a few lines
// and every decoder reads it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace WebAssets {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct GifPicture {
    int width = 0, height = 0;
    std::array<Rgb, 256> palette{};
    // Each frame: width * height palette indices, row by row.
    std::vector<std::vector<std::uint8_t>> frames;
    int frameDelayCentiseconds = 10;
    // The index drawn as see-through, or -1.
    int transparentIndex = -1;
};

std::string EncodeGif(const GifPicture& picture);

} // namespace WebAssets
