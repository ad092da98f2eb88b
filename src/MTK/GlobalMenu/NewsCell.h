#pragma once
// A row of the news: the advisory's title and message, its link button on the left and its
// close button on the right, both centred under the text whatever the row's width.

#include "MTK/GlobalMenu/NewsItemData.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/Button.h"

class NewsCell final : public Platform::UI::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NewsCell";
    static constexpr float kRowHeight = 240;

    // The buttons send "leftButtonPressed:" and "rightButtonPressed:" to `target`.
    static std::shared_ptr<NewsCell> make(const std::shared_ptr<Platform::UI::Responder>& target);
    NewsCell() : TableViewCell(kReuseIdentifier) {}
    std::string className() const override { return "NewsCell"; }

    // The buttons carry `row` as their tag.
    void show(const NewsItemData& item, int row);
    void layoutSubviews() override;

    const std::shared_ptr<Platform::UI::TextView>& titleLabel() const { return title_; }
    const std::shared_ptr<Platform::UI::TextView>& messageLabel() const { return message_; }
    const std::shared_ptr<Platform::UI::Button>& leftButton() const { return left_; }
    const std::shared_ptr<Platform::UI::Button>& rightButton() const { return right_; }

private:
    void build(const std::shared_ptr<Platform::UI::Responder>& target);

    std::shared_ptr<Platform::UI::TextView> title_, message_;
    std::shared_ptr<Platform::UI::Button> left_, right_;
};
