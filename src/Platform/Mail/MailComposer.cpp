/*
 * Builds an xdg-email command line from a message and reports how the tool ended. compose checks
 * each attachment and recipient before any process is started, and the first refusal ends it with
 * a reason. Refusals and a failed start go through Finish to the main run loop, while the exit
 * handler given to ChildProcess reports the rest.
 */
#include "Platform/Mail/MailComposer.h"

#include "Platform/Desktop/ChildProcess.h"
#include "Platform/Folders/RegularFile.h"
#include "Platform/RunLoop/RunLoop.h"

#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "xdg-email";

bool HasControlCharacters(const std::string& text)
{
    // The cast matters where char is signed: the bytes of a UTF-8 "é" would be negative and count
    // as control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A recipient is an address, never something the tool could take for an option.
bool PlainRecipient(const std::string& recipient)
{
    return !recipient.empty() && recipient.front() != '-' && !HasControlCharacters(recipient) &&
           recipient.find(' ') == std::string::npos;
}

bool PlainFileName(const std::string& name)
{
    // The name is joined to the temporary folder, so a slash or ".." would place the copy
    // elsewhere.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           !HasControlCharacters(name);
}

// The file as the recipient should see it: itself, or a copy under the name asked for in a
// fresh temporary folder (the mail program reads it later, so the copy stays).
fs::path AttachedAs(const MailAttachment& attachment, std::string& problem)
{
    if (std::string reason = RegularFileProblem(attachment.file); !reason.empty()) {
        problem = "the attachment " + attachment.file.string() + " cannot be attached: " + reason;
        return {};
    }
    // No copy is needed when the name already fits. The path is made absolute so that it does not
    // depend on the working directory of whoever opens it.
    if (attachment.name.empty() || attachment.name == attachment.file.filename().string())
        return fs::absolute(attachment.file);
    if (!PlainFileName(attachment.name)) {
        problem = "the attachment name \"" + attachment.name + "\" is not a plain file name";
        return {};
    }
    std::string folder = (fs::temp_directory_path() / "tonewell-mail-XXXXXX").string();
    std::error_code error;
    // mkdtemp replaces the X's in place, so folder holds the real name from here on. A fresh
    // folder for each copy lets two attachments carry the same name.
    if (::mkdtemp(folder.data()) == nullptr ||
        !fs::copy_file(attachment.file, fs::path(folder) / attachment.name, error)) {
        problem = "the attachment " + attachment.name + " could not be prepared";
        return {};
    }
    return fs::path(folder) / attachment.name;
}

void Finish(MailComposer::Finished finished, MailOutcome outcome, std::string reason)
{
    // The closure owns the callback and the reason, so it holds no reference to the locals of
    // compose, which may have returned by the time it runs.
    RunLoop::main().postFromAnyThread(
        [finished = std::move(finished), outcome, reason = std::move(reason)] { finished(outcome, reason); });
}

} // namespace

bool MailComposer::canSendMail() const { return ChildProcess::OnPath(kProgram); }

void MailComposer::compose(const MailMessage& message, Finished finished)
{
    std::vector<std::string> arguments = {kProgram, "--utf8", "--subject", message.subject, "--body", message.body};
    for (const MailAttachment& attachment : message.attachments) {
        std::string problem;
        const fs::path file = AttachedAs(attachment, problem);
        // An empty path is how AttachedAs signals refusal, with the explanation in problem.
        if (file.empty())
            return Finish(std::move(finished), MailOutcome::Failed, problem);
        arguments.insert(arguments.end(), {"--attach", file.string()});
    }
    for (const std::string& recipient : message.recipients) {
        if (!PlainRecipient(recipient))
            return Finish(std::move(finished), MailOutcome::Failed, "the address \"" + recipient + "\" is not valid");
        arguments.push_back(recipient);
    }
    // Both the exit handler and the branch for a failed start need the callback. Moving it into
    // the handler would leave nothing to call when the process does not start.
    auto shared = std::make_shared<Finished>(std::move(finished));
    const bool started = ChildProcess::Start(arguments, [shared](int status) {
        if (status == 0)
            (*shared)(MailOutcome::HandedOver, {});
        else
            (*shared)(MailOutcome::Failed, "the mail program could not take the message (xdg-email ended with " +
                                               std::to_string(status) + ")");
    });
    if (!started)
        Finish(std::move(*shared), MailOutcome::Failed, "no mail program can be reached (xdg-email is missing)");
}

} // namespace Platform
