#pragma once

#include <QMainWindow>

class QStackedWidget;

namespace tavrin {

// The terminal's one top-level window. Its central widget is the page area
// over which the route navigator stacks the pages.
class DesktopMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesktopMainWindow(QWidget *parent = nullptr);

    QStackedWidget *pageArea() const noexcept { return pageArea_; }

private:
    QStackedWidget *pageArea_;
};

} // namespace tavrin
