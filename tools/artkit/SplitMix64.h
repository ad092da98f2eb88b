#pragma once
// A small deterministic random source, seeded from a name so that every image comes out the
// same on every run and machine, and changing one name's entry changes only its images.

#include <cstdint>
#include <string_view>

namespace ArtKit {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    // Seeded with the FNV-1a hash of the name.
    explicit SplitMix64(std::string_view name) : state_(hash(name)) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float between(float low, float high) { return low + (high - low) * unit(); }

    static std::uint64_t hash(std::string_view text)
    {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
        return h;
    }

private:
    std::uint64_t state_;
};

} // namespace ArtKit
