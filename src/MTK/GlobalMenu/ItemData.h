#pragma once
// One row of a JSON menu page, with the defaults of a row that leaves a key out.

#include <string>

struct ItemData {
    std::string title;
    std::string thumbnail; // the image's file name in the menu's image folder
    std::string action;
    float height = 0; // a row without a height is not seen
    bool wantsArrow = true;
};
