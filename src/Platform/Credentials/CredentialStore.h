#pragma once
// Where passwords and tokens are kept: by key ("ftp:host:user", "service-token"), never in
// the settings file, never in a log. Main thread.
//
// OpenStandard gives the Secret Service (the desktop's keyring, through libsecret) when one
// answers on the session bus and its module loads (else the log says why), else a private
// file: a JSON object in the config folder's "private" folder (0700), the file 0600 from its
// first byte, replaced atomically. With the keyring, a secret still found in the file moves
// into the keyring when it is first read.

#include "Platform/Folders/Folders.h"
#include "Platform/Net/LogLine.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

class CredentialStore {
public:
    // One line for the user's log: why the store fell back or set something aside. Never a
    // secret.
    using Log = LogLine;

    virtual ~CredentialStore() = default;
    // False when the secret could not be stored; what was stored before is kept.
    virtual bool set(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // False when the store could not be changed; removing a missing key succeeds.
    virtual bool remove(const std::string& key) = 0;

    static std::unique_ptr<CredentialStore> OpenStandard(const Folders& folders, Log log = {});
    // The file the standard store uses when no keyring answers.
    static std::filesystem::path StandardFile(const Folders& folders);
};

} // namespace Platform
