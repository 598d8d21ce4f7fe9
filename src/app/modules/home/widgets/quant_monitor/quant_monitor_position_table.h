#pragma once

#include "app/widgets/chart/number_roll.h"
#include "app/widgets/chart/tabular_text.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace tavrin {

// The rows of the run monitor's positions table, painted by this one
// widget: fifty rows of seven cells as widgets of their own cost a frame
// more in events, style sheets and layouts than their painting. Each text
// cell is laid out once for its text and width and copied from then on; a
// profit cell is a number roll painted in its box, and a roll's frame
// repaints only the digits it turned. A row's button (the close button) is
// a real button laid over the row's last cell, reachable by keyboard and
// mouse. Without rows it paints one header row.
class QuantMonitorPositionTable final : public QWidget {
public:
    static constexpr int headerHeight = 23;
    static constexpr int rowHeight = 30;

    // One row as shown: its key, its cells' texts (translated where they
    // are) and their tooltips.
    struct Line {
        QString key;
        QStringList cells;
        QStringList tips;
    };
    struct Look {
        QColor text;
        QColor divider;
        // The header's tint; none for rows over the panel's ground.
        std::optional<QColor> ground;
        int textPixels = 11;
        int height = rowHeight;
    };

    QuantMonitorPositionTable(bool ordersTab, Look look, QWidget *parent = nullptr);
    ~QuantMonitorPositionTable() override;

    // The rows; the cells of `figureColumns` roll their changes.
    void setLines(QList<Line> lines, QList<int> figureColumns = {});
    // A button laid over the end of the row's last cell, taken as a child.
    void setAction(qsizetype line, QAbstractButton *button);
    // A figure cell's new text, ink and tooltip; `rolls` whether a change
    // rolls (one out of view takes it at once).
    void setFigure(qsizetype line, int column, const QString &text, const QColor &ink, const QString &tip, bool rolls);

    qsizetype lineCount() const { return qsizetype(lines_.size()); }
    qsizetype lineOf(const QString &key) const;
    const Line &line(qsizetype index) const { return lines_.at(std::size_t(index)).shown; }
    // A figure cell's roll, its ink; none for a cell that is not a figure.
    const NumberRoll *figure(qsizetype line, int column) const;
    QColor figureInk(qsizetype line, int column) const;
    QRect lineRect(qsizetype line) const;
    QRect cellRect(qsizetype line, int column) const;
    // The part of this widget on screen, as a box (empty while hidden):
    // found once for all the rows a push moves.
    QRect areaInView() const;
    // Whether any of the row lies in that part.
    bool lineInView(qsizetype line, const QRect &areaInView) const;

    // How many cells this table has painted.
    qsizetype cellsPainted() const noexcept { return cellsPainted_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Figure;
    struct Cell;
    struct Row;
    const Figure *figureAt(qsizetype line, int column) const;

    struct Figure {
        std::unique_ptr<NumberRoll> roll;
        QColor ink;
        // Whether its changes roll, as last told (a roll starts rolling):
        // told again the same, the roll would weigh its text anew.
        bool rolls = true;
    };
    struct Cell {
        QStaticText prepared;
        // The width the text was cut for.
        int width = -1;
        std::unique_ptr<Figure> figure;
    };
    struct Row {
        Line shown;
        std::vector<Cell> cells;
        QPointer<QAbstractButton> action;
    };

    // The left and width of each column at this widget's width.
    QList<std::pair<int, int>> columns() const;
    void paintCell(QPainter &painter, Row &row, int column, const QRect &box, const QRectF &visible);
    void placeActions();
    void watchFigures();

    bool ordersTab_;
    Look look_;
    QFont textFont_;
    TabularText figureLine_;
    std::vector<Row> lines_;
    mutable std::optional<QList<std::pair<int, int>>> columns_;
    mutable int columnsWidth_ = -1;
    qsizetype cellsPainted_ = 0;
};

} // namespace tavrin
