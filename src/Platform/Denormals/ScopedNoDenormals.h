#pragma once
// Sets flush-to-zero and denormals-are-zero for the current thread while in scope.
// Every audio thread (render, offline, bounce) holds one around its processing.

namespace Platform {

class ScopedNoDenormals {
public:
    ScopedNoDenormals() noexcept;
    ~ScopedNoDenormals();
    ScopedNoDenormals(const ScopedNoDenormals&) = delete;
    ScopedNoDenormals& operator=(const ScopedNoDenormals&) = delete;

private:
    unsigned int saved_ = 0;
};

// For threads that keep the mode for their whole life.
void DisableDenormalsForThisThread() noexcept;

} // namespace Platform
