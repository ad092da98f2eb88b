#pragma once
// The sharing services behind a fake engine for its life: the real accounts on the engine's
// settings and a credential file in the test's folder, a network the test switches on and
// off, the upload service as the test describes it (none by default) and fixed report facts.

#include "Application/Sources/Contracts/ISharingServices.h"
#include "Application/Sources/Sharing/SharingServices.h"
#include "Platform/Credentials/FileCredentialStore.h"
#include "Support/UI/FakeAppEngine.h"

#include <filesystem>
#include <memory>

namespace TestSupport::UI {

class FakeSharing final : public ISharingServices {
public:
    FakeSharing(FakeAppEngine& engine, UXDeferredAlert& alerts, const std::filesystem::path& credentials,
                SoundCloudService upload = {})
        : engine_(engine),
          services_(engine.userDefaults(), alerts, std::make_unique<Platform::FileCredentialStore>(credentials),
                    std::make_unique<Network>(*this), std::move(upload))
    {
        engine_.sharingServices = this;
    }
    ~FakeSharing() override { engine_.sharingServices = nullptr; }
    FakeSharing(const FakeSharing&) = delete;
    FakeSharing& operator=(const FakeSharing&) = delete;

    SharingAccounts& sharingAccounts() override { return services_.accounts(); }
    ReachabilityAlerts& reachabilityAlerts() override { return services_.reachability(); }
    const Platform::NetSettings& sharingNetSettings() override { return net; }
    SoundCloudUploadManager& soundCloudManager() override { return services_.soundCloud(); }
    void sendSupportReport() override { services_.sendSupportReport(facts); }

    bool online = true;
    // What the FTP page connects with (the test's certificate authority, say).
    Platform::NetSettings net;
    ReportFacts facts{"org.tonewell.test", "0.1", "6L28", "VENDOR-UUID", "Machine: Linux\n"};

private:
    class Network final : public NetworkReachability {
    public:
        explicit Network(const FakeSharing& owner) : owner_(owner) {}
        bool internetReachable() const override { return owner_.online; }
        bool localNetworkReachable() const override { return owner_.online; }

    private:
        const FakeSharing& owner_;
    };

    FakeAppEngine& engine_;
    SharingServices services_;
};

} // namespace TestSupport::UI
