/*
 * Checks the run loop against real time instead of a virtual clock: delayed calls come no earlier
 * than asked, and the process has no timer thread running beside them. The thread check reads the
 * names that Linux lists under /proc for the current process.
 */
#include "Platform/RunLoop/RunLoop.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>

using namespace std::chrono_literals;
using Platform::RunLoop;

namespace {

// Names of the process's threads.
std::vector<std::string> ThreadNames()
{
    std::vector<std::string> names;
    if (DIR* tasks = opendir("/proc/self/task")) {
        // Skips "." and ".."; the other entries are thread ids. A thread that ends before its file
        // is opened gives an empty name.
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            names.push_back(name);
        }
        closedir(tasks);
    }
    return names;
}

} // namespace

// The longer delay is scheduled first, so the calls must be ordered by due time and not by when
// they were added. Only lower limits are checked, since a busy machine may run them late.
TEST(RealClock, TheRealLoopSleepsToItsDeadlineWithoutATimerThread)
{
    TestSupport::MessageLoop loop;
    auto& main = RunLoop::main();
    const double start = main.now();
    std::vector<double> fired;
    main.performAfter(0.05, [&] { fired.push_back(main.now() - start); });
    main.performAfter(0.02, [&] { fired.push_back(main.now() - start); });
    EXPECT_TRUE(loop.RunUntil([&] { return fired.size() == 2; }, 5s));
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_GE(fired[0], 0.02);
    EXPECT_GE(fired[1], 0.05);
    // A timer thread would wake the program several times a second whatever is due.
    for (const auto& name : ThreadNames())
        EXPECT_EQ(name.find("JUCE Timer"), std::string::npos) << name;
}
