#include "app/widgets/desktop_kit/elided_text_label.h"

#include "candlegraph/renderer/chart_numeral_runs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin {

ElidedTextLabel::ElidedTextLabel(int maxLines, QWidget *parent) : QWidget(parent), maxLines_(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ElidedTextLabel::~ElidedTextLabel() = default;

void ElidedTextLabel::setText(const QString &text)
{
    if (text == text_)
        return;
    // A live value keeps its size at most changes: a layout asked again
    // for nothing lays out every ancestor anew. The size stays when the
    // text is as wide on one line, and takes as many lines at the width
    // shown.
    const bool oneLine = !text_.contains(u'\n') && !text.contains(u'\n');
    const int wideBefore = advance();
    const qsizetype linesBefore = width() > 0 ? linesAt(width()).size() : 0;
    text_ = text;
    forgetLines();
    const bool sameSize = oneLine && advance() == wideBefore &&
                          (width() <= 0 || linesAt(width()).size() == linesBefore);
    if (!sameSize)
        updateGeometry();
    update();
}

void ElidedTextLabel::setTextFont(const QFont &font, std::optional<double> lineHeight)
{
    if (font == font_ && lineHeight == lineHeight_)
        return;
    font_ = font;
    lineHeight_ = lineHeight;
    forgetLines();
    shaped_.clear();
    numerals_.reset();
    updateGeometry();
    update();
}

void ElidedTextLabel::setTextColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void ElidedTextLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void ElidedTextLabel::setGround(QList<HostGround::Color> ground)
{
    if (ground_.set(*this, std::move(ground)))
        update();
}

void ElidedTextLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange && !ground_.isEmpty()) {
        ground_.declare(*this);
        update();
    }
}

int ElidedTextLabel::lineStep() const
{
    const QFontMetrics metrics(font_);
    if (!lineHeight_)
        return metrics.height();
    return std::max(metrics.height(), int(std::ceil(font_.pixelSize() * *lineHeight_)));
}

QStringList ElidedTextLabel::linesAt(int width) const
{
    for (const Wrapped &wrapped : wrapped_) {
        if (wrapped.width == width)
            return wrapped.lines;
    }
    newest_ = 1 - newest_;
    wrapped_[newest_] = {width, wrapAt(width)};
    return wrapped_[newest_].lines;
}

void ElidedTextLabel::forgetLines()
{
    for (Wrapped &wrapped : wrapped_)
        wrapped.width = -1;
    advance_.reset();
    exactAdvance_.reset();
}

int ElidedTextLabel::advance() const
{
    // The whole width is the exact one rounded, as QFontMetrics gives it:
    // one shaping of the text serves both.
    if (!advance_)
        advance_ = qRound(exactAdvance());
    return *advance_;
}

qreal ElidedTextLabel::exactAdvance() const
{
    if (exactAdvance_)
        return *exactAdvance_;
    if (hasBreaks()) {
        exactAdvance_ = QFontMetricsF(font_).horizontalAdvance(text_);
        return *exactAdvance_;
    }
    if (text_.isEmpty()) {
        exactAdvance_ = 0.0;
        return *exactAdvance_;
    }
    if (const std::optional<double> placed = numerals().width(text_)) {
        exactAdvance_ = *placed;
        return *exactAdvance_;
    }
    const QTextLayout *shaped = shapedText();
    exactAdvance_ = shaped->lineCount() == 1 ? shaped->lineAt(0).horizontalAdvance() : 0.0;
    return *exactAdvance_;
}

