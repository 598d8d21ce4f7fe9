/*
 * Turns language and theme changes into calls of the page's two hooks, then passes the event on to
 * QWidget.
 */
#include "app/modules/account/flow/views/account_page.h"

#include <QEvent>

namespace tavrin {

void AccountPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
