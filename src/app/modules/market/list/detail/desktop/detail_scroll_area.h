#pragma once

class QScrollArea;
class QWidget;

namespace tavrin {

// A frameless vertical scroll area over `content` that lets the page's
// background show through, as both forms of the detail page scroll.
QScrollArea *detailScrollArea(QWidget *content, QWidget *parent);

} // namespace tavrin
