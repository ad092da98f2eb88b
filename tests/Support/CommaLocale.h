#pragma once
// Switches the process to a locale whose decimal point is a comma (German), for tests that
// prove stored numbers ignore the locale. When no such locale is installed, one is built
// with localedef into a temporary folder and found through LOCPATH (Debian's "locales"
// package ships the sources). The previous locale comes back at the end of the scope.

#include "Support/TempFolder.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace TestSupport {

class ScopedCommaLocale {
public:
    ScopedCommaLocale() : previous_(std::setlocale(LC_ALL, nullptr))
    {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        if (active_)
            return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        const char* old = std::getenv("LOCPATH");
        oldLocPath_ = old != nullptr ? old : "";
        hadLocPath_ = old != nullptr;
        ::setenv("LOCPATH", folder_.Path().c_str(), 1);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~ScopedCommaLocale()
    {
        std::setlocale(LC_ALL, previous_.c_str());
        if (hadLocPath_)
            ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // True when the locale is in force (printf then writes "1,5").
    bool Active() const { return active_; }

private:
    std::string previous_;
    TempFolder folder_;
    std::string oldLocPath_;
    bool hadLocPath_ = false;
    bool active_ = false;
};

} // namespace TestSupport
