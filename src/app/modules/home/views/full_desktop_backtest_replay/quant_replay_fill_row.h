#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// One row of a replay table, painted in one pass: its cells in weighted
// columns (a negative weight a fixed width; the first `leading` left-aligned, the rest right-aligned), each
// one line cut with an ellipsis, over a thin bottom rule. While revealed it
// fades in, slides up into place and carries a fading tint.
class QuantReplayFillRow : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QString text;
        QColor color;
        bool operator==(const Cell &) const = default;
    };

    QuantReplayFillRow(std::vector<Cell> cells, std::vector<int> weights, int leading, bool header,
                       QWidget *parent = nullptr);

    // Cells equal to those shown ask for no repaint; of the same columns,
    // only the boxes of the cells that changed repaint.
    void setCells(std::vector<Cell> cells);
    // The reveal's progress (0 to 1) and the tint of the row while revealed.
    void setReveal(double progress, QColor color);
    double progress() const noexcept { return progress_; }
    const std::vector<Cell> &cells() const noexcept { return cells_; }
    std::function<void()> onPressed;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Where each cell's text stands at the row's width (its column less a
    // 3 px gap on either side), before the reveal's slide.
    std::vector<QRectF> cellBoxes() const;

    std::vector<Cell> cells_;
    std::vector<int> weights_;
    int leading_;
    bool header_;
    double progress_ = 1;
    QColor tint_;
    // The cells' texts as cut to their boxes, each kept while its cell,
    // the width and the font stay: a revealed row repaints every frame, and
    // a position's row takes new figures in a few of its cells every bar.
    struct Cut {
        QFont font;
        int width = -1;
        std::vector<std::optional<QString>> texts;
    };
    Cut cut_;
};

} // namespace tavrin
