#pragma once

class QScrollArea;
class QWidget;

namespace tavrin {

// A vertical scroll area around the content (taken) that lets the page's
// own background show through.
QScrollArea *seeThroughScroll(QWidget *content);

} // namespace tavrin
