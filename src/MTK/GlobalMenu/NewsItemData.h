#pragma once
// One advisory of the maker's news as the list shows it.

#include <string>

struct NewsItemData {
    std::string title;
    std::string message;
    std::string action;       // what the link button does: a menu command or an address
    std::string urlMessage;   // the link button's title
    std::string closeMessage; // the close button's title
    int tag = 0;              // the advisory's position in the stored answer, from 0
};
