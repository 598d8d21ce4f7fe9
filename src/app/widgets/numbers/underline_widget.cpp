/*
 * Draws a label above a coloured line and keeps the box height in step with the screen adapter's
 * size. Each size change runs relayout(), which fixes the height again from boxHeight(); the line
 * is painted from the widget's current height, so it stays on the bottom edge.
 */
#include "app/widgets/numbers/underline_widget.h"

#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/apply_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kLineWidth = 2;

} // namespace

UnderlineWidget::UnderlineWidget(const QString &text, const TextStyle &style, const QColor &lineColor, QWidget *parent)
    : UnderlineWidget(text, style, lineColor, ScreenAdapter::instance(), parent)
{
}

UnderlineWidget::UnderlineWidget(const QString &text, const TextStyle &style, const QColor &lineColor,
                                 const ScreenAdapter &screen, QWidget *parent)
    : QWidget(parent), screen_(screen), lineColor_(lineColor), label_(new QLabel(text, this))
{
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyTextStyle(*label_, style);
    auto *layout = new QHBoxLayout(this);
    // Keeps the label off the rows where the line is painted.
    layout->setContentsMargins(0, 0, 0, kLineWidth);
    layout->addWidget(label_);
    sizeSubscription_ = screen_.size().subscribe([this](const QSizeF &) { relayout(); });
    // Sets the first height without waiting for a size change.
    relayout();
}

QString UnderlineWidget::text() const { return label_->text(); }

int UnderlineWidget::boxHeight() const
{
    const double design = withPad(screen_.size().value().width(), 20.0, 30.0);
    // Rounded to the nearest pixel: 21.6 becomes 22.
    return int(std::lround(screen_.scaledHeight(design)));
}

void UnderlineWidget::relayout()
{
    // Leaves room for the line even when the scaled height comes to 0 or 1.
    setFixedHeight(std::max(boxHeight(), kLineWidth));
}

void UnderlineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // In a box 24 pixels high the line fills rows 22 and 23.
    painter.fillRect(QRect(0, height() - kLineWidth, width(), kLineWidth), lineColor_);
}

} // namespace tavrin
