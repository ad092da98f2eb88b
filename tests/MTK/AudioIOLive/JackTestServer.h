#pragma once
// A private JACK server for one test: jackd with its dummy backend (no sound card; real-time
// scheduling when the user may have it, else without) under a name of its own, so tests running side by side never share
// a server. The audio device finds it through JACK_DEFAULT_SERVER.
//
// JACK servers started side by side disturb each other's clients (a server that stops takes
// shared state with it), so the tests take turns: each holds a lock file while its server runs.
//
// When jackd is not installed the tests skip, unless TONEWELL_REQUIRE_JACK or CI is set
// (the test script and CI set them), where a missing server is a failure.

#include <string>
#include <sys/types.h>

namespace AudioIOTest {

class JackTestServer {
public:
    JackTestServer(int sampleRate, int periodFrames);
    ~JackTestServer();

    // True once the server accepts clients (waits up to 10 s).
    bool Start(std::string& error);
    // Stops the server as a user or a crash would (SIGTERM, then SIGKILL after 5 s).
    void Kill();
    // Starts it again under the same name, keeping this test's turn.
    bool Restart(std::string& error);
    const std::string& Name() const { return name_; }

    static bool JackdInstalled();
    static bool Required();

private:
    bool Launch(std::string& error);

    int rate_;
    int period_;
    std::string name_;
    pid_t pid_ = -1;
    int lockFd_ = -1;
};

} // namespace AudioIOTest
