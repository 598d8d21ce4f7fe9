#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"

namespace tavrin {

// A table cell of the trade panels: the text at 10.5 px in `color` (the
// text colour when none), start- or end-aligned, one line, not translated.
// With `animate` a change of the number rolls over 240 ms, but only while
// `identity` stays the same.
class TableText : public ChromeNumber {
    Q_OBJECT

public:
    struct Cell {
        QString text;
        std::optional<QColor> color = std::nullopt;
        bool alignEnd = false;
        bool animate = false;
        QVariant identity = {};
    };

    explicit TableText(const Cell &cell, QWidget *parent = nullptr);

    void setCell(const Cell &cell);
};

} // namespace tavrin
