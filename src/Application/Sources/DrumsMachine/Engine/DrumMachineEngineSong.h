#pragma once
// What a drum song is made of: the sample files it plays, and parts that place slices of
// them on the time line.

#include <memory>
#include <string>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"

namespace LAF {
class AudioEAFReader;
class AudioSource;
class AudioStream;
} // namespace LAF

// One groove file, opened twice: the stream reader is the one the feeder decodes through, the
// direct reader serves bounce reads, so the two never share a decoder's position.
class DrumMachineEngine::DMESample {
public:
    explicit DMESample(std::string path);
    virtual ~DMESample();

    const std::string& Path() const { return path_; }
    int Frames() const { return frames_; }
    LAF::AudioEAFReader& StreamReader() { return *streamReader_; }
    LAF::AudioEAFReader& DirectReader() { return *directReader_; }

private:
    std::string path_;
    int frames_ = 0;
    std::unique_ptr<LAF::AudioEAFReader> streamReader_;
    std::unique_ptr<LAF::AudioEAFReader> directReader_;
};

class DrumMachineEngine::DMEPart {
public:
    // Blocks of the part's stream: three rolling blocks and one pinned at the part's offset.
    static constexpr int kStreamBlockFrames = 16384;
    static constexpr int kStreamBuffers = 3;
    // Frames of fade at either end of a part, so that slices joined anywhere never click.
    static constexpr int kEdgeFrames = 10;

    // The length is cut to the sample's frames after the offset.
    DMEPart(DMESample* sample, int start, int offset, int length, uint32_t reference);
    virtual ~DMEPart();

    // A stream of its own, bound to the sample, loaded at the offset and fed by the shared
    // feeder. Main thread.
    void OpenStream();
    // Mixes the part's share of the block [position, position + frames) into channels through
    // scratch (frames <= kMaxBlockFrames); true when some of it lies in the block. It reads
    // from source when one is given, else from its stream, or from its sample's direct reader
    // in bounce mode or without a stream.
    bool CopySamples(float* const* channels, int frames, int position, float (&scratch)[2][kMaxBlockFrames],
                     LAF::AudioSource* source = nullptr);

    int End() const { return start + length; }

    DMESample* sample;
    std::unique_ptr<LAF::AudioStream> stream;
    int offset;
    int length;
    int start;
    uint32_t reference;
    bool taken = false;           // a part of the next song takes over this part's stream
    DMEPart* takenFrom = nullptr; // on a part of the next song: whose stream it takes over
    bool bounce = false;
};

struct DrumMachineEngine::DMESong {
    DMESong();
    ~DMESong();
    // Finds an opened sample by its path in either list.
    DMESample* FindSample(const std::string& path) const;

    std::vector<std::unique_ptr<DMESample>> samples;
    std::vector<std::unique_ptr<DMESample>> batchSamples; // opened while a batch is built
    std::vector<std::unique_ptr<DMEPart>> parts;
};
