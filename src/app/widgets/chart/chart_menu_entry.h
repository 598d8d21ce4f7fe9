#pragma once

#include "theme/text_style.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace tavrin {

// How an entry of a chart drop-down looks.
struct ChartMenuEntryLook {
    int height = 32;
    int fontSize = 11;
    int horizontalPadding = 12;
    int checkSize = 14;
    // The check mark before the label (else at the end).
    bool checkLeading = true;
    // The current entry gets a rounded highlight behind it.
    bool highlightCurrent = false;
    // The check mark's colour; the accent colour when not given.
    std::optional<QColor> checkColor;
};

// One entry of a chart drop-down: a label and, on the current entry, a
// check mark in the accent colour. Clicking it triggers its menu action.
class ChartMenuEntry : public QAbstractButton {
    Q_OBJECT

public:
    ChartMenuEntry(QString label, bool current, ChartMenuEntryLook look, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    ChartMenuEntryLook look_;
    bool hovered_ = false;
};

} // namespace tavrin
