#include "Application/Sources/DrumsMachine/Engine/DrumFileNameOrder.h"

#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

struct DrumFileNameOrder::Collators {
    UCollator* loose = nullptr;  // secondary strength: case and width do not count
    UCollator* strict = nullptr; // settles names the loose one finds equal
};

namespace {

// The process's locale, except that the C locale (which ICU reads as en_US_POSIX, whose order
// is the bytes') sorts as the language-neutral root does, as a file browser would.
const char* BrowserLocale()
{
    const std::string_view locale = uloc_getDefault();
    return locale.starts_with("en_US_POSIX") ? "" : uloc_getDefault();
}

UCollator* OpenCollator(UCollationStrength strength)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(BrowserLocale(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status); // the root order
    }
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setStrength(collator, strength);
    return collator;
}

int Compare(UCollator* collator, const std::string& a, const std::string& b)
{
    if (!collator)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    return U_FAILURE(status) ? 0 : static_cast<int>(result);
}

} // namespace

DrumFileNameOrder::DrumFileNameOrder() : collators_(std::make_unique<Collators>())
{
    collators_->loose = OpenCollator(UCOL_SECONDARY);
    collators_->strict = OpenCollator(UCOL_IDENTICAL);
}

DrumFileNameOrder::~DrumFileNameOrder()
{
    if (collators_->loose)
        ucol_close(collators_->loose);
    if (collators_->strict)
        ucol_close(collators_->strict);
}

bool DrumFileNameOrder::operator()(const std::string& a, const std::string& b) const
{
    if (const int loose = Compare(collators_->loose, a, b); loose != 0)
        return loose < 0;
    if (const int strict = Compare(collators_->strict, a, b); strict != 0)
        return strict < 0;
    return a < b;
}
