#pragma once
// The one engine a contract is served by. The program's application engine installs itself
// behind every contract at once (IKelvoAppEngine::setShared); screen tests install a fake.
// Main thread only.

#include <stdexcept>

template <typename Contract>
class SharedContract {
public:
    // The installed engine; a logic error before one is installed.
    static Contract& shared()
    {
        if (!slot())
            throw std::logic_error("a screen asked for the engine before one was installed");
        return *slot();
    }
    static bool hasShared() { return slot() != nullptr; }

protected:
    SharedContract() = default;
    ~SharedContract() = default;
    // Not owned; null uninstalls.
    static void install(Contract* engine) { slot() = engine; }

private:
    static Contract*& slot()
    {
        static Contract* engine = nullptr;
        return engine;
    }
};
