/*
 * Combines client credentials that are set once with service addresses that are read from the
 * settings at each call.
 */
#include "Application/Sources/Sharing/SoundCloudService.h"

#include <stdexcept>

void SoundCloudEdition::setClientID(std::string clientId, std::string clientSecret, std::string callbackUri)
{
    if (service_)
        throw std::logic_error("the upload service's client credentials were handed over twice in one run");
    service_ = SoundCloudService{std::move(clientId), std::move(clientSecret), std::move(callbackUri), {}, {}};
}

SoundCloudService SoundCloudEdition::service(const Platform::UserDefaults& defaults) const
{
    // Without a hand-over the credentials stay empty, so configured() is false whatever the
    // addresses say; service_ itself never receives the addresses.
    SoundCloudService service = service_.value_or(SoundCloudService{});
    service.apiBase = defaults.StringForKey("scApiBase").value_or("");
    service.tokenUrl = defaults.StringForKey("scTokenUrl").value_or("");
    return service;
}
