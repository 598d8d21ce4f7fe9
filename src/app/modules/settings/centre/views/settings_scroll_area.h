#pragma once

#include <QScrollArea>

namespace tavrin {

// A frameless vertical scroller over a column that shows the page's own
// background through it.
class SettingsScrollArea : public QScrollArea {
    Q_OBJECT

public:
    // Takes the column as its child.
    explicit SettingsScrollArea(QWidget *column, QWidget *parent = nullptr);
};

} // namespace tavrin
