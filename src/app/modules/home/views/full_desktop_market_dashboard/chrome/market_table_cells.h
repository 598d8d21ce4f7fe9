#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"

#include <QColor>
#include <QVariant>

#include <optional>

class QBoxLayout;

namespace tavrin {

class ChromeNumber;

// A column header label of the market lists: centred, muted, one line,
// 4 px of space each side.
class ColumnLabel : public ChromeLabel {
    Q_OBJECT

public:
    explicit ColumnLabel(QString label, QWidget *parent = nullptr);
};

// How a table cell of the market lists shows its text.
struct CellTextStyle {
    // None: the text colour.
    std::optional<QColor> color = std::nullopt;
    bool bold = false;
    bool animate = false;
};

// A centred 10 px cell, bold or medium, rolling between two values of the
// same identity when animated.
ChromeNumber *cellText(const QString &text, const CellTextStyle &style, const QVariant &identity = {},
                       QWidget *parent = nullptr);

// Adds the cell to the row with its share of the width and 4 px of space
// each side.
void addCell(QBoxLayout *row, QWidget *cell, int flex);

} // namespace tavrin
