/*
 * Keeps a table of rows as running y positions and holds cells only for the rows near the bounds.
 * measure() asks the data source and delegate for counts and heights and fills sections_; tile()
 * compares those positions with the content offset, recycles cells that left and requests the
 * missing ones. Scrolling, layout, reloads and row updates all end in tile(), so sections_ must be
 * measured before it runs. Touches only highlight a row until they end, and then select it through
 * the delegate.
 */
#include "Platform/UI/Containers/TableView.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>
#include <iostream>

namespace Platform::UI {

std::shared_ptr<TableView> TableView::make(const Rect& frame)
{
    auto table = std::make_shared<TableView>();
    table->setFrame(frame);
    return table;
}

// The source is held weakly, so the caller has to keep it alive; once it is gone, measure() yields
// an empty table.
void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& source)
{
    dataSource_ = source;
    reloadData();
}

// The delegate is stored twice: here for questions about rows, in ScrollView for scrolling events.
// Row heights may come from it, hence the reload.
void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    reloadData();
}

void TableView::setRowHeight(float height)
{
    rowHeight_ = std::max(0.0f, height);
    reloadData();
}

void TableView::setSeparatorStyle(TableSeparatorStyle style)
{
    separatorStyle_ = style;
    // Only cells in use are recoloured; pooled and new ones get the current style when tile()
    // places them.
    for (const auto& [path, cell] : visible_)
        cell->setSeparatorColor(style == TableSeparatorStyle::None ? std::nullopt
                                                                   : std::optional<Color>(separatorColor_));
}

void TableView::setSeparatorColor(Color color)
{
    separatorColor_ = color;
    // Setting the same style again repaints the cells. Under None the colour is just remembered
    // for later.
    setSeparatorStyle(separatorStyle_);
}

// One y runs through all sections, so a section starts where the previous one ended. With 44-point
// rows, sections of two and one rows give tops {0, 44, 88} and {88, 132}, and a content height of
// 132.
void TableView::measure()
{
    sections_.clear();
    auto source = dataSource_.lock();
    if (!source)
        return setContentSize({bounds().size.width, 0});
    auto delegate = tableDelegate();
    float y = 0;
    const int sectionCount = std::max(0, source->numberOfSectionsInTableView(*this));
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        section.tops.reserve(static_cast<std::size_t>(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            section.tops.push_back(y);
            const auto asked = delegate ? delegate->heightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
            // A negative height counts as zero, so tops never decrease; the binary search in
            // indexPathForRowAtPoint relies on that.
            y += std::max(0.0f, asked.value_or(rowHeight_));
        }
        // The closing entry gives the last row its bottom edge, and means that even an empty
        // section has a front and a back to read.
        section.tops.push_back(y);
        sections_.push_back(std::move(section));
    }
    setContentSize({bounds().size.width, y});
}

int TableView::numberOfRowsInSection(int section) const
{
    // Answering 0 for a section out of range lets rectForRow, selectRow and reloadData reject a
    // bad path before anything is indexed.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].tops.size()) - 1;
}

Rect TableView::rectForRow(IndexPath path) const
{
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section))
        return {};
    const auto& tops = sections_[static_cast<std::size_t>(path.section)].tops;
    const auto r = static_cast<std::size_t>(path.row);
    return Rect(0, tops[r], bounds().size.width, tops[r + 1] - tops[r]);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& tops = sections_[static_cast<std::size_t>(s)].tops;
        // The end is exclusive: a point on the border between two sections belongs to the later
        // one, and an empty section never matches.
        if (point.y < tops.front() || point.y >= tops.back())
            continue;
        // The last row starting at or above the point; zero-height rows are never hit.
        const auto it = std::upper_bound(tops.begin(), tops.end() - 1, point.y);
        // With tops {0, 44, 44, 88} and y = 44, the search over the three row starts runs to their
        // end, giving row 2 and passing over the zero-height row 1.
        return IndexPath{s, static_cast<int>(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) const
{
    const auto found = visible_.find(path);
    return found == visible_.end() ? nullptr : found->second;
}

// Paths come in the map's order and can include the row tile() prepares just beyond the screen.
std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

// Null means the pool is empty and the caller must create a cell. A cell is reset as it leaves the
// pool, not as it enters.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    auto& pool = reusable_[identifier];
    if (pool.empty())
        return nullptr;
    auto cell = pool.back();
    pool.pop_back();
    cell->prepareForReuse();
    return cell;
}

