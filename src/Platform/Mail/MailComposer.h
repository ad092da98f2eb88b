#pragma once
// Handing a message to the user's mail program through xdg-email: plain text only (some
// mail programs drop attachments), with the subject, recipients, body and attachments
// given. The mail program then holds the message, unsent: callers say "handed to your
// mail program", never "sent". Main thread.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct MailAttachment {
    std::filesystem::path file;
    // The name the recipient sees (default: the file's own); a plain file name.
    std::string name;
    // Kept for the mail programs that ask; xdg-email lets the mail program judge by the name.
    std::string mimeType;
};

struct MailMessage {
    std::string subject;
    std::vector<std::string> recipients;
    std::string body;
    std::vector<MailAttachment> attachments;
};

enum class MailOutcome { HandedOver, Failed };

class MailComposer {
public:
    using Finished = std::function<void(MailOutcome outcome, const std::string& reason)>;

    // Whether xdg-email is on the PATH.
    bool canSendMail() const;
    // `finished` runs once on the main loop: HandedOver when xdg-email ended with 0, Failed
    // otherwise (with why: a recipient or attachment refused, the tool missing or failing).
    void compose(const MailMessage& message, Finished finished);
};

} // namespace Platform
