#pragma once
// What a conversion tells its owner, on the main thread: exactly one of done or failed per
// conversion that started, nothing for one that was aborted.

#include <string>

class AudioFileConverterDelegate {
public:
    virtual ~AudioFileConverterDelegate() = default;
    // Percent, 0 to 100.
    virtual void decodeProgress(float percent) = 0;
    virtual void decodeDone() = 0;
    virtual void decodeFailedWithError(const std::string& message) = 0;
};
