#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// One piece of a search result text: highlighted when it is an occurrence
// of the searched keyword.
struct LightTextSpan {
    QString text;
    bool highlighted = false;

    friend bool operator==(const LightTextSpan &, const LightTextSpan &) = default;
};

// Splits the text around the occurrences of the keyword, found without
// regard to case and matched literally; each highlighted piece keeps the
// text's own characters. An empty keyword gives the whole text unmarked.
QList<LightTextSpan> lightTextSpans(const QString &text, const QString &keyword);

} // namespace tavrin
