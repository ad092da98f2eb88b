#pragma once
// Bundle and version facts of the running program. On Linux the "bundle" is what the
// program is started with: its identifier names the edition (its last "."-separated
// part), and the build date gives the build code.

#include <string>
#include <string_view>

struct BundleInfo {
    std::string identifier;   // e.g. "org.tonewell.tonewellpadfull"
    std::string displayName;  // "CFBundleDisplayName"
    std::string shortVersion; // "CFBundleShortVersionString"
    int buildYear = 2000, buildMonth = 1, buildDay = 1;

    static constexpr const char* kIdentifierPrefix = "org.tonewell.";
    static constexpr const char* kDefaultEdition = "tonewellpadfull";
    static constexpr const char* kVersion = "0.1";

    // This build of the program as the given edition, dated by the compiler.
    static BundleInfo ForEdition(std::string_view edition = kDefaultEdition);
};

class VornProductInformation {
public:
    explicit VornProductInformation(BundleInfo bundle) : bundle_(std::move(bundle)) {}

    const std::string& bundleIdentifier() const { return bundle_.identifier; }
    std::string appIdentifier() const { return appIdentifierOf(bundle_.identifier); }
    const std::string& appName() const { return bundle_.displayName; }
    const std::string& appVersionNumber() const { return bundle_.shortVersion; }
    std::string buildVersionCode() const
    {
        return buildCodeFor(bundle_.buildYear, bundle_.buildMonth, bundle_.buildDay);
    }
    // "Ver <version> (<build code>)".
    std::string displayVersion() const;

    // The part after the last "."; the whole identifier when it has none.
    static std::string appIdentifierOf(std::string_view bundleIdentifier);
    // Last digit of the year, the month as "A" (January) to "L", the day as two digits:
    // 6 November 2014 is "4K06".
    static std::string buildCodeFor(int year, int month, int day);
    // From the compiler's __DATE__ text ("Nov  6 2014"); false when it cannot be read.
    static bool parseCompilerDate(std::string_view date, int& year, int& month, int& day);

private:
    BundleInfo bundle_;
};
