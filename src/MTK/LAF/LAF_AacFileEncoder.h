#pragma once
// Writes 16-bit stereo frames at 44,100 Hz as AAC audio in an M4A file, through FFmpeg.

#include <cstdint>
#include <memory>
#include <string>

namespace LAF {

class AacFileEncoder {
public:
    AacFileEncoder();
    ~AacFileEncoder();
    AacFileEncoder(const AacFileEncoder&) = delete;
    AacFileEncoder& operator=(const AacFileEncoder&) = delete;

    // Creates the file; false with FFmpeg's status when it cannot.
    bool Open(const std::string& path, int& status);
    bool Write(const int16_t* interleaved, int frames);
    // Encodes what is left and completes the file.
    bool Finish();

private:
    struct State;
    int WriteHeader();
    bool EncodeFrame(int frames);
    bool Drain();
    std::unique_ptr<State> s_;
};

} // namespace LAF
