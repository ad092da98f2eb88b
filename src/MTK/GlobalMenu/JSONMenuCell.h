#pragma once
// A row of a JSON menu page: its image on the left, its title, the disclosure arrow when the
// row wants one, and the news badge on the news row. A cell shown again for another row
// shows only what that row asks for.

#include "MTK/GlobalMenu/ItemData.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Views/ImageView.h"

#include <filesystem>
#include <optional>

class GlobalMenuNewsCircle;

class JSONMenuCell final : public Platform::UI::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TheCell";

    static std::shared_ptr<JSONMenuCell> make();
    JSONMenuCell() : TableViewCell(kReuseIdentifier) {}
    std::string className() const override { return "JSONMenuCell"; }

    // `newsCount` only for the news row. Images come from `imageFolder`.
    void show(const ItemData& row, const std::filesystem::path& imageFolder, std::optional<int> newsCount);
    void showNewsCircle(int count);

    const std::shared_ptr<Platform::UI::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Platform::UI::ImageView>& thumbnailImageView() const { return thumbnail_; }
    const std::shared_ptr<Platform::UI::ImageView>& arrowImageView() const { return arrow_; }
    const std::shared_ptr<GlobalMenuNewsCircle>& newsCircle() const { return newsCircle_; }

private:
    void build();

    std::shared_ptr<Platform::UI::Label> titleLabel_;
    std::shared_ptr<Platform::UI::ImageView> thumbnail_, arrow_;
    std::shared_ptr<GlobalMenuNewsCircle> newsCircle_;
};
