#pragma once
// A private X server (Xvfb) for the window tests, started once for the test program and
// stopped when it ends, or by the system when the program crashes or is killed; DISPLAY
// points at it meanwhile. The server goes with the thread that started it, so the first
// use belongs on the main thread. Without Xvfb the tests skip and
// say why, unless CI or TONEWELL_REQUIRE_DISPLAY asks for a display, when they fail.

#include <string>

namespace UiWindowTest {

class PrivateDisplay {
public:
    // The shared server; started on first use.
    static PrivateDisplay& shared();
    // A server of its own, for tests of the server's life itself.
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    int pid() const { return pid_; }
    const std::string& why() const { return why_; }
    // Whether a missing display is a failure rather than a skip.
    static bool required();

private:
    int pid_ = -1;
    std::string why_;
};

// Skips the test (or fails it, when a display is required) without a server.
#define UI_WINDOW_TEST_NEEDS_DISPLAY()                                                                                 \
    do {                                                                                                               \
        auto& display = ::UiWindowTest::PrivateDisplay::shared();                                                      \
        if (!display.running()) {                                                                                      \
            if (::UiWindowTest::PrivateDisplay::required())                                                            \
                FAIL() << display.why();                                                                               \
            GTEST_SKIP() << display.why();                                                                             \
        }                                                                                                              \
    } while (false)

} // namespace UiWindowTest