const QTextLayout *ElidedTextLabel::shapedText() const
{
    const auto kept = std::find_if(shaped_.begin(), shaped_.end(), [&](const Shaped &each) { return each.text == text_; });
    if (kept != shaped_.end()) {
        std::rotate(kept, kept + 1, shaped_.end());
        return shaped_.back().layout.get();
    }
    if (shaped_.size() >= kShapedKept)
        shaped_.erase(shaped_.begin());
    // Laid out as the painter lays out one line of text, so that drawing
    // it gives the same pixels.
    auto layout = std::make_unique<QTextLayout>(text_, font_, this);
    // Its glyphs are kept past the layout: the paint that follows a new
    // text draws them, instead of shaping the text a second time.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<int>::max() / 256);
    layout->endLayout();
    ++shapings_;
    shaped_.push_back({text_, std::move(layout)});
    return shaped_.back().layout.get();
}

const ChartNumeralRuns &ElidedTextLabel::numerals() const
{
    if (!numerals_)
        numerals_ = ChartNumeralRuns::of(font_);
    return *numerals_;
}

bool ElidedTextLabel::hasBreaks() const
{
    return std::any_of(text_.cbegin(), text_.cend(), [](QChar c) {
        return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

QStringList ElidedTextLabel::wrapAt(int width) const
{
    QStringList lines;
    if (text_.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics(font_);
    // A line that fits is the common case of a live value: it needs no
    // text layout, which is the dear part of measuring. It comes out as the
    // layout below gives it: a last line whole, an earlier one trimmed.
    if (!hasBreaks() && exactAdvance() <= width)
        return {maxLines_ == 1 ? text_ : text_.trimmed()};
    QTextLayout layout(text_, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maxLines_) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        if (lines.size() == maxLines_ - 1) {
            // The last line takes the rest of the text, cut to fit.
            QString rest = text_.mid(start);
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text_.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QSize ElidedTextLabel::sizeHint() const
{
    const int wide = advance() + 1;
    return QSize(wide, heightForWidth(wide));
}

QSize ElidedTextLabel::minimumSizeHint() const
{
    return QSize(QFontMetrics(font_).horizontalAdvance(QStringLiteral("\u2026")) + 1, lineStep());
}

int ElidedTextLabel::heightForWidth(int width) const
{
    const auto count = std::max<qsizetype>(1, linesAt(std::max(1, width)).size());
    return int(count) * lineStep();
}

void ElidedTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ground_.paint(painter, *this);
    painter.setFont(font_);
    painter.setPen(color_);
    const int step = lineStep();
    const QStringList lines = shownLines();
    // The whole text on one line, left to right: drawn from its shaping,
    // placed as the painter places a line in its box. A text or a widget
    // running right to left is placed by the painter.
    const bool leftToRight = layoutDirection() == Qt::LeftToRight && !text_.isRightToLeft();
    const bool wholeLine = leftToRight && lines.size() == 1 && lines.front() == text_ && !hasBreaks();
    const auto leftFor = [this](qreal textWidth) {
        if (alignment_ & Qt::AlignRight)
            return width() - textWidth;
        if (alignment_ & Qt::AlignHCenter)
            return (width() - textWidth) / 2;
        return qreal(0);
    };
    // A kerned font's figures are placed as the label's own shaping places
    // them at its own pixels only: on a scaled canvas the shaping is drawn.
    const bool placesExactly = ChartNumeralRuns::placesGlyphsExactly(painter) &&
                               (!numerals().kerns() || painter.deviceTransform().type() <= QTransform::TxTranslate);
    if (wholeLine && placesExactly) {
        if (const std::optional<QGlyphRun> placed = numerals().run(text_)) {
            painter.drawGlyphRun(QPointF(leftFor(exactAdvance()), (step - QFontMetricsF(font_).height()) / 2), *placed);
            return;
        }
    }
    const QTextLayout *shaped = wholeLine ? shapedText() : nullptr;
    if (shaped && shaped->lineCount() == 1) {
        const QTextLine line = shaped->lineAt(0);
        shaped->draw(&painter, QPointF(leftFor(line.naturalTextWidth()), (step - line.height()) / 2));
        return;
    }
    int top = 0;
    for (const QString &line : lines) {
        painter.drawText(QRect(0, top, width(), step), int(alignment_ | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        top += step;
    }
}

} // namespace tavrin
