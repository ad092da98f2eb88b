#include "Platform/Net/LogLine.h"

#include <iostream>

namespace Platform {

LogLine OrStandardLog(LogLine log)
{
    if (log)
        return log;
    return [](const std::string& line) { std::cerr << "tonewell: " << line << '\n'; };
}

} // namespace Platform
