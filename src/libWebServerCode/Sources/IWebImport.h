#pragma once
// The Wi-Fi upload server as the import task drives it: `WebImport` is the real one, tests of
// the task put a fake in its place.

#include <string>

class WebImportDelegate {
public:
    virtual ~WebImportDelegate() = default;
    // The address to show, "http://<Wi-Fi address>:8080/<access code>".
    virtual void visibleWebAddress(const std::string& url) = 0;
    // An upload is complete: the file the server stored, and the name the browser sent,
    // which is outside input.
    virtual void transferredSuccessful(const std::string& storedPath, const std::string& uploadedName) = 0;
    virtual void transferStarts() {}
    virtual void transferEnds() {}
    // Percent, 0 to 100.
    virtual void transferProgress(float) {}
    virtual void transferError(const std::string&) {}
    virtual void serviceUnavailable(const std::string&) {}
};

class IWebImport {
public:
    virtual ~IWebImport() = default;
    // Not owned.
    virtual void setDelegate(WebImportDelegate* delegate) = 0;
    // The folder the server serves its page from.
    virtual std::string webRoot() const = 0;
    // False when the server cannot start (no network, port taken).
    virtual bool start() = 0;
    virtual void stop() = 0;
};
