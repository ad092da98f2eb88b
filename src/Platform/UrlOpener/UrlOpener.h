#pragma once
// Opening an address outside the program (the desktop's browser or store, through
// xdg-open). Addresses often come from downloaded text, so only a URL with a host and the
// scheme http, https or one of the store schemes of the setting "storeUrlSchemes" opens;
// anything else (files, scripts, desktop entries, other schemes) is refused with one log
// line. Main thread.

#include "Platform/Net/LogLine.h"

#include <string>
#include <vector>

namespace Platform {

class UrlOpener {
public:
    using Log = LogLine;

    explicit UrlOpener(std::vector<std::string> storeSchemes, Log log = {});

    bool mayOpen(const std::string& url) const;
    // True when xdg-open was started with the address; false when refused or not started.
    bool open(const std::string& url);

private:
    std::vector<std::string> storeSchemes_;
    Log log_;
};

} // namespace Platform
