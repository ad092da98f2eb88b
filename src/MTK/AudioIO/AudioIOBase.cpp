/*
 * Chooses the device class for a configuration and returns it owned by the caller; the shorter
 * form passes a default configuration, whose kind is Live.
 */
#include "MTK/AudioIO/AudioIOBase.h"

#include "MTK/AudioIO/LiveAudioIO.h"
#include "MTK/AudioIO/NullAudioIO.h"
#include "MTK/AudioIO/OfflineAudioIO.h"

std::unique_ptr<AudioIOBase> AudioIOBase::Create(int inputs, int outputs)
{
    return Create(inputs, outputs, AudioIOConfig{});
}

std::unique_ptr<AudioIOBase> AudioIOBase::Create(int inputs, int outputs, const AudioIOConfig& config)
{
    switch (config.kind) {
    case AudioIOConfig::Kind::Offline: return std::make_unique<OfflineAudioIO>(inputs, outputs, config);
    case AudioIOConfig::Kind::Null: return std::make_unique<NullAudioIO>(inputs, outputs, config);
    case AudioIOConfig::Kind::Live: break;
    }
    // Live breaks out to here, so the function ends in a return whatever the value.
    return std::make_unique<LiveAudioIO>(inputs, outputs, config);
}
