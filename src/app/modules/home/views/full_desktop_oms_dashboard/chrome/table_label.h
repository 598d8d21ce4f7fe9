#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"

namespace tavrin {

// A column header of the trade panels: `displayText` when given, else
// `text`, translated, muted, 10 px, start- or end-aligned, one line.
class TableLabel : public ChromeLabel {
    Q_OBJECT

public:
    TableLabel(QString text, bool alignEnd = false, std::optional<QString> displayText = std::nullopt,
               QWidget *parent = nullptr);
};

} // namespace tavrin
