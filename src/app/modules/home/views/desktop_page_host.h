#pragma once

#include <QList>
#include <QStackedWidget>

namespace tavrin {

// An indexed stack of pages that all stay built, showing the page at an
// index clamped to the pages there are.
class DesktopPageHost : public QStackedWidget {
    Q_OBJECT

public:
    explicit DesktopPageHost(const QList<QWidget *> &pages, QWidget *parent = nullptr);

    void showIndex(int index);
};

} // namespace tavrin
