#pragma once
// The directory address an FTP account names: the server as typed (ftp:// when no scheme is
// given) followed by "/" unless it ends with one, then the path without its one leading "/"
// followed by "/" unless it ends with one. The path's characters are literal: any byte
// other than letters, digits, "-._~/" is percent-escaped. Only ftp and ftps are taken; a
// server text that is empty, names another scheme or no host, or holds spaces or control
// characters, and a path with control characters, give none.

#include <optional>
#include <string>

std::optional<std::string> FtpDirectoryUrl(const std::string& server, const std::string& path);

// `text` with every byte but letters, digits and "-._~/" percent-escaped.
std::string FtpEscapedPath(const std::string& text);
