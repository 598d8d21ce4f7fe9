#include "app/widgets/shell/desktop_main_window.h"

#include <QStackedWidget>

namespace tavrin {

DesktopMainWindow::DesktopMainWindow(QWidget *parent)
    : QMainWindow(parent), pageArea_(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Tavrin Trader"));
    // Pages leave their background to the theme: the page area paints the
    // palette's window colour, which the application theme sets.
    pageArea_->setBackgroundRole(QPalette::Window);
    pageArea_->setAutoFillBackground(true);
    setCentralWidget(pageArea_);
    setMinimumSize(960, 640);
    resize(1440, 900);
}

} // namespace tavrin
