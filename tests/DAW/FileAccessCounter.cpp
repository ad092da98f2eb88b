/*
 * Stands in for the C library's file calls and counts them per thread. A wrapper notes the access,
 * then passes the call on to the next definition that the dynamic linker knows under the same
 * name. Counting is off until a FileAccessCounter is constructed on the thread. The object
 * remembers the running total at its start, and Accesses() gives the difference, so accesses made
 * by other threads are not seen.
 */
#include "FileAccessCounter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

namespace {

thread_local bool tCounting = false;
thread_local std::size_t tAccesses = 0;

void Note()
{
    if (tCounting)
        ++tAccesses;
}

// Pipes, sockets and terminals are left out, so printing to a console does not count. tCounting is
// tested first, which spares the fstat while no scope is open.
void NoteIfRegularFile(int fd)
{
    struct stat info {};
    if (tCounting && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        ++tAccesses;
}

// RTLD_NEXT skips the object this code lives in; a plain lookup could find the wrapper again and
// recurse without end.
template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

namespace DawTest {

// Scopes may nest, because the total is not reset and the old switch is restored. With two
// accesses, then an inner scope with one, the inner reports 1 and the outer 3.
FileAccessCounter::FileAccessCounter() noexcept : start_(tAccesses), wasCounting_(tCounting) { tCounting = true; }

FileAccessCounter::~FileAccessCounter() { tCounting = wasCounting_; }

std::size_t FileAccessCounter::Accesses() const noexcept { return tAccesses - start_; }

} // namespace DawTest

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    Note();
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    Note();
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    Note();
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(directory, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode)
{
    Note();
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    Note();
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, mode);
}

int unlink(const char* path)
{
    Note();
    static const auto next = Next<int (*)(const char*)>("unlink");
    return next(path);
}

int rename(const char* from, const char* to)
{
    Note();
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

ssize_t write(int fd, const void* data, size_t size)
{
    NoteIfRegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, data, size);
}

ssize_t read(int fd, void* data, size_t size)
{
    NoteIfRegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    return next(fd, data, size);
}

} // extern "C"
