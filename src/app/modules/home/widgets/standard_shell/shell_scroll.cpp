/*
 * Builds a scroll area that fits its content to the viewport's width.
 */
#include "app/modules/home/widgets/standard_shell/shell_scroll.h"

#include <QScrollArea>

namespace tavrin {

QScrollArea *shellVerticalScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // Lets the content follow the viewport's size; with the horizontal bar off, content with a
    // larger minimum width is cut off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace tavrin
