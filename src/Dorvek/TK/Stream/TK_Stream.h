#pragma once
// Abstract planar audio streams for offline jobs: a reader that can seek and a writer that
// appends. Implementations wrap files; tests use memory.

namespace Vorn::Dorvek::TK::Stream {

struct Descriptor {
    int frames = 0; // total length
    int channels = 0;
    float sampleRate = 0.0f; // Hz
};

class In {
public:
    virtual ~In() = default;
    virtual const Descriptor& GetDescriptor() const = 0;
    virtual void Seek(int frame) = 0;
    // Fills one buffer per channel with the next frames and advances; 1 on success.
    virtual int Read(float** channels, int frames) = 0;
};

class Out {
public:
    virtual ~Out() = default;
    virtual const Descriptor& GetDescriptor() const = 0;
    virtual void Write(const float** channels, int frames) = 0;
};

} // namespace Vorn::Dorvek::TK::Stream
