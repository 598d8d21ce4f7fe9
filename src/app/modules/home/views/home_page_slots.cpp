/*
 * Turns a page slot into a widget, with a named empty box when the factory is unset or returns
 * null.
 */
#include "app/modules/home/views/home_page_slots.h"

#include <QWidget>

namespace tavrin {

QWidget *buildHomePage(const HomePageFactory &factory, QWidget *parent)
{
    if (factory)
        if (QWidget *page = factory(parent))
            return page;
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("emptyHomePage"));
    return empty;
}

} // namespace tavrin
