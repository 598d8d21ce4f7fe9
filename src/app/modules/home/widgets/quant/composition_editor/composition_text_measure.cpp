#include "app/modules/home/widgets/quant/composition_editor/composition_text_measure.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace tavrin {

int plainLabelFlags(const QLabel &label)
{
    const Qt::LayoutDirection direction = label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // As QLabel lays a text out: tabs expanded, wrapped when it wraps, and
    // never centred (centring halves and rounds, and only the size counts).
    const int aligned = int(QStyle::visualAlignment(direction, label.alignment())) | Qt::TextExpandTabs
                        | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return aligned & ~(Qt::AlignVCenter | Qt::AlignHCenter);
}

namespace {

int horizontalMargins(const QLabel &label)
{
    const QMargins margins = label.contentsMargins();
    return margins.left() + margins.right();
}

} // namespace

int plainLabelOneLineWidth(const QLabel &label)
{
    return QWIDGETSIZE_MAX - horizontalMargins(label);
}

QSize plainLabelSize(const QLabel &label, int width, const std::function<QSize(int)> &bounds)
{
    if (label.minimumWidth() > 0)
        width = std::max(width, label.minimumWidth());
    const QMargins margins = label.contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QFontMetrics metrics = label.fontMetrics();
    // A size hint of a wrapping text tries a line of 80 average characters,
    // then half and a quarter of it while the text takes few lines there.
    const bool tryWidth = width < 0 && label.wordWrap();
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, label.maximumWidth());
    else if (width < 0)
        width = 2000;
    width -= extra.width();
    QSize measured = bounds(width);
    if (tryWidth && measured.height() < 4 * metrics.lineSpacing() && measured.width() > width / 2)
        measured = bounds(width / 2);
    if (tryWidth && measured.height() < 2 * metrics.lineSpacing() && measured.width() > width / 4)
        measured = bounds(width / 4);
    return (measured + extra).expandedTo(label.minimumSize());
}

} // namespace tavrin
