/*
 * Stacks the given pages in list order, so that a page's list position is the index showIndex()
 * takes.
 */
#include "app/modules/home/views/desktop_page_host.h"

#include "app/modules/home/controllers/standard_shell_layout.h"

namespace tavrin {

DesktopPageHost::DesktopPageHost(const QList<QWidget *> &pages, QWidget *parent) : QStackedWidget(parent)
{
    for (QWidget *page : pages)
        addWidget(page);
}

void DesktopPageHost::showIndex(int index)
{
    setCurrentIndex(clampedPageIndex(index, count()));
}

} // namespace tavrin
