/*
 * Turns a header's styled spans into lines that respect a width. The spans are first flattened
 * into one text, so that measuring and breaking ignore span borders, and each finished line is
 * then sliced back into styled spans. Depending on the limits, the text stays whole, is cut with
 * an ellipsis or is wrapped greedily. Widths come only from the caller's measure function.
 */
#include "candlegraph/renderer/chart_text_lines.h"

#include <cstddef>

namespace tavrin {

namespace {

const QString kEllipsis = QStringLiteral("…");

// The spans flattened into one text, with the span of every character.
class FlatSpans {
public:
    // Keeps a reference to the spans, which must outlive this object. An empty span owns no
    // characters and so appears in no slice.
    explicit FlatSpans(const ChartTextSpans &spans) : spans_(spans)
    {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            text_ += spans[i].text;
            owners_.insert(owners_.end(), std::size_t(spans[i].text.size()), i);
        }
    }

    const QString &text() const noexcept { return text_; }
    qsizetype size() const noexcept { return text_.size(); }

    // Characters [from, to) in the styles of their spans.
    ChartTextSpans slice(qsizetype from, qsizetype to) const
    {
        ChartTextSpans result;
        for (qsizetype i = from; i < to; ++i) {
            const ChartTextStyle &style = spans_[owners_[std::size_t(i)]].style;
            // A new span starts at the slice's start and wherever the owner changes. Spans "MA5 "
            // and "10" sliced from 2 to 6 give "5 " and "10".
            if (result.empty() || i == from || owners_[std::size_t(i)] != owners_[std::size_t(i - 1)])
                result.push_back({QString(), style});
            result.back().text += text_[i];
        }
        return result;
    }

    const ChartTextStyle &styleAt(qsizetype index) const { return spans_[owners_[std::size_t(index)]].style; }

private:
    const ChartTextSpans &spans_;
    QString text_;
    std::vector<std::size_t> owners_;
};

QString withoutTrailingSpaces(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool fits(const FlatSpans &flat, qsizetype from, qsizetype to, double width, const ChartTextMeasure &measure)
{
    return measure(withoutTrailingSpaces(flat.text().mid(from, to - from))) <= width;
}

// The positions a line may end at: after each run of spaces, and the end.
std::vector<qsizetype> breakPositions(const QString &text)
{
    std::vector<qsizetype> breaks;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i - 1] == u' ' && text[i] != u' ')
            breaks.push_back(i);
    }
    // The end is added last, so the list is never empty; "ab  cd" gives 4 and 6.
    breaks.push_back(text.size());
    return breaks;
}

// With a width of 5 equal characters, "alpha be gammas" has breaks 6, 9 and 15 and becomes "alpha
// ", "be ", "gamma" and "s".
std::vector<ChartTextSpans> wrapped(const FlatSpans &flat, double width, int maxLines, const ChartTextMeasure &measure)
{
    const std::vector<qsizetype> breaks = breakPositions(flat.text());
    std::vector<ChartTextSpans> lines;
    qsizetype start = 0;
    auto next = breaks.begin();
    while (start < flat.size() && (maxLines == 0 || int(lines.size()) < maxLines)) {
        qsizetype end = start;
        for (auto b = next; b != breaks.end() && fits(flat, start, *b, width, measure); ++b)
            end = *b;
        if (end == start) {
            // A word wider than the line: as many of its characters as fit,
            // at least one so that the layout moves on.
            end = start + 1;
            while (end < *next && fits(flat, start, end + 1, width, measure))
                ++end;
        }
        lines.push_back(flat.slice(start, end));
        start = end;
        // Keeps next at the first break past start. Because the last break is the text's end, next
        // can be dereferenced as long as the loop runs.
        while (next != breaks.end() && *next <= start)
            ++next;
    }
    return lines;
}

ChartTextSpans elided(const FlatSpans &flat, double width, const ChartTextMeasure &measure)
{
    if (fits(flat, 0, flat.size(), width, measure))
        return flat.slice(0, flat.size());
    // The longest start of the text that still fits with the ellipsis.
    qsizetype low = 0;
    // The whole text did not fit, so at least one character goes. This also keeps low a valid
    // index for styleAt().
    qsizetype high = flat.size() - 1;
    while (low < high) {
        // Rounding up makes low = mid advance when only two candidates are left; rounding down
        // would loop forever. If nothing fits, low stays 0 and the line is the ellipsis alone.
        const qsizetype mid = (low + high + 1) / 2;
        if (measure(flat.text().left(mid) + kEllipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    ChartTextSpans line = flat.slice(0, low);
    // The ellipsis takes the style of the first character cut off.
    line.push_back({kEllipsis, flat.styleAt(low)});
    return line;
}

} // namespace

std::vector<ChartTextSpans> layoutChartTextLines(const ChartTextSpans &spans, const ChartTextLimits &limits,
                                                 const ChartTextMeasure &measure)
{
    const FlatSpans flat(spans);
    // elided() relies on this check, as it needs at least one character.
    if (flat.size() == 0)
        return {};
    if (!limits.maxWidth)
        return {flat.slice(0, flat.size())};
    if (limits.ellipsis)
        return {elided(flat, *limits.maxWidth, measure)};
    return wrapped(flat, *limits.maxWidth, limits.maxLines, measure);
}

} // namespace tavrin
