#include "app/widgets/shell/desktop_main_window.h"

#include <QStackedWidget>

namespace tavrin {

DesktopMainWindow::DesktopMainWindow(QWidget *parent)
    : QMainWindow(parent), pageArea_(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Tavrin Trader"));
    setCentralWidget(pageArea_);
    setMinimumSize(960, 640);
    resize(1440, 900);
}

} // namespace tavrin
