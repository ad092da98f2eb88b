/*
 * Formats each entry into a string of its own, then appends it and a line feed under the mutex
 * that readers also take.
 */
#include "MTK/AudioIO/DeviceLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void DeviceLog::Add(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    std::lock_guard<std::mutex> lock(mutex_);
    text_ += line;
    text_ += '\n';
}

std::string DeviceLog::Text() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

bool DeviceLog::Contains(const std::string& line) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text_.find(line) != std::string::npos;
}
