#pragma once
// The program as a whole: reads the command line, builds the platform services and the
// application engine, launches the application delegate, runs the JUCE message loop until
// Ctrl-C, SIGTERM or the end of an offline file, and shuts down in order, saving pending
// settings. Returns the exit status: 0 after a clean run, 1 when a file or the audio device
// failed, 2 for a bad command line; each failure is one line on the error stream.

#include <iosfwd>
#include <string>
#include <vector>

namespace TonewellProgram {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace TonewellProgram
