#pragma once
// The platform services the application engine works with, handed in by whoever builds
// it: the program passes the real ones, tests pass in-memory settings, a null audio
// device and their own alert policy, and can build the engine as often as they like.

#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/AudioIO/AudioIOBase.h"
#include "MTK/Nxux/NXFileManager.h"
#include "Platform/Bluetooth/Central.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class NetworkReachability;
class SoundCloudEdition;
namespace Platform {
class CredentialStore;
} // namespace Platform

struct KelvoAppServices {
    // None of these is owned; each must outlive the engine.
    Platform::UserDefaults* defaults = nullptr;
    NXFileManager* files = nullptr;
    UXDeferredAlert* alerts = nullptr;
    Platform::NotificationCenter* notifications = nullptr;

    Platform::DeviceInfo device{};
    std::string edition = "tonewellpadfull";

    // The audio device: what kind and how it is made (AudioIOBase::Create when empty).
    AudioIOConfig audioConfig;
    std::function<std::unique_ptr<AudioIOBase>(int inputs, int outputs, const AudioIOConfig&)> createAudioIO;

    // The Bluetooth radio the foot controller is found on (none in range when empty).
    std::function<std::unique_ptr<Platform::Bluetooth::Central>()> createBluetoothCentral;

    // The sharing accounts' credential store (the desktop's standard one when empty) and
    // network checks (the system's interfaces when empty), made when a sharing page or the
    // support report first needs them; the upload service's pair as start-up hands it over
    // (none when null; not owned, it must outlive the engine).
    std::function<std::unique_ptr<Platform::CredentialStore>()> openCredentials;
    std::function<std::unique_ptr<NetworkReachability>()> makeNetworkReachability;
    const SoundCloudEdition* soundCloudEdition = nullptr;

    // Seconds from the last level or tempo change to the write of the settings.
    double delayedSaveSeconds = 4.0;
    // Told the name of each start-up step as it begins (tests watch the order).
    std::function<void(std::string_view step)> traceStep;
};
