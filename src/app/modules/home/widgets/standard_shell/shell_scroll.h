#pragma once

class QScrollArea;
class QWidget;

namespace tavrin {

// A frameless area that scrolls its content vertically only, letting the
// colours behind it show through.
QScrollArea *shellVerticalScroll(QWidget *parent);

} // namespace tavrin
