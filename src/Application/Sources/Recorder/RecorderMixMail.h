#pragma once
// The message that carries a project's mix to the user's mail program: plain text (mail
// programs take no HTML body from the desktop), the subject "My <edition name> Mix", a body
// naming the edition with the store router's link to the program's page when the router's
// host is set, and the M4A attached under its own name.

#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Platform/Mail/MailComposer.h"

#include <string>

namespace RecorderMixMail {

// "This is my <edition name> <link> mix. Enjoy!", a blank line, "Sent from my <edition name>";
// with no host, the edition's name alone.
std::string body(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost);
// The program's page on the store router: bundle identifier and version, no device.
std::string storeLink(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost);
Platform::MailMessage message(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost,
                              const std::string& m4aPath);

} // namespace RecorderMixMail
