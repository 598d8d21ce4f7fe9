#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace tavrin {

QuantReplayFillRow::QuantReplayFillRow(std::vector<Cell> cells, std::vector<int> weights, int leading, bool header,
                                       QWidget *parent)
    : QWidget(parent), cells_(std::move(cells)), weights_(std::move(weights)), leading_(leading), header_(header)
{
    setFixedHeight(header ? 24 : 28);
    if (!header)
        setCursor(Qt::PointingHandCursor);
}

void QuantReplayFillRow::setCells(std::vector<Cell> cells)
{
    if (cells == cells_)
        return;
    if (cells.size() != cells_.size() || progress_ != 1) {
        cells_ = std::move(cells);
        cut_.width = -1;
        update();
        return;
    }
    const std::vector<QRectF> boxes = cellBoxes();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == cells_[i])
            continue;
        if (i < cut_.texts.size())
            cut_.texts[i].reset();
        // A cell's text is clipped to its box: nothing of it lies outside.
        update(i < boxes.size() ? boxes[i].toAlignedRect() : rect());
    }
    cells_ = std::move(cells);
}

void QuantReplayFillRow::setReveal(double progress, QColor color)
{
    if (progress == progress_ && color == tint_)
        return;
    progress_ = progress;
    tint_ = color;
    update();
}

QSize QuantReplayFillRow::sizeHint() const { return {760, height()}; }

std::vector<QRectF> QuantReplayFillRow::cellBoxes() const
{
    // A negative weight is a fixed width in pixels.
    int total = 0;
    int fixed = 0;
    for (int weight : weights_)
        (weight < 0 ? fixed : total) += std::abs(weight);
    total = std::max(1, total);
    std::vector<QRectF> boxes;
    double x = 8;
    const double room = std::max(0, width() - 16 - fixed);
    for (size_t i = 0; i < cells_.size() && i < weights_.size(); ++i) {
        const double w = weights_[i] < 0 ? -weights_[i] : room * weights_[i] / total;
        boxes.emplace_back(x + 3, 0, std::max(0.0, w - 6), height());
        x += w;
    }
    return boxes;
}

void QuantReplayFillRow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const QuantReplayFillRowLook look = quantReplayFillRowLook(progress_);
    if (header_) {
        QColor faint = palette.line;
        faint.setAlphaF(0.35);
        painter.fillRect(rect(), faint);
    }
    if (look.tint > 0) {
        QColor tint = tint_;
        tint.setAlphaF(look.tint);
        painter.fillRect(rect(), tint);
    }
    painter.setPen(palette.line);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    painter.setOpacity(look.opacity);
    painter.translate(0, look.offset);
    painter.setFont(quantWorkbenchFont(header_ ? 10 : 11));
    if (cut_.width != width() || cut_.font != painter.font()) {
        cut_.width = width();
        cut_.font = painter.font();
        cut_.texts.clear();
    }
    cut_.texts.resize(cells_.size());
    const QFontMetrics metrics(painter.font());
    const std::vector<QRectF> boxes = cellBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Cells outside the repainted part are neither cut nor laid out.
        if (!event->region().intersects(boxes[i].translated(0, look.offset).toAlignedRect()))
            continue;
        if (!cut_.texts[i])
            cut_.texts[i] = metrics.elidedText(cells_[i].text, Qt::ElideRight, int(boxes[i].width()));
        const Qt::Alignment align = (int(i) < leading_ ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        painter.setPen(cells_[i].color.isValid() ? cells_[i].color : palette.text);
        painter.drawText(boxes[i], int(align) | Qt::TextSingleLine, *cut_.texts[i]);
    }
}

void QuantReplayFillRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPressed)
        onPressed();
}

} // namespace tavrin
