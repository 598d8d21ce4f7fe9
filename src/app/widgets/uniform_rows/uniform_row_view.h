#pragma once

#include <QAbstractItemView>
#include <QColor>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

// One column of rows all of one height, each placed by its row number alone.
// A list view lays every row out again when one joins; here rows inserted or
// removed anywhere cost only the scroll range and a repaint of what shows, so
// years of records or a full log growing ten times a second cost no more
// than a page of them. Only the rows on screen are painted, through the item
// delegate, on a ground the view paints itself in one opaque colour whatever
// a style sheet gives lists: a list that scrolls moves what it shows, and
// nothing beneath is painted again.
//
// The rows are as wide as the view unless given a wider width, which then
// scrolls sideways. Selection and keyboard moves follow the selection mode
// (none leaves them off); Ctrl+C copies the selected rows' lines where
// `lineAt` is given.
class UniformRowView : public QAbstractItemView {
    Q_OBJECT

public:
    explicit UniformRowView(int rowHeight, QWidget *parent = nullptr);

    // The row changes of one update of the model, taken together: the
    // scroll range is set once, when the last batch alive ends, and the
    // pixels move once. A full log's new entry drops its oldest row and
    // adds one: taken apart, the range narrows and widens again, and the
    // scroll bar and whoever follows it answer both, for a range that ends
    // where it was.
    class Batch {
    public:
        explicit Batch(UniformRowView &view);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        UniformRowView &view_;
    };

    // The text of a row for the clipboard.
    std::function<QString(int)> lineAt;

    int rowHeight() const noexcept { return rowHeight_; }
    // The ground's colour is asked at each paint (its scheme's).
    void setGround(std::function<QColor()> colour);
    // Repaints where the ground's colour is no longer the one last painted.
    void refreshGround();
    // Space above the first row and below the last.
    void setVerticalPadding(int padding);
    // Every row's width; the view's own width where it is wider.
    void setRowWidth(int width);
    int rowWidth() const noexcept { return rowWidth_; }

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowCount() const;
    int shownWidth() const;
    // The rows from the first to the last touching the viewport's band
    // between these heights, clamped to the rows there are.
    std::pair<int, int> rowsBetween(int top, int bottom) const;
    void rowsRemoved();
    // Moves the pixels shown with the rows.
    void movePixels(int dx, int dy);
    // The full-width rows of the viewport that no widget above it covers.
    QRect uncoveredBand() const;
    // Takes what the batches held back: the range, the pixels' move, and
    // the rows to paint.
    void endBatch();

    int rowHeight_;
    // The rows about to leave, as the viewport showed them: their top and
    // how many, or none for rows of another parent.
    std::optional<std::pair<int, int>> leaving_;
    // How far the rows that just left above the view move those in view,
    // not yet given to the pixels.
    int lift_ = 0;
    int rowWidth_ = 0;
    // While batches are alive: how many, whether the range waits, the
    // first row inserted (in the rows as they end up), and whether the
    // whole viewport is to be painted.
    int batches_ = 0;
    bool rangeHeld_ = false;
    std::optional<int> firstHeldInsert_;
    bool wholeHeld_ = false;
    std::function<QColor()> ground_;
    QColor painted_;
};

} // namespace tavrin