// A cell without an identifier is not pooled. The entry in visible_ is left alone, so callers
// remove it themselves.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        reusable_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::reloadData()
{
    // Cells go back to the pool before tile() runs, so the data source can dequeue them in the
    // same reload.
    for (const auto& [path, cell] : visible_)
        recycle(cell);
    visible_.clear();
    measure();
    // The selection is a position, not an item: row 3 stays selected as long as its section still
    // has four rows, whatever they now show.
    if (selected_ && selected_->row >= numberOfRowsInSection(selected_->section))
        selected_.reset();
    highlighted_.reset();
    // If the content shrinks to 600 in a 480-high view, an offset of 400 becomes 120. Only the
    // lower end is limited, so a negative offset is kept.
    setContentOffset(
        {contentOffset().x, std::min(contentOffset().y, std::max(0.0f, contentSize().height - bounds().size.height))});
    tile();
}

void TableView::tile()
{
    auto source = dataSource_.lock();
    // Callbacks made below can change the offset and lead back here through didScroll(). The
    // nested call returns at once, so visible_ is not altered in the middle of the loops.
    if (tiling_ || !source)
        return;
    tiling_ = true;
    const float top = contentOffset().y, bottom = top + bounds().size.height;
    std::vector<IndexPath> wanted;
    bool extra = false;
    for (int s = 0; s < numberOfSections() && !extra; ++s) {
        const auto& tops = sections_[static_cast<std::size_t>(s)].tops;
        for (int r = 0; r + 1 < static_cast<int>(tops.size()); ++r) {
            const float rowTop = tops[static_cast<std::size_t>(r)], rowBottom = tops[static_cast<std::size_t>(r) + 1];
            // A row ending exactly at the top edge is out of view, but a zero-height row lying on
            // that edge is kept.
            if (rowBottom < top || (rowBottom == top && rowBottom > rowTop))
                continue;
            // At offset 0 in a 480-high view with 44-point rows, rows 0 to 10 are on screen and
            // row 11, starting at 484, is the extra one.
            if (rowTop >= bottom) {
                // One row beyond the screen, ready before it scrolls in.
                wanted.push_back({s, r});
                extra = true;
                break;
            }
            wanted.push_back({s, r});
        }
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        // wanted was filled by ascending section and row, as the binary search needs. Recycling
        // comes before the requests below so that these cells can be reused at once.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        recycle(it->second);
        it = visible_.erase(it);
    }
    auto delegate = tableDelegate();
    for (const IndexPath& path : wanted) {
        // Cells already in place keep their frames here, so whoever changes the row positions must
        // set those frames.
        if (visible_.count(path))
            continue;
        auto cell = source->cellForRowAtIndexPath(*this, path);
        // A row without a cell stays out of visible_, so the next pass asks for it again.
        if (!cell)
            continue;
        cell->setFrame(rectForRow(path));
        // A reused cell may carry another row's state, so selection, highlight and separator are
        // all set anew.
        cell->setSelected(selected_ == path);
        cell->setHighlighted(false);
        cell->setSeparatorColor(separatorStyle_ == TableSeparatorStyle::None ? std::nullopt
                                                                             : std::optional<Color>(separatorColor_));
        // The delegate gets the cell with its state set but before it is in visible_, so
        // cellForRow still returns null for a new row during this call.
        if (delegate)
            delegate->willDisplayCell(*this, *cell, path);
        insertSubview(cell, 0);
        visible_[path] = cell;
    }
    tiling_ = false;
}

void TableView::didScroll() { tile(); }

void TableView::layoutSubviews()
{
    // Only the width follows the bounds; row heights are not asked for again.
    if (!sections_.empty() && contentSize().width != bounds().size.width)
        setContentSize({bounds().size.width, contentSize().height});
    for (const auto& [path, cell] : visible_)
        cell->setFrame(rectForRow(path));
    tile();
}

