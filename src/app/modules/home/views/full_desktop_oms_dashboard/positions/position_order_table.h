#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"

#include <QList>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class PositionOrderRow;
class PositionsPanelState;

// The order table of the positions panel: a 28 px header over the body,
// which is a spinner while the first rows load, the failure text, the
// empty text, or one row per order (with the detail strip under the
// selected one). refresh() follows the state; rows whose orders stay the
// same update in place.
class PositionOrderTable : public QWidget {
    Q_OBJECT

public:
    explicit PositionOrderTable(PositionsPanelState &state, QWidget *parent = nullptr);

    void refresh();
    const QList<PositionOrderRow *> &rows() const { return rows_; }
    // What the body shows when there are no rows; empty with rows.
    QString placeholder() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuildHeader();
    void rebuildRows();

    PositionsPanelState &state_;
    QWidget *header_;
    QStackedWidget *body_;
    ChromeLabel *message_;
    QWidget *list_;
    QVBoxLayout *listLayout_;
    QList<PositionTableColumn> columns_;
    QList<PositionOrderRow *> rows_;
    QString rowsKey_;
};

} // namespace tavrin
