#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"

#include <QList>
#include <QWidget>

namespace tavrin {

class TableLabel;

// The 28 px header of the order table: the column labels in the columns'
// weights over a bottom line. The labels sit on a strip that the table
// places: as wide as the rows and moved with their sideways scroll, cut
// at the width the rows are seen in (so nothing lies over a scroll bar
// beside them). Unplaced, the strip fills the header and the labels elide.
class PositionTableHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 28;

    explicit PositionTableHeader(QWidget *parent = nullptr);

    void setColumns(const QList<PositionTableColumn> &columns);
    const QList<TableLabel *> &labels() const { return labels_; }
    // Each label's width for its whole text.
    QList<int> naturalWidths() const;
    // The least width of each column; empty lets every column shrink.
    void setColumnWidths(const QList<int> &minimums);
    // Shows the strip stripWidth wide, offset to the left, within the
    // first visibleWidth pixels of the header.
    void place(int visibleWidth, int stripWidth, int offset);
    // The strip fills the header.
    void fill();
    // The last label stays in the visible part however far the strip is
    // offset (the close column of the positions).
    void setPinsLastColumn(bool pins);

    const QWidget *strip() const { return strip_; }
    const QWidget *visiblePart() const { return window_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pinLast();

    QWidget *window_;
    QWidget *strip_;
    QList<TableLabel *> labels_;
    bool filling_ = true;
    bool pinsLast_ = false;
    int pinnedEnd_ = -1;
};

} // namespace tavrin
