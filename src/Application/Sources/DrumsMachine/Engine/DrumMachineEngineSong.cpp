#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngineSong.h"

#include <algorithm>

#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_AudioStream.h"

namespace {

std::unique_ptr<LAF::AudioEAFReader> OpenReader(const std::string& path)
{
    // A failed open is tried once more on a fresh reader, which is kept whatever the outcome
    // (a file that cannot be read then plays as silence).
    auto reader = std::make_unique<LAF::AudioEAFReader>();
    if (!reader->Open(path.c_str())) {
        reader = std::make_unique<LAF::AudioEAFReader>();
        reader->Open(path.c_str());
    }
    reader->SetMaxFrames(DrumMachineEngine::kMaxBlockFrames);
    return reader;
}

} // namespace

DrumMachineEngine::DMESample::DMESample(std::string path)
    : path_(std::move(path)), streamReader_(OpenReader(path_)), directReader_(OpenReader(path_))
{
    frames_ = static_cast<int>(std::min<unsigned long>(streamReader_->DurationFrames(), 0x7fffffffUL));
}

DrumMachineEngine::DMESample::~DMESample() = default;

DrumMachineEngine::DMEPart::DMEPart(DMESample* sampleToPlay, int startFrame, int offsetFrames, int lengthFrames,
                                    uint32_t ref)
    : sample(sampleToPlay), offset(std::max(0, offsetFrames)), start(startFrame), reference(ref)
{
    // Cut to what the file holds after the offset: a read past the end of a stream would give
    // a whole block of silence.
    length = std::clamp(lengthFrames, 0, std::max(0, sample->Frames() - offset));
}

DrumMachineEngine::DMEPart::~DMEPart() = default;

void DrumMachineEngine::DMEPart::OpenStream()
{
    stream = std::make_unique<LAF::AudioStream>();
    stream->Bind(&sample->StreamReader(), nullptr, kStreamBlockFrames, kStreamBuffers, 1);
    stream->SetHotPosition(static_cast<unsigned long>(offset), 0);
    stream->FeedLoad();
    stream->AddToSharedStreamFeed();
}

bool DrumMachineEngine::DMEPart::CopySamples(float* const* channels, int frames, int position,
                                             float (&scratch)[2][kMaxBlockFrames], LAF::AudioSource* source)
{
    const int first = std::max(start, position);
    const int last = std::min(End(), position + frames);
    if (last <= first)
        return false;
    const int count = last - first;
    const int into = first - start; // frames into the part
    if (!source)
        source = (bounce || !stream) ? static_cast<LAF::AudioSource*>(&sample->DirectReader()) : stream.get();
    float* read[2] = {scratch[0], scratch[1]};
    if (!source->Read(read, static_cast<unsigned long>(offset + into), static_cast<unsigned long>(count), false)) {
        std::fill(scratch[0], scratch[0] + count, 0.0f);
        std::fill(scratch[1], scratch[1] + count, 0.0f);
    }

    float* left = channels[0] + (first - position);
    float* right = channels[1] + (first - position);
    for (int i = 0; i < count; ++i) {
        const int k = into + i;
        float gain = 1.0f;
        if (k <= kEdgeFrames)
            gain = static_cast<float>(k) / static_cast<float>(kEdgeFrames);
        else if (k >= length - kEdgeFrames)
            gain = static_cast<float>(length - k) / static_cast<float>(kEdgeFrames);
        left[i] += scratch[0][i] * gain;
        right[i] += scratch[1][i] * gain;
    }
    return true;
}

DrumMachineEngine::DMESong::DMESong() = default;

DrumMachineEngine::DMESong::~DMESong()
{
    // Parts (and their streams, which leave the feeder) go before the readers they read.
    parts.clear();
}

DrumMachineEngine::DMESample* DrumMachineEngine::DMESong::FindSample(const std::string& path) const
{
    for (const auto* list : {&samples, &batchSamples})
        for (const auto& s : *list)
            if (s->Path() == path)
                return s.get();
    return nullptr;
}
