#pragma once
// What every stand-in keeps: the calls it was given, by name and arguments, in order.

#include <string>
#include <vector>

class StandinCalls {
public:
    std::vector<std::string> calls;

    bool wasCalled(const std::string& call) const
    {
        for (const auto& c : calls)
            if (c == call)
                return true;
        return false;
    }

protected:
    void record(std::string call) { calls.push_back(std::move(call)); }
};
