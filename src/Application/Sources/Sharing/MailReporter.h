#pragma once
// The technical report to support: a plain-text message with the subject "Support request
// for <name>", the support address (the setting "supportAddress") alone as recipient, and a
// body of the system's facts, handed to the desktop's mail program for the user to read and
// send. Without a mail program nothing happens and nothing shows.

#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Mail/MailComposer.h"

#include <string>

struct ReportFacts {
    std::string bundleIdentifier, version, build, userIdentifier;
    // The audio system's description, as the engine gives it ("Machine: ...\n" first).
    std::string systemInformation;
};

class MailReporter {
public:
    static constexpr const char* kPlaceholderName = "Anonymous";

    // The "username" setting when present and not empty, else the placeholder.
    static std::string username(const Platform::UserDefaults& defaults);
    static std::string mailContent(const Platform::UserDefaults& defaults, const ReportFacts& facts);

    // With no support address set, tells the user the service is not set up and opens
    // nothing; once handed to the mail program, says so.
    static void generateReport(Platform::MailComposer& composer, const Platform::UserDefaults& defaults,
                               const ReportFacts& facts, UXDeferredAlert& alerts);
};
