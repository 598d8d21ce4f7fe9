#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace tavrin {

class EditableStopValue;
class FullDesktopInstrumentIcon;
class ProgressRing;
class TableText;

// What a row's controls do; an action that is not set is not offered.
struct PositionRowActions {
    std::function<void()> onToggleDetails;
    std::function<void()> onClose;
    std::function<void()> onCancel;
    std::function<void()> onEditStops;
    std::function<void()> onEditStopLoss;
    std::function<void()> onEditTakeProfit;
};

// One 31 px row of the order table over a bottom line: the row's cells in
// the columns' weights (the instrument's logo before its ticker), the stop
// cells and the close button on positions.
// A tap toggles a pending order's details, a secondary tap opens the
// row's menu. setInputs updates the row in place (live prices, busy).
// The row paints its panel's colour under its cells: it lies on a panel
// surface. Its texts paint the row's ground under them too, so a rolling
// number repaints only itself.
class PositionOrderRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 31;
    static constexpr int cellMargin = 10;
    static constexpr int cellSpacing = 6;

    PositionOrderRow(const QList<PositionTableColumn> &columns, PositionRowActions actions, QWidget *parent = nullptr);

    void setInputs(const PositionRowInputs &inputs);
    const PositionRowInputs &inputs() const { return inputs_; }
    // Each cell's width for its whole content; the close cell's is the
    // wider of the button and the busy mark, so it keeps one width.
    const QList<int> &naturalWidths() const { return naturalWidths_; }
    // The least width of each column.
    void setColumnWidths(const QList<int> &minimums);
    const QList<QWidget *> &cells() const { return cells_; }
    // The margins and gaps of a row's cells, which the header shares so
    // that its labels stand over them.
    static void setUpCellRow(QHBoxLayout *row);
    // Keeps the last cell within the first `visibleRight` pixels of a row
    // that scrolls sideways (its place in the row when that is in sight);
    // negative: the cell stays where the row puts it.
    static void pinLastCell(const QList<QWidget *> &cells, int visibleRight);
    // The close column stays in sight however far the row is scrolled.
    void pinEnd(int visibleRight);
    // The entries of the row's menu, by value, in order ("" a divider).
    QStringList menuEntries() const;
    // Runs the action of a menu value.
    void choose(const QString &value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static void coverPinnedMargin(QWidget *pinned, const QRect &margin);
    void declareOpaqueness();
    // The width of a column's cell for its whole content.
    int naturalWidth(qsizetype column) const;

    PositionRowActions actions_;
    PositionRowInputs inputs_;
    // The cells as handed to their widgets, for which order.
    QList<PositionCell> shownCells_;
    QVariant shownIdentity_;
    // The theme changed (or nothing was shown yet): the next inputs set
    // every cell and the close button's look.
    bool lookStale_ = true;
    QList<QWidget *> cells_;
    QList<int> naturalWidths_;
    QList<TableText *> texts_;
    FullDesktopInstrumentIcon *logo_ = nullptr;
    EditableStopValue *stopLoss_ = nullptr;
    EditableStopValue *takeProfit_ = nullptr;
    QPushButton *close_ = nullptr;
    ProgressRing *busy_ = nullptr;
    int visibleRight_ = -1;
};

} // namespace tavrin
