/*
 * Swaps the widgets first; the layout merely lets go of the old one, which stays visible until
 * hidden.
 */
#include "app/widgets/layout/replace_widget_later.h"

#include <QLayout>
#include <QWidget>

namespace tavrin {

void replaceWidgetLater(QLayout &layout, QWidget *old, QWidget *next)
{
    layout.replaceWidget(old, next);
    old->hide();
    old->deleteLater();
}

} // namespace tavrin
