#include "Platform/Modules/LoadableModule.h"
#include "Platform/Net/AvahiModule.h"

namespace Platform {

namespace {

// Where the avahi module does not load: the first announcement says why in the log, and
// nothing is announced.
class UnannouncedServicePublisher final : public ServicePublisher {
public:
    UnannouncedServicePublisher(Log log, std::string reason) : log_(std::move(log)), reason_(std::move(reason)) {}

protected:
    void announce(const std::string&, int, const std::string&) override
    {
        if (!reason_.empty())
            log_("services are not announced on the network: " + reason_);
        reason_.clear();
    }
    void withdrawAnnouncement() override {}

private:
    Log log_;
    std::string reason_;
};

} // namespace

const char* ServicePublisher::BuiltAvahiModule() { return TONEWELL_AVAHI_MODULE; }

std::unique_ptr<ServicePublisher> ServicePublisher::MakeSystem(Log log, const std::string& module)
{
    log = OrStandardLog(std::move(log));
    std::string why;
    if (const auto* avahi = OpenModule<AvahiEntryPoints>(module, kAvahiEntryPointsSymbol, "avahi", why))
        return avahi->newPublisher(std::move(log));
    return std::make_unique<UnannouncedServicePublisher>(std::move(log), why);
}

} // namespace Platform
