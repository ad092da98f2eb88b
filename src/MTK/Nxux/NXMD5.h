#pragma once
// The MD5 digest (RFC 1321) as 32 lowercase hexadecimal characters. For checksums and
// identifiers only, not for security.

#include <cstddef>
#include <string>
#include <string_view>

namespace NXDigest {

std::string MD5(const void* bytes, std::size_t length);
std::string MD5(std::string_view bytes);

} // namespace NXDigest
