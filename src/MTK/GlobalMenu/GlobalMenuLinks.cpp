#include "MTK/GlobalMenu/GlobalMenuLinks.h"

#include "Platform/UrlOpener/UrlOpener.h"

GlobalMenuLinks GlobalMenuLinks::FromPlatform(Platform::UrlOpener& opener, Platform::MailComposer& mail)
{
    return {[&opener](const std::string& url) { return opener.open(url); }, [&mail] { return mail.canSendMail(); },
            [&mail](const Platform::MailMessage& message) {
                // Whatever the mail program does with it, the menu has nothing more to do.
                mail.compose(message, [](Platform::MailOutcome, const std::string&) {});
            }};
}
