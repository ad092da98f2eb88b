/*
 * Makes a new page object on each call, passing on the stored setup and the menu it belongs to.
 */
#include "MTK/GlobalMenu/GlobalMenuPages.h"

#include "MTK/GlobalMenu/GlobalMenuJSONViewController.h"

using Platform::UI::ViewController;

ViewController::Ptr GlobalMenuPages::jsonPage(const std::filesystem::path& file, GlobalMenuViewController& menu)
{
    return std::make_shared<GlobalMenuJSONViewController>(file, menu);
}

ViewController::Ptr GlobalMenuPages::webPage(const std::string& pathOrAddress, bool local,
                                             GlobalMenuViewController& menu)
{
    return std::make_shared<GlobalMenuWebViewController>(pathOrAddress, local, menu, web_);
}

ViewController::Ptr GlobalMenuPages::newsPage(GlobalMenuViewController& menu)
{
    auto page = std::make_shared<GlobalMenuNewsViewController>(news_, http_, menu);
    // Must follow make_shared: the request's callback holds a weak pointer, which would be empty
    // without an owner.
    page->doCheckNews();
    return page;
}
