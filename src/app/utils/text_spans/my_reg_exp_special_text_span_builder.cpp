#include "app/utils/text_spans/my_reg_exp_special_text_span_builder.h"

#include <QRegularExpression>

#include <span>
#include <vector>

namespace tavrin {

namespace {

struct SpanKind {
    SpecialTextSpan::Kind kind;
    const QRegularExpression *pattern;
};

// A scheme, "://", then at least two characters of the allowed set, the
// last of which is none of ? ! : , . ; (a full stop after a link stays out).
const QRegularExpression &urlPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((https?|ftp|file)://[-A-Za-z0-9+&@#/%?=~_|!:,.;]+[-A-Za-z0-9+&@#/%=~_|])"));
    return pattern;
}

// Group 1 the shortest nickname (it may hold "-"), group 2 the user id.
const QRegularExpression &atPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(@\[(.*?)-(\d+)\])"));
    return pattern;
}

SpecialTextSpan specialSpan(SpecialTextSpan::Kind kind, const QRegularExpressionMatch &match, qsizetype start)
{
    SpecialTextSpan span;
    span.kind = kind;
    span.text = match.captured(0);
    span.start = start;
    if (kind == SpecialTextSpan::Kind::mention) {
        span.shownText = QLatin1Char('@') + match.captured(1);
        span.userId = match.captured(2);
    } else {
        span.shownText = span.text;
    }
    return span;
}

// Builds one piece with the kinds left; `start` runs over the whole text.
void buildPiece(const QString &piece, std::span<const SpanKind> kinds, qsizetype &start, SpecialTextSpans &out)
{
    if (piece.isEmpty())
        return;
    if (kinds.empty()) {
        SpecialTextSpan plain;
        plain.text = piece;
        plain.start = start;
        plain.shownText = piece;
        out.append(plain);
        start += piece.size();
        return;
    }
    const SpanKind &first = kinds.front();
    const auto rest = kinds.subspan(1);
    qsizetype consumed = 0;
    auto it = first.pattern->globalMatch(piece);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        buildPiece(piece.mid(consumed, match.capturedStart() - consumed), rest, start, out);
        out.append(specialSpan(first.kind, match, start));
        start += match.capturedLength();
        consumed = match.capturedEnd();
    }
    buildPiece(piece.mid(consumed), rest, start, out);
}

} // namespace

SpecialTextSpans MyRegExpSpecialTextSpanBuilder::build(const QString &text) const
{
    if (text.isEmpty())
        return {SpecialTextSpan{}};
    std::vector<SpanKind> kinds{{SpecialTextSpan::Kind::link, &urlPattern()}};
    if (withMentions_)
        kinds.push_back({SpecialTextSpan::Kind::mention, &atPattern()});
    SpecialTextSpans spans;
    qsizetype start = 0;
    buildPiece(text, kinds, start, spans);
    return spans;
}

} // namespace tavrin
