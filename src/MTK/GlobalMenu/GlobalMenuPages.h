/*
 * Holds the setup of the news and web pages, so that the menu can ask for a page knowing only its
 * file or address. The setups are moved in once and used again for each page.
 */
#pragma once
// The menu's real pages: JSON lists, web pages and the news.

#include "MTK/GlobalMenu/GlobalMenuNewsViewController.h"
#include "MTK/GlobalMenu/GlobalMenuPageFactory.h"
#include "MTK/GlobalMenu/GlobalMenuWebViewController.h"

class GlobalMenuPages final : public GlobalMenuPageFactory {
public:
    GlobalMenuPages(GlobalMenuNewsSetup news, GlobalMenuWebSetup web, Platform::HttpClient& http)
        : news_(std::move(news)), web_(std::move(web)), http_(http)
    {
    }

    Platform::UI::ViewController::Ptr jsonPage(const std::filesystem::path& file,
                                               GlobalMenuViewController& menu) override;
    Platform::UI::ViewController::Ptr webPage(const std::string& pathOrAddress, bool local,
                                              GlobalMenuViewController& menu) override;
    // The news page, already asking for the news.
    Platform::UI::ViewController::Ptr newsPage(GlobalMenuViewController& menu) override;

private:
    GlobalMenuNewsSetup news_;
    GlobalMenuWebSetup web_;
    // Held by reference and handed to each news page, whose destructor may still cancel a request,
    // so the client must outlive those pages.
    Platform::HttpClient& http_;
};
