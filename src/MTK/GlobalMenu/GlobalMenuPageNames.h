#pragma once
// The names menu links give: a link such as "appurl://folder/page.html" names the page
// "page.html" at the top of the unpacked menu, whatever folders it claims to be in.

#include <string>
#include <string_view>

namespace GlobalMenuPageNames {

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// The last path component of the text after the leading marker (of the whole text when it
// does not begin with the marker). Empty when that is no plain file name ("..", nothing),
// so a link can never reach outside the menu folder.
std::string GetStrippedPageName(std::string_view text, std::string_view marker);
// Every `from` in the text replaced by `to`.
std::string ReplacingAll(std::string text, std::string_view from, std::string_view to);

} // namespace GlobalMenuPageNames