void TableView::insertRows(const std::vector<IndexPath>& paths, bool animated) { update({}, paths, animated); }
void TableView::deleteRows(const std::vector<IndexPath>& paths, bool animated) { update(paths, {}, animated); }

// Cells of surviving rows are carried over to their new paths instead of being requested again.
// Deleted paths refer to the table before the change.
void TableView::update(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted, bool animated)
{
    auto source = dataSource_.lock();
    if (!source)
        return;
    const auto countIn = [](const std::vector<IndexPath>& paths, int section) {
        return static_cast<int>(
            std::count_if(paths.begin(), paths.end(), [&](const IndexPath& p) { return p.section == section; }));
    };
    // sections_ still holds the old counts here, so this must precede measure(). With 5 old rows,
    // 2 deleted and 1 inserted, the source must report 4.
    bool consistent = source->numberOfSectionsInTableView(*this) == numberOfSections();
    for (int s = 0; consistent && s < numberOfSections(); ++s)
        consistent = source->numberOfRowsInSection(*this, s) ==
                     numberOfRowsInSection(s) - countIn(deleted, s) + countIn(inserted, s);
    if (!consistent) {
        std::cerr << "warning: table rows changed by a different count than the rows inserted and deleted; reloading\n";
        return reloadData();
    }
    // Where each old row goes: deleted rows nowhere, the others past the rows inserted before.
    const auto moved = [&](IndexPath path) -> std::optional<IndexPath> {
        if (std::find(deleted.begin(), deleted.end(), path) != deleted.end())
            return std::nullopt;
        int row = path.row - static_cast<int>(std::count_if(deleted.begin(), deleted.end(), [&](const IndexPath& d) {
                      return d.section == path.section && d.row < path.row;
                  }));
        std::vector<int> rows;
        for (const auto& i : inserted)
            if (i.section == path.section)
                rows.push_back(i.row);
        // Ascending order matters, as each insertion shifts the row before the next comparison.
        // Deleting row 1 and inserting at 0 and 3 takes old row 3 to 2, then 3, then 4; in the
        // order 3, 0 it would stop at 3.
        std::sort(rows.begin(), rows.end());
        for (int r : rows)
            if (r <= row)
                ++row;
        return IndexPath{path.section, row};
    };
    // A separate map is needed because one cell's new path may be another cell's old one.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    for (const auto& [path, cell] : visible_) {
        if (auto to = moved(path))
            kept[*to] = cell;
        else
            leaving.push_back(cell);
    }
    visible_ = std::move(kept);
    // The selection moves with its row and is dropped if that row is deleted.
    if (selected_)
        selected_ = moved(*selected_);
    highlighted_.reset();
    measure();
    const auto place = [this, &inserted] {
        for (const auto& [path, cell] : visible_)
            cell->setFrame(rectForRow(path));
        tile();
        for (const auto& path : inserted)
            if (auto cell = cellForRow(path))
                cell->setAlpha(1);
    };
    if (!animated) {
        for (const auto& cell : leaving)
            recycle(cell);
        place();
        return;
    }
    // New rows fade in where they land; deleted ones fade out where they were.
    const auto self = std::static_pointer_cast<TableView>(shared_from_this());
    // New cells are created at their final frames before the animation starts, while surviving
    // cells keep their old frames for place() to move.
    tile();
    for (const auto& path : inserted)
        if (auto cell = cellForRow(path))
            cell->setAlpha(0);
    // The first block refers to locals and is valid only while update() runs. The second holds
    // copies, keeping the table and the leaving cells alive; those cells enter the pool only after
    // fading, so they cannot be handed out midway.
    Animator::animate(
        Constants::kPagingSeconds,
        [&] {
            place();
            for (const auto& cell : leaving)
                cell->setAlpha(0);
        },
        [self, leaving](bool) {
            for (const auto& cell : leaving)
                self->recycle(cell);
        });
}

// The delegate is not told here; touchesEnded does that for taps. A row off screen can be selected
// too, and its cell is marked when tile() creates it.
void TableView::selectRow(IndexPath path, bool animated, TableScrollPosition position)
{
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section))
        return;
    if (selected_ && *selected_ != path)
        if (auto old = cellForRow(*selected_))
            old->setSelected(false);
    selected_ = path;
    if (auto cell = cellForRow(path))
        cell->setSelected(true);
    if (position != TableScrollPosition::None)
        scrollToRow(path, position, animated);
}

