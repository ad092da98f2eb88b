#pragma once
// A desktop helper replaced for a test: an executable script of that name in a folder put
// first on the PATH (or alone on it), which writes each argument it was given to a file
// (one per NUL-ended record) and exits with the status asked for. The PATH is restored when
// the fixture goes.

#include "Support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace TestSupport {

class RecordingCommand {
public:
    // With `alone`, the PATH holds the script's folder only: no real helper can be found.
    RecordingCommand(const std::string& name, int exitStatus, bool alone = false)
    {
        const auto script = folder_ / name;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                              << (folder_ / "arguments").string() << "'\nexit " << exitStatus << "\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        previous_ = path != nullptr ? path : "";
        const std::string mine = folder_.Path().string();
        ::setenv("PATH", (alone ? mine : mine + ":" + previous_).c_str(), 1);
    }
    // Only an empty folder on the PATH: the helper is missing.
    static RecordingCommand Missing() { return RecordingCommand("unrelated-helper", 0, true); }

    ~RecordingCommand() { ::setenv("PATH", previous_.c_str(), 1); }
    RecordingCommand(const RecordingCommand&) = delete;
    RecordingCommand& operator=(const RecordingCommand&) = delete;

    bool ran() const { return std::filesystem::exists(folder_ / "arguments"); }
    std::vector<std::string> arguments() const
    {
        std::ifstream in(folder_ / "arguments", std::ios::binary);
        std::vector<std::string> recorded;
        for (std::string argument; std::getline(in, argument, '\0');)
            recorded.push_back(argument);
        return recorded;
    }

private:
    TempFolder folder_;
    std::string previous_;
};

} // namespace TestSupport
