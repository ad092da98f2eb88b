#pragma once
// The menu each edition ships with until the menu server sends another: one home page with
// rows for the settings, the news, the user manual, rating the application and telling a
// friend, and the rows' images (small PNG files of one colour each) under "Vorn/IMAGES".

#include <string>
#include <utility>
#include <vector>

namespace DefaultMenu {

// The archive's entries, by name, in the order they are written.
std::vector<std::pair<std::string, std::string>> Entries();

// A PNG image of one colour, made the same byte for byte each time.
std::string SolidPng(unsigned width, unsigned height, unsigned char red, unsigned char green, unsigned char blue);

} // namespace DefaultMenu
