#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class PositionOrderRow;
class PositionTableHeader;
class PositionsPanelState;

// The order table of the positions panel: a 28 px header over the body,
// which is a spinner while the first rows load, the failure text, the
// empty text, or one row per order (with the detail strip under the
// selected one). refresh() follows the state; rows whose orders stay the
// same update in place. With rows, every column is at least as wide as
// its widest label or cell, so numbers are never cut: a table narrower
// than that scrolls sideways, the header with it.
class PositionOrderTable : public QWidget {
    Q_OBJECT

public:
    explicit PositionOrderTable(PositionsPanelState &state, QWidget *parent = nullptr);

    void refresh();
    const QList<PositionOrderRow *> &rows() const { return rows_; }
    // What the body shows when there are no rows; empty with rows.
    QString placeholder() const;
    PositionTableHeader *header() const { return header_; }
    QScrollArea *scrollArea() const { return scroll_; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildRows();
    void fitColumns();
    void placeHeader();

    PositionsPanelState &state_;
    PositionTableHeader *header_;
    QStackedWidget *body_;
    QScrollArea *scroll_;
    ChromeLabel *message_;
    QWidget *list_;
    QVBoxLayout *listLayout_;
    QList<PositionTableColumn> columns_;
    QList<PositionOrderRow *> rows_;
    QString rowsKey_;
    // The widths the cells and the header were last fitted to, on which
    // page of the body.
    bool fitted_ = false;
    QList<int> fittedWidths_;
    int fittedPage_ = -1;
};

} // namespace tavrin
