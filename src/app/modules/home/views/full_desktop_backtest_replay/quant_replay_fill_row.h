#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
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

    // Cells equal to those shown ask for no repaint.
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
    std::vector<Cell> cells_;
    std::vector<int> weights_;
    int leading_;
    bool header_;
    double progress_ = 1;
    QColor tint_;
    // The cells' texts as cut to their boxes, kept while the cells, the
    // width and the font stay: a revealed row repaints every frame.
    struct Cut {
        QFont font;
        int width = -1;
        std::vector<QString> texts;
    };
    Cut cut_;
};

} // namespace tavrin
