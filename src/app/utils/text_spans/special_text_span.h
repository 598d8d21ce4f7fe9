#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// One inline piece of a chat or search text: plain text, a link or a
// mention. `start` is the piece's offset in the whole text (UTF-16 code
// units), so a special piece knows where its raw text stands.
struct SpecialTextSpan {
    enum class Kind { plain, link, mention };

    Kind kind = Kind::plain;
    // The raw text the piece stands for.
    QString text;
    qsizetype start = 0;
    // Mentions: "@" and the nickname, and the numeric user id.
    QString shownText;
    QString userId;

    friend bool operator==(const SpecialTextSpan &, const SpecialTextSpan &) = default;
};

using SpecialTextSpans = QList<SpecialTextSpan>;

} // namespace tavrin
