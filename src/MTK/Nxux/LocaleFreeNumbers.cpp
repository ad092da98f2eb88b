/*
 * Formats and parses numbers through one shared "C" locale object. Formatting installs it for the
 * calling thread around vsnprintf, while parsing passes it straight to strtol_l and strtod_l and
 * leaves the thread's locale alone.
 */
#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace Nxux {

namespace {

locale_t CLocale()
{
    // Created on first use and kept for the life of the process, so callers must not free it.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the "C" locale while it lives.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(::uselocale(CLocale())) {}
    ~ScopedCLocale() { ::uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

} // namespace

std::string FormatNumberV(const char* format, va_list args)
{
    ScopedCLocale cLocale;
    va_list copy;
    // vsnprintf consumes its argument list; the sizing pass works on a copy so that args is still
    // unread for the second pass.
    va_copy(copy, args);
    char small[128];
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return {};
    // The count leaves out the terminating zero: 127 characters fit here, 128 need the second
    // pass.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    return text;
}

std::string FormatNumber(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatNumberV(format, args);
    va_end(args);
    return text;
}

long ParseLong(const char* text) { return ::strtol_l(text, nullptr, 10, CLocale()); }

double ParseDouble(const char* text) { return ::strtod_l(text, nullptr, CLocale()); }

} // namespace Nxux
