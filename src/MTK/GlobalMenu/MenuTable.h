#pragma once
// The look the menu's lists share: the JSON pages and the news.

#include "Platform/UI/Containers/TableView.h"

namespace MenuTable {

// A plain table filling `view`, without separators, on the menu's grey.
std::shared_ptr<Platform::UI::TableView> Make(Platform::UI::View& view);

} // namespace MenuTable
