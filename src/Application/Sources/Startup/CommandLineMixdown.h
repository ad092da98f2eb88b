#pragma once
// `--mixdown OUT`: the project the studio has open mixed down into a stereo 16-bit WAV file
// on the bounce thread, while no sound card runs. One line on the error stream says why a
// mixdown could not be made; the file is then left as it was.

#include "Application/Sources/Daw/MixdownListener.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class DawMultiTrax;

class CommandLineMixdown {
public:
    // `finished` hears the exit code (0 once the file is complete) on the main thread.
    CommandLineMixdown(DawMultiTrax* studio, std::string path, std::ostream& err, std::function<void(int)> finished);
    ~CommandLineMixdown();
    CommandLineMixdown(const CommandLineMixdown&) = delete;
    CommandLineMixdown& operator=(const CommandLineMixdown&) = delete;

    // False, with the line written, when the mixdown cannot start.
    bool start();

private:
    void ended(bool done);
    void fail(const std::string& why);

    DawMultiTrax* studio_;
    std::string path_;
    std::ostream& err_;
    std::function<void(int)> finished_;
    bool existed_ = false;
    std::unique_ptr<MixdownListener> listener_;
};
