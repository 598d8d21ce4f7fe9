/*
 * Lays the text out anew for each question about it and for each repaint, with nothing cached
 * between calls. layOut is the centre: it turns keyword spans into format ranges, breaks lines up
 * to the limit and, if text is left over, prepares a replacement for the last line. Line count,
 * elision, height and painting all read its result, so they agree for the same width. A change of
 * settings or style therefore only has to request new geometry and a repaint.
 */
#include "app/widgets/other/light_text_widget/light_text_widget.h"

#include "app/utils/text_spans/light_text_spans.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace tavrin {

namespace {

const QString kEllipsis = QStringLiteral("…");

// The style's own colour wins when it has one; the fallback applies only to styles without a
// colour.
QTextCharFormat charFormat(const TextStyle &style, const QColor &fallbackColor)
{
    QTextCharFormat format;
    format.setFont(style.toFont());
    format.setForeground(style.color ? QColor::fromRgba(*style.color) : fallbackColor);
    return format;
}

} // namespace

// The laid-out text at one width: the full layout, how many of its lines
// show, and, when the text is cut, the last line again with room for the
// ellipsis.
struct LightTextWidget::Lines {
    // Can hold one line more than `shown`, created only to find out whether text is left over, so
    // drawing must stop at `shown`.
    std::unique_ptr<QTextLayout> full;
    int shown = 0;
    // Null unless the text was cut; isElided and paintEvent use this as the test.
    std::unique_ptr<QTextLayout> cutLine;
    QTextCharFormat ellipsisFormat;
    double height = 0;
};

LightTextWidget::LightTextWidget(Settings settings, QWidget *parent) : QWidget(parent), settings_(std::move(settings))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

LightTextWidget::~LightTextWidget() = default;

void LightTextWidget::setSettings(Settings settings)
{
    settings_ = std::move(settings);
    updateGeometry();
    update();
}

TextStyle LightTextWidget::normalStyle() const
{
    return settings_.normalStyle.value_or(TextSchemeExtension::bodyMediumTextStyle(this));
}

// Built on normalStyle(), so a custom normal font also carries over to the highlights when no
// highlight style is given.
TextStyle LightTextWidget::highlightStyle() const
{
    if (settings_.highlightStyle)
        return *settings_.highlightStyle;
    TextStyle style = normalStyle();
    style.color = ColorSchemeExtension::primaryColor(this).rgba();
    return style;
}

LightTextWidget::Lines LightTextWidget::layOut(int width) const
{
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    const QTextCharFormat normal = charFormat(normalStyle(), onSurface);
    const QTextCharFormat highlight = charFormat(highlightStyle(), onSurface);
    QList<QTextLayout::FormatRange> ranges;
    // Ranges count from the start of the text, so the spans must cover it in order without gaps.
    // Spans "a", "bc", "a" become ranges (0, 1), (1, 2) and (3, 1).
    int position = 0;
    for (const LightTextSpan &span : lightTextSpans(settings_.text, settings_.keyword)) {
        if (!span.text.isEmpty())
            ranges.append({position, int(span.text.size()), span.highlighted ? highlight : normal});
        position += int(span.text.size());
    }

    Lines lines;
    lines.full = std::make_unique<QTextLayout>(settings_.text, normal.font());
    lines.full->setFormats(ranges);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.full->setTextOption(option);
    const int limit = settings_.maxLines.value_or(std::numeric_limits<int>::max());
    // At least 1, so that a widget with no width yet still gets a usable line width.
    const double lineWidth = std::max(1, width);
    lines.full->beginLayout();
    double y = 0;
    while (lines.shown < limit) {
        QTextLine line = lines.full->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition({0, y});
        y += line.height();
        ++lines.shown;
    }
    // Asks for one more line only when the limit was reached; a valid one means text is left over.
    // Its height is not added to y.
    const bool cut = lines.shown == limit && lines.full->createLine().isValid();
    lines.full->endLayout();
    lines.height = y;
    // With a limit of 0 there is no last line to replace, so the result is empty with height 0.
    if (!cut || lines.shown == 0)
        return lines;

    // The last line again, from its start to the end of the text, in the
    // width left beside the ellipsis.
    const QTextLine last = lines.full->lineAt(lines.shown - 1);
    const int from = last.textStart();
    QList<QTextLayout::FormatRange> rest;
    for (const QTextLayout::FormatRange &range : ranges) {
        // Clips each range to the rest of the text and shifts it to the new start. With from = 14,
        // a range at 10 of length 8 becomes (0, 4), and one ending at or before 14 is dropped.
        const int start = std::max(range.start, from);
        const int end = range.start + range.length;
        if (end > start)
            rest.append({start - from, end - start, range.format});
    }
    lines.ellipsisFormat = rest.isEmpty() ? normal : rest.constLast().format;
    lines.cutLine = std::make_unique<QTextLayout>(settings_.text.mid(from), normal.font());
    lines.cutLine->setFormats(rest);
    QTextOption single;
    // Breaking anywhere lets the cut line fill up to the ellipsis, even in the middle of a word.
    single.setWrapMode(QTextOption::WrapAnywhere);
    lines.cutLine->setTextOption(single);
    lines.cutLine->beginLayout();
    QTextLine line = lines.cutLine->createLine();
    // The ellipsis is measured in the font it is later drawn with: a width of 200 and an advance
    // of 12 leave 188 for text.
    const double room = lineWidth - QFontMetricsF(lines.ellipsisFormat.font()).horizontalAdvance(kEllipsis);
    line.setLineWidth(std::max(0.0, room));
    // Takes over the replaced line's position, so both layouts can be drawn from the same origin.
    line.setPosition(last.position());
    lines.cutLine->endLayout();
    return lines;
}

int LightTextWidget::lineCount(int width) const { return layOut(width).shown; }

bool LightTextWidget::isElided(int width) const { return layOut(width).cutLine != nullptr; }

int LightTextWidget::heightForWidth(int width) const { return int(std::ceil(layOut(width).height)); }

QSize LightTextWidget::sizeHint() const
{
    const QFontMetricsF metrics(normalStyle().toFont());
    // Measured as one line in the normal font. Rounding up and adding 1 leaves slack against
    // needless wrapping: 99.3 becomes 101. Longer texts are capped at 480 and get the height they
    // need when wrapped there.
    const int natural = int(std::ceil(metrics.horizontalAdvance(settings_.text))) + 1;
    const int width = std::min(natural, 480);
    return {width, heightForWidth(width)};
}

void LightTextWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Lines lines = layOut(width());
    // When the text is cut, the last line of the full layout is skipped, as cutLine draws the same
    // text in its place.
    const int whole = lines.cutLine ? lines.shown - 1 : lines.shown;
    for (int index = 0; index < whole; ++index)
        lines.full->lineAt(index).draw(&painter, {0, 0});
    if (!lines.cutLine)
        return;
    const QTextLine line = lines.cutLine->lineAt(0);
    line.draw(&painter, {0, 0});
    painter.setFont(lines.ellipsisFormat.font());
    painter.setPen(lines.ellipsisFormat.foreground().color());
    // drawText takes a baseline, hence top plus ascent; the x is where the text really ends, not
    // the width reserved for it.
    painter.drawText(QPointF(line.naturalTextWidth(), line.y() + line.ascent()), kEllipsis);
}

void LightTextWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
