#include "app/modules/home/widgets/quant/composition_editor/composition_shaped_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace tavrin {

namespace {

bool hasRightToLeftOrVariants(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\x9c')
            return true;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDF:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

CompositionShapedText::CompositionShapedText(const QString &text, const QFont &font, int flags)
    : text_(text), font_(font), flags_(flags)
{
    if (text.isEmpty() || hasRightToLeftOrVariants(text))
        return;
    // The text and options QFontMetrics measures with: a measure has no
    // painter, so the direction is left to right; returns break lines, and
    // tabs are spaces unless expanded from a left edge.
    const int aligned = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags)));
    const bool expandTabs = (flags & Qt::TextExpandTabs) && (aligned & Qt::AlignLeft);
    QString shown = text;
    bool tabs = false;
    for (QChar &c : shown) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\t') {
            tabs = true;
            if (!expandTabs)
                c = u' ';
        }
    }
    QTextOption option;
    const QFontMetricsF metrics(font);
    if (tabs && expandTabs)
        option.setTabStopDistance(qRound(metrics.horizontalAdvance(u'x') * 8));
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    leading_ = metrics.leading();
    layout_ = std::make_unique<QTextLayout>(shown, font);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
}

CompositionShapedText::~CompositionShapedText() = default;

QRectF CompositionShapedText::lay(qreal width, bool wrap, qreal stopAt)
{
    // Lines are made again from the glyphs shaped at the first layout: the
    // layout stays begun, and clearing its lines keeps what it shaped.
    if (!begun_) {
        layout_->beginLayout();
        begun_ = true;
    } else {
        layout_->clearLayout();
    }
    const qreal lineWidth = wrap ? std::max<qreal>(0, width) : qreal(0x01000000);
    qreal height = -leading_;
    qreal widest = 0;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(lineWidth);
        // Lines start on whole pixels; a line's own height is not rounded.
        height = std::ceil(height + leading_);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
        if (height >= stopAt)
            break;
    }
    return QRectF(0, 0, widest, height);
}

QSize CompositionShapedText::bounds(int width)
{
    if (!layout_)
        return QFontMetrics(font_).boundingRect(0, 0, width, 2000, flags_, text_).size();
    const bool wrap = flags_ & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    return lay(width, wrap, std::numeric_limits<qreal>::infinity()).toAlignedRect().size();
}

bool CompositionShapedText::draw(QPainter &painter, const QRect &box, int flags)
{
    const int aligned = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags)));
    const int supported = Qt::AlignLeft | Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignAbsolute
                          | Qt::TextWordWrap | Qt::TextForceLeftToRight;
    if (!layout_ || text_.contains(u'\t') || (aligned & ~supported) || !(aligned & Qt::AlignLeft))
        return false;
    const QRectF area(box);
    // As QPainter lays a text out to draw it: lines stop once they fill the
    // box, and the text is clipped to the box when it overflows.
    const QRectF laid = lay(area.width(), aligned & Qt::TextWordWrap, area.height());
    qreal top = 0;
    if (aligned & Qt::AlignBottom)
        top = area.height() - laid.height();
    else if (aligned & Qt::AlignVCenter)
        top = (area.height() - laid.height()) / 2;
    const bool clip = !area.contains(laid.translated(area.x(), area.y() + top));
    if (clip) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i)
        layout_->lineAt(i).draw(&painter, QPointF(area.x(), area.y() + top));
    if (clip)
        painter.restore();
    return true;
}

} // namespace tavrin
