#pragma once
// What the menu asks of the desktop: opening a store page, and handing a mail to the user's
// mail program. The platform's services stand behind it in the program; tests record.

#include "Platform/Mail/MailComposer.h"

#include <functional>
#include <string>

namespace Platform {
class UrlOpener;
}

struct GlobalMenuLinks {
    std::function<bool(const std::string& url)> openUrl;
    std::function<bool()> canSendMail;
    std::function<void(const Platform::MailMessage& message)> composeMail;

    static GlobalMenuLinks FromPlatform(Platform::UrlOpener& opener, Platform::MailComposer& mail);
};
