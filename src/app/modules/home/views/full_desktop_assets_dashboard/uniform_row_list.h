#pragma once

#include <QAbstractItemView>
#include <QColor>

#include <functional>

namespace tavrin {

// A list of rows all of one height, as wide as the view, scrolled by the
// pixel. Where a row lies follows from its number alone, so rows inserted
// or removed anywhere cost only the scroll range and a repaint of what
// shows: years of records cost no more than a page of them. Only the rows
// on screen are painted, through the item delegate.
class UniformRowList : public QAbstractItemView {
    Q_OBJECT

public:
    explicit UniformRowList(int rowHeight, QWidget *parent = nullptr);

    int rowHeight() const noexcept { return rowHeight_; }
    // The list paints its own background in the colour given at each
    // paint (its scheme's), so a repaint of rows paints nothing under them.
    void setBackground(std::function<QColor()> colour);
    void setModel(QAbstractItemModel *model) override;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    void rowsChanged();

    int rowHeight_;
    std::function<QColor()> background_;
    QMetaObject::Connection removed_;
};

} // namespace tavrin
