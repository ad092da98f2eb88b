#pragma once
// The small records the audio device, the inter-app node and the routing-host adaptor pass
// between them, in the shape the rest of the system knows: a component description (who
// publishes a node), a stream description (what the samples look like), a buffer list and a
// time stamp.

#include <cstdint>

struct AudioComponentDescription {
    uint32_t componentType = 0;
    uint32_t componentSubType = 0;
    uint32_t componentManufacturer = 0;
    uint32_t componentFlags = 0;
    uint32_t componentFlagsMask = 0;
};

// Linear PCM, 32-bit float, packed, interleaved: the only format the device uses.
struct AudioStreamBasicDescription {
    double sampleRate = 0.0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t bytesPerFrame = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;

    static constexpr uint32_t kFormatFlagIsFloat = 1u << 0;
    static constexpr uint32_t kFormatFlagIsPacked = 1u << 3;

    static AudioStreamBasicDescription InterleavedFloat(double rate, uint32_t channels)
    {
        AudioStreamBasicDescription d;
        d.sampleRate = rate;
        d.formatFlags = kFormatFlagIsFloat | kFormatFlagIsPacked;
        d.bytesPerFrame = d.bytesPerPacket = 4 * channels;
        d.framesPerPacket = 1;
        d.channelsPerFrame = channels;
        d.bitsPerChannel = 32;
        return d;
    }
};

struct AudioBuffer {
    uint32_t numberChannels = 0;
    uint32_t dataByteSize = 0;
    void* data = nullptr;
};

struct AudioBufferList {
    uint32_t numberBuffers = 0;
    AudioBuffer buffers[2];
};

struct AudioTimeStamp {
    double sampleTime = 0.0; // frames rendered since the device started, at 44,100 Hz
    uint64_t hostTime = 0;   // monotonic clock, nanoseconds; stamped for the routing host's input only
};
