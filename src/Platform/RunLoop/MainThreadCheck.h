#pragma once
// The interface belongs to the main thread. Its mutators (views, controls, layout loading,
// window updates) state so with TONEWELL_ASSERT_MAIN_THREAD(): in a build with thread checks
// (a Debug build, and the sanitizer tree; see the top-level CMakeLists.txt) a call from
// another thread stops the program at once, naming the function, as JUCE's components do in
// their debug builds; elsewhere the statement compiles to nothing.

namespace Platform {

// The installed run loop's main thread (a VirtualClock's), else JUCE's message thread once
// there is one, else the thread the program started on.
bool OnMainThread() noexcept;

[[noreturn]] void MainThreadCheckFailed(const char* function, const char* file, int line) noexcept;

} // namespace Platform

#if TONEWELL_THREAD_CHECKS
#define TONEWELL_ASSERT_MAIN_THREAD()                                                                                  \
    (::Platform::OnMainThread() ? static_cast<void>(0)                                                                 \
                                : ::Platform::MainThreadCheckFailed(__PRETTY_FUNCTION__, __FILE__, __LINE__))
#else
#define TONEWELL_ASSERT_MAIN_THREAD() static_cast<void>(0)
#endif
