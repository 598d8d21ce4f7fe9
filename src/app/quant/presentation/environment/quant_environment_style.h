#pragma once

#include <QString>
#include <QWidget>

namespace tavrin {

// Sets a view's style sheet only when it differs: a new sheet polishes the
// view and its children again, which the environment screens' refreshes on
// every service change must not pay for an unchanged colour.
inline void setEnvironmentStyle(QWidget *view, const QString &sheet)
{
    if (view->styleSheet() != sheet)
        view->setStyleSheet(sheet);
}

} // namespace tavrin
