#pragma once

#include "app/modules/debug/view_models/debug_socket_rows.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// A row of the console's WebSocket cards: the label on the left and, on
// the right, the value in bold in its tone's colour, after a small dot of
// the same colour for a status row. Texts are desktop source texts.
class DebugStatusRow : public QWidget {
    Q_OBJECT

public:
    explicit DebugStatusRow(const DebugRow &row = {}, QWidget *parent = nullptr);

    void display(const DebugRow &row);
    const DebugRow &row() const { return row_; }
    QString valueText() const;

    // The fixed colour of a tone, the same in both schemes.
    static QColor toneColor(DebugRowTone tone);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    DebugRow row_;
    QLabel *label_;
    QWidget *dot_;
    QLabel *value_;
};

} // namespace tavrin
