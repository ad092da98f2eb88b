#pragma once
// Where the upload service is and who this build is to it. The edition's client id and
// secret are handed over once per run at start-up (a second hand-over is a programming error
// and throws); the addresses are the settings "scApiBase" (the API's root) and "scTokenUrl"
// (its token endpoint). None has a value in the source tree: a build without all four shows
// kServiceNotSetUp and sends nothing.

#include "Platform/Defaults/UserDefaults.h"

#include <optional>
#include <string>

struct SoundCloudService {
    std::string clientId, clientSecret, callbackUri;
    std::string apiBase, tokenUrl;

    bool configured() const
    {
        return !clientId.empty() && !clientSecret.empty() && !apiBase.empty() && !tokenUrl.empty();
    }
};

// The edition's pair, kept for the run.
class SoundCloudEdition {
public:
    // Throws std::logic_error when called a second time.
    void setClientID(std::string clientId, std::string clientSecret, std::string callbackUri);
    bool handedOver() const { return service_.has_value(); }
    // The pair handed over (or none) with the addresses of the settings.
    SoundCloudService service(const Platform::UserDefaults& defaults) const;

private:
    std::optional<SoundCloudService> service_;
};
