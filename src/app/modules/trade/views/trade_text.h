#pragma once

#include "theme/text_style.h"

#include <QString>

class QLabel;
class QWidget;

namespace tavrin {

// The trade pages' small text pieces: a translated key, a plain-text
// label in a style (named when `objectName` is given, wrapping when
// asked) and the muted small style of secondary lines.
QString tradeKey(const char *key);
QLabel *tradeLabel(const QString &text, const TextStyle &style, QWidget *parent, const QString &objectName = {},
                   bool wrap = false);
TextStyle tradeMutedStyle(const QWidget *context);

} // namespace tavrin
