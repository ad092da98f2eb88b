#pragma once
// The file layer of the drum machine and the stretchers: sources that deliver two-channel
// float audio at 44,100 Hz, readers that decode files into that form, and writers that
// encode it. channels is always an array of two float pointers (left, right), each with
// room for the frames asked for.

#include <cstdint>

namespace LAF {

class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual bool Read(float** channels, unsigned long position, unsigned long frames, bool reverse) = 0;
    virtual unsigned long DurationFrames() = 0;
    virtual int NumChannels() = 0;
};

class AudioFileReader : public AudioSource {
public:
    virtual bool Open(const char* path) = 0;
    virtual void Close() = 0;
    virtual void SetMaxFrames(int frames) = 0;
    virtual int GetSampleRate() { return 44100; }
};

class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;
    virtual bool Open(const char* path) = 0;
    // False when an opened file could not be completed and put at its name.
    virtual bool Close() = 0;
    virtual void SetMaxFrames(int frames) = 0;
    virtual bool Write(float** channels, unsigned long frames) = 0;
    virtual uint64_t GetWrittenFrames() = 0;
};

} // namespace LAF
