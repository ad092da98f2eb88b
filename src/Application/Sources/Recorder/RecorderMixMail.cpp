/*
 * Builds the mail that carries a mix. message() sets the subject and the attachment and takes its
 * text from body(), which asks storeLink() for the address to include. The functions keep no
 * state: the result depends only on the facts, the host and the path.
 */
#include "Application/Sources/Recorder/RecorderMixMail.h"

#include "Application/Sources/Presets/PresetPackEditions.h"
#include "MTK/Nxux/NXStringHelpers.h"

#include <filesystem>

namespace RecorderMixMail {

std::string storeLink(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost)
{
    // An empty link tells body() to leave out the address together with the space before it.
    if (routerHost.empty())
        return {};
    // Escaping keeps a character such as & inside a value from ending its query parameter early.
    return "https://" + routerHost +
           "/remote_apps_interactions/router.php?R=GOLINK&A=" + NXString::percentEscaped(facts.bundleIdentifier) +
           "&V=" + NXString::percentEscaped(facts.version) + "&TARGET=APPPAGE";
}

std::string body(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost)
{
    const std::string edition = productPackName(facts.edition);
    const std::string link = storeLink(facts, routerHost);
    return "This is my " + edition + (link.empty() ? "" : " " + link) + " mix. Enjoy!\n\nSent from my " + edition;
}

Platform::MailMessage message(const IRecorderEngine::MixExportFacts& facts, const std::string& routerHost,
                              const std::string& m4aPath)
{
    Platform::MailMessage mail;
    mail.subject = "My " + productPackName(facts.edition) + " Mix";
    mail.body = body(facts, routerHost);
    // The attachment is named after the last part of the path: "/tmp/Song mix.m4a" arrives as
    // "Song mix.m4a".
    const std::filesystem::path file(m4aPath);
    mail.attachments.push_back({file, file.filename().string(), "audio/x-m4a"});
    return mail;
}

} // namespace RecorderMixMail
