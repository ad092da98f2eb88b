#pragma once
// Stand-in for the menu's pages until they exist: a JSON page is an empty page titled as
// its file says; web pages and the news open nothing.

#include "MTK/GlobalMenu/GlobalMenuPageFactory.h"
#include "Platform/Folders/RegularFile.h"

#include <nlohmann/json.hpp>

class MenuPagesStandin final : public GlobalMenuPageFactory {
public:
    Platform::UI::ViewController::Ptr jsonPage(const std::filesystem::path& file, GlobalMenuViewController&) override
    {
        std::string text, reason;
        Platform::ReadRegularFile(file, 1 << 20, text, reason);
        const auto page = nlohmann::json::parse(text, nullptr, false);
        auto controller = std::make_shared<Platform::UI::ViewController>();
        if (page.is_object() && page.contains("title") && page["title"].is_string())
            controller->setTitle(page["title"].get<std::string>());
        return controller;
    }
    Platform::UI::ViewController::Ptr webPage(const std::string&, bool, GlobalMenuViewController&) override
    {
        return nullptr;
    }
    Platform::UI::ViewController::Ptr newsPage(GlobalMenuViewController&) override { return nullptr; }
};
