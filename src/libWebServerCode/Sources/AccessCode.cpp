/*
 * Builds the code from independent picks out of the alphabet, so characters may repeat.
 */
#include "libWebServerCode/Sources/AccessCode.h"

#include <random>

namespace AccessCode {

std::string Draw()
{
    std::random_device source;
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string code;
    for (std::size_t i = 0; i < kLength; ++i)
        code += kAlphabet[pick(source)];
    return code;
}

} // namespace AccessCode
