#pragma once
// Where the menu's pages come from: JSON list pages and web pages (local files of the
// unpacked menu or remote addresses), and the news page. A factory that cannot make a page
// returns none, and the menu then opens nothing.

#include "Platform/UI/Views/ViewController.h"

#include <filesystem>
#include <string>

class GlobalMenuViewController;

class GlobalMenuPageFactory {
public:
    virtual ~GlobalMenuPageFactory() = default;
    virtual Platform::UI::ViewController::Ptr jsonPage(const std::filesystem::path& file,
                                                       GlobalMenuViewController& menu) = 0;
    virtual Platform::UI::ViewController::Ptr webPage(const std::string& pathOrAddress, bool local,
                                                      GlobalMenuViewController& menu) = 0;
    virtual Platform::UI::ViewController::Ptr newsPage(GlobalMenuViewController& menu) = 0;
};
