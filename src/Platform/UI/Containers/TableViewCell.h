#pragma once
// One row of a table: a content view (with a text label made on first use), a look for
// highlighted and selected, and the separator line along its bottom when the table draws
// them. A table keeps cells that scroll away under their reuse identifier.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <string>

namespace Platform::UI {

enum class CellSelectionStyle { None, Blue, Gray };

class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> make(const std::string& reuseIdentifier = {});
    explicit TableViewCell(std::string reuseIdentifier = {});

    std::string className() const override { return "TableViewCell"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    View::Ptr contentView();
    std::shared_ptr<Label> textLabel();

    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    CellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(CellSelectionStyle style);
    // Null: no separator.
    void setSeparatorColor(std::optional<Color> color);
    std::optional<Color> separatorColor() const { return separator_; }

    // Before the table hands the cell out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    std::string reuseIdentifier_;
    View::Ptr content_;
    std::shared_ptr<Label> label_;
    bool selected_ = false, highlighted_ = false;
    CellSelectionStyle selectionStyle_ = CellSelectionStyle::Blue;
    std::optional<Color> separator_;
};

} // namespace Platform::UI
