/*
 * Turns the stored MiB into a byte cap, widening before the shift: 4096 becomes 4294967296, beyond
 * a 32-bit int.
 */
#include "libWebServerCode/Sources/WebImportSettings.h"

namespace WebImportSettings {

std::uint64_t MaxBody(const Platform::UserDefaults& defaults)
{
    if (!defaults.HoldsNumber(kMaxUploadKey))
        return kDefaultMaxBody;
    const int mebibytes = defaults.IntegerForKey(kMaxUploadKey);
    return mebibytes > 0 ? std::uint64_t(mebibytes) << 20 : kDefaultMaxBody;
}

} // namespace WebImportSettings
