#include "Platform/Net/ServicePublisher.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

// "_name._tcp" or "_name._udp", the name of letters, digits and hyphens (DNS-SD's rule).
bool ValidType(const std::string& type)
{
    const size_t dot = type.find('.');
    if (dot == std::string::npos || dot < 2 || type[0] != '_')
        return false;
    const std::string protocol = type.substr(dot);
    const std::string label = type.substr(1, dot - 1);
    return (protocol == "._tcp" || protocol == "._udp") && label.size() <= 15 &&
           std::all_of(label.begin(), label.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// A service name is one DNS label of at most 63 bytes, without control characters.
std::string ServiceName(const std::string& name)
{
    std::string clean;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20)
            clean += c;
    if (clean.size() > 63) {
        clean.resize(63);
        // Never half a character: continuation bytes go back to the character's start.
        while (!clean.empty() && (static_cast<unsigned char>(clean.back()) & 0xc0) == 0x80)
            clean.pop_back();
        if (!clean.empty() && static_cast<unsigned char>(clean.back()) >= 0xc0)
            clean.pop_back();
    }
    return clean.empty() ? ServicePublisher::kDefaultName : clean;
}

} // namespace

bool ServicePublisher::publish(const std::string& type, int port, const std::string& name)
{
    if (!ValidType(type) || port < 1 || port > 65535)
        return false;
    announce(type, port, ServiceName(name));
    return true;
}

} // namespace Platform
