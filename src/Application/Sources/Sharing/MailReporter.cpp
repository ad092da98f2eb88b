/*
 * Builds a support report from the user defaults and the caller's facts, then passes it to the
 * mail composer. The address is checked before the composer, so a missing address is reported even
 * where no mail can be sent.
 */
#include "Application/Sources/Sharing/MailReporter.h"

#include "Application/Sources/Sharing/ServiceNotSetUp.h"

std::string MailReporter::username(const Platform::UserDefaults& defaults)
{
    const std::string name = defaults.StringForKey("username").value_or("");
    // A missing name and a stored empty one end alike: both give the subject "Support request for
    // Anonymous".
    return name.empty() ? kPlaceholderName : name;
}

std::string MailReporter::mailContent(const Platform::UserDefaults& defaults, const ReportFacts& facts)
{
    return "Support,\n\n\n\n----------------------\nSystem parameters\n"
           "User: " +
           username(defaults) + "\nProduct code: " + facts.bundleIdentifier + "\nProduct version: " + facts.version +
           "\nProduct build: " + facts.build + "\nUUID: " + facts.userIdentifier + "\n" + facts.systemInformation;
}

void MailReporter::generateReport(Platform::MailComposer& composer, const Platform::UserDefaults& defaults,
                                  const ReportFacts& facts, UXDeferredAlert& alerts)
{
    const std::string address = defaults.StringForKey("supportAddress").value_or("");
    if (address.empty()) {
        alerts.showWithMessage(kServiceNotSetUp);
        return;
    }
    if (!composer.canSendMail())
        return;
    Platform::MailMessage message;
    message.subject = "Support request for " + username(defaults);
    message.recipients = {address};
    message.body = mailContent(defaults, facts);
    // The callback holds alerts by reference, so it must outlive the composer's answer. Outcomes
    // other than HandedOver show nothing.
    composer.compose(message, [&alerts](Platform::MailOutcome outcome, const std::string&) {
        if (outcome == Platform::MailOutcome::HandedOver)
            alerts.showWithMessage("Your report has been handed to your mail program.");
    });
}