void TableView::deselectRow(IndexPath path, bool)
{
    if (selected_ != path)
        return;
    selected_.reset();
    if (auto cell = cellForRow(path))
        cell->setSelected(false);
}

void TableView::scrollToRow(IndexPath path, TableScrollPosition position, bool animated)
{
    const Rect row = rectForRow(path);
    const float shown = bounds().size.height;
    float y = contentOffset().y;
    switch (position) {
    case TableScrollPosition::Top: y = row.minY(); break;
    case TableScrollPosition::Middle: y = row.midY() - shown * 0.5f; break;
    case TableScrollPosition::Bottom: y = row.maxY() - shown; break;
    case TableScrollPosition::None: return scrollRectToVisible(row, animated);
    }
    // For content 600 high in a 200-high view without insets, row 10 at 440 scrolled to Top stops
    // at 400. The inner max keeps the upper limit from falling below the lower one when the
    // content is short, which std::clamp requires.
    y = std::clamp(y, -contentInset().top,
                   std::max(-contentInset().top, contentSize().height + contentInset().bottom - shown));
    setContentOffset({contentOffset().x, y}, animated);
}

std::optional<IndexPath> TableView::rowOf(const Touches& touches) const
{
    if (touches.empty())
        return std::nullopt;
    return indexPathForRowAtPoint(touches.front()->locationInView(this));
}

void TableView::unhighlight()
{
    if (highlighted_)
        if (auto cell = cellForRow(*highlighted_))
            cell->setHighlighted(false);
    highlighted_.reset();
}

void TableView::touchesBegan(const Touches& touches)
{
    unhighlight();
    if (!allowsSelection_)
        return;
    highlighted_ = rowOf(touches);
    if (highlighted_)
        if (auto cell = cellForRow(*highlighted_))
            cell->setHighlighted(true);
}

void TableView::touchesMoved(const Touches& touches)
{
    // Once the touch leaves the row the highlight is gone for good, and returning to the row does
    // not select it.
    if (highlighted_ && rowOf(touches) != highlighted_)
        unhighlight();
}

void TableView::touchesEnded(const Touches& touches)
{
    // Copied first because unhighlight() clears it.
    const auto row = highlighted_;
    unhighlight();
    if (!row || rowOf(touches) != row)
        return;
    auto delegate = tableDelegate();
    // The delegate may name another row or refuse with no value.
    const auto chosen = delegate ? delegate->willSelectRowAtIndexPath(*this, *row) : row;
    if (!chosen)
        return;
    // selectRow overwrites selected_, so the old row is saved for the deselect call. Tapping the
    // selected row again reports a selection but no deselection.
    const auto previous = selected_;
    selectRow(*chosen, false, TableScrollPosition::None);
    if (delegate) {
        if (previous && previous != chosen)
            delegate->didDeselectRowAtIndexPath(*this, *previous);
        delegate->didSelectRowAtIndexPath(*this, *chosen);
    }
}

void TableView::touchesCancelled(const Touches&) { unhighlight(); }

bool TableView::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "rowHeight")
        setRowHeight(value.number());
    else if (key == "separatorStyle")
        setSeparatorStyle(static_cast<TableSeparatorStyle>(value.choice({"none", "singleLine"})));
    else if (key == "separatorColor")
        setSeparatorColor(value.color());
    else if (key == "allowsSelection")
        setAllowsSelection(value.boolean());
    else
        return ScrollView::applyLayoutProperty(key, value);
    return true;
}

bool TableView::connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object)
{
    // An object of the wrong type is not an error here; it falls through to ScrollView.
    if (key == "dataSource")
        if (auto source = std::dynamic_pointer_cast<TableViewDataSource>(object)) {
            setDataSource(source);
            return true;
        }
    if (key == "delegate")
        if (auto delegate = std::dynamic_pointer_cast<TableViewDelegate>(object)) {
            setDelegate(delegate);
            return true;
        }
    return ScrollView::connectLayoutReference(key, object);
}

} // namespace Platform::UI
