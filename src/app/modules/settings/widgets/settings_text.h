#pragma once

#include "theme/text_style.h"

#include <QColor>
#include <QString>

class QWidget;

namespace tavrin {

class FinancialText;

// A text of the settings blocks: shown through the desktop catalogue (a
// translated key text passes unchanged, a Chinese source text is
// translated), wrapping; with a line limit, cut with an ellipsis.
FinancialText *settingsText(const QString &text, QWidget *parent, int maxLines = 0);

// Gives the text the style in that colour.
void styleSettingsText(FinancialText &text, TextStyle style, const QColor &color);

} // namespace tavrin
