#pragma once

#include <QWidget>

namespace tavrin {

// A section title (a translation key, following the language) over a child
// view, the child inset at each side (6 by default, scaled outside a desktop
// window).
class StockTitleWidget : public QWidget {
    Q_OBJECT
public:
    StockTitleWidget(const QString &titleKey, QWidget *child, QWidget *parent = nullptr, double childPadding = 6);
};

} // namespace tavrin
