/*
 * Routes language changes to retranslate() and style or palette changes to applyTheme() plus a
 * repaint, then hands on the event.
 */
#include "app/widgets/alerts/alert_view.h"

#include <QEvent>

namespace tavrin {

void AlertView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyTheme();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
