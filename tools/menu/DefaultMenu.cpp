/*
 * Builds the menu archive's entries in memory, with no file access. One table of rows feeds both
 * the JSON home page and the images, so the image name a row gives and the entry stored under it
 * cannot drift apart. The PNG files are put together by hand from chunks, with zlib doing the
 * compression and the checksums.
 */
#include "DefaultMenu.h"

#include <zlib.h>

namespace DefaultMenu {
namespace {

// PNG stores its numbers with the highest byte first: a width of 58 becomes 00 00 00 3A.
void PutBigEndian(std::string& out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    // The length counts the data alone, while the checksum below covers the type and the data
    // together.
    PutBigEndian(out, data.size());
    const std::string body = type + data;
    out += body;
    PutBigEndian(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

struct Row {
    const char* title;
    const char* image;
    const char* action;
    unsigned char red, green, blue;
};

// The order here is the order on the page. Texts go into the JSON unescaped, so a title must hold
// no quote or backslash.
constexpr Row kRows[] = {
    {"Settings", "settings.png", "appevent://settings", 0x70, 0x70, 0x78},
    {"News", "news.png", "appevent://news", 0xC0, 0x40, 0x30},
    {"User Manual", "manual.png", "appevent://usermanual", 0x30, 0x70, 0xB0},
    {"Rate this application", "rate.png", "appevent://rateapp", 0xD0, 0xA0, 0x20},
    {"Tell a friend", "tellafriend.png", "appevent://tellafriend", 0x40, 0xA0, 0x50},
};

} // namespace

std::string SolidPng(unsigned width, unsigned height, unsigned char red, unsigned char green, unsigned char blue)
{
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // The length is given because the text would otherwise end at its first zero byte.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    std::string pixels;
    for (unsigned y = 0; y < height; ++y) {
        pixels += '\0'; // no filter
        for (unsigned x = 0; x < width; ++x) {
            pixels += static_cast<char>(red);
            pixels += static_cast<char>(green);
            pixels += static_cast<char>(blue);
        }
    }
    // The bound is room for the worst case; compress2 puts the real size in its place, and the
    // resize cuts the unused tail. A 58 by 63 image packs 63 rows of 1 + 58 * 3 = 175 bytes, 11025
    // in all.
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(pixels.data()),
              static_cast<uLong>(pixels.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<std::pair<std::string, std::string>> Entries()
{
    std::string home = "{\n  \"title\": \"Menu\",\n  \"items\": [\n";
    for (const Row& row : kRows) {
        home += std::string("    {\"title\": \"") + row.title + "\", \"image\": \"" + row.image + "\", \"action\": \"" +
                row.action + "\", \"height\": 73}";
        // JSON allows no comma after the last item, so the last row is told by its address.
        home += &row == &kRows[std::size(kRows) - 1] ? "\n" : ",\n";
    }
    home += "  ]\n}\n";
    std::vector<std::pair<std::string, std::string>> entries{{"home.json", home}};
    for (const Row& row : kRows)
        entries.emplace_back(std::string("Vorn/IMAGES/") + row.image, SolidPng(58, 63, row.red, row.green, row.blue));
    entries.emplace_back("Vorn/IMAGES/DisclosureArrow.png", SolidPng(22, 22, 0xC0, 0xC0, 0xC0));
    return entries;
}

} // namespace DefaultMenu
