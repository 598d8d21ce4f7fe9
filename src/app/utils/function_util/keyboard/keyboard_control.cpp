#include "app/utils/function_util/keyboard/keyboard_control.h"

#include <QApplication>
#include <QInputMethod>
#include <QWidget>

namespace tavrin {

QCoro::Task<> showKeyboard()
{
    QGuiApplication::inputMethod()->show();
    co_return;
}

QCoro::Task<> hideKeyShow(bool keepFocus)
{
    if (keepFocus) {
        QGuiApplication::inputMethod()->hide();
        co_return;
    }
    // Losing the focus also closes the input panel of the field.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    co_return;
}

} // namespace tavrin
