#pragma once
// Stand-in for the sharing screens' upload adapter: it keeps the upload service's
// credentials for the run. They are handed over once per run; a second hand-over is a
// programming error and throws.

#include <optional>
#include <stdexcept>
#include <string>

class UploadAdapter {
public:
    struct Credentials {
        std::string clientID, clientSecret, callbackURI;
    };

    void setClientID(std::string clientID, std::string clientSecret, std::string callbackURI)
    {
        if (credentials_)
            throw std::logic_error("upload credentials handed over twice in one run");
        credentials_ = Credentials{std::move(clientID), std::move(clientSecret), std::move(callbackURI)};
    }
    const std::optional<Credentials>& credentials() const { return credentials_; }

private:
    std::optional<Credentials> credentials_;
};
