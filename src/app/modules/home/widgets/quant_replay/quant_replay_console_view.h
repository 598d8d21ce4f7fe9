#pragma once

#include <QAbstractItemView>
#include <QColor>

#include <functional>

namespace tavrin {

// The run log's list: one column of rows of one height and one width, each
// placed by its row number alone. A list view lays every row out again
// when one joins (a full log of a thousand rows, ten times a second, while
// only a panel's worth shows); here a new row only widens the scroll range
// and paints where it shows. Its rows lie on a ground it paints itself in
// one opaque colour, whatever a style sheet gives lists: a list that follows
// its newest row moves what it shows, and nothing beneath is painted again.
// Ctrl+C copies the selected rows' lines.
class QuantReplayConsoleView final : public QAbstractItemView {
public:
    explicit QuantReplayConsoleView(int rowHeight, QWidget *parent = nullptr);

    // The text of a row for the clipboard.
    std::function<QString(int)> lineAt;

    void setGround(const QColor &ground);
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

    int rowHeight_;
    int rowWidth_ = 0;
    QColor ground_ = Qt::black;
};

} // namespace tavrin
