#include "MTK/FTP/FtpDirectoryUrl.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsControl(char c)
{
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not compare as negative and pass
    // for control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 0x7f;
}

bool EndsWithSlash(const std::string& text) { return !text.empty() && text.back() == '/'; }

bool ServerAcceptable(const std::string& server)
{
    if (server.empty() || std::any_of(server.begin(), server.end(), [](char c) { return c == ' ' || IsControl(c); }))
        return false;
    const auto scheme = server.find("://");
    if (scheme == std::string::npos)
        return true;
    const std::string name = server.substr(0, scheme);
    return (name == "ftp" || name == "ftps") && server.size() > scheme + 3 && server[scheme + 3] != '/';
}

} // namespace

std::string FtpEscapedPath(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            escaped += c;
        } else {
            escaped += '%';
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        }
    }
    return escaped;
}

std::optional<std::string> FtpDirectoryUrl(const std::string& server, const std::string& path)
{
    if (!ServerAcceptable(server) || std::any_of(path.begin(), path.end(), IsControl))
        return std::nullopt;
    std::string url = server.find("://") == std::string::npos ? "ftp://" + server : server;
    if (!EndsWithSlash(url))
        url += '/';
    const std::string folder = path.rfind('/', 0) == 0 ? path.substr(1) : path;
    url += FtpEscapedPath(folder);
    if (!EndsWithSlash(folder))
        url += '/';
    return url;
}
