#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_table.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/desktop_kit/frame_refresh.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class QuantMonitorPositions;

// The run monitor's "持仓与订单": the current positions and today's orders
// of the positions monitor in two tabs, a close button on each position
// that opens the close dialog, and a retry for failed loads. It keeps no
// state: it rebuilds on every notification of the positions monitor.
class QuantMonitorPositionsPanel final : public QWidget {
    Q_OBJECT

public:
    explicit QuantMonitorPositionsPanel(QuantMonitorPositions &positions, QWidget *parent = nullptr);

    // The table's rows as shown, while it has rows.
    const QuantMonitorPositionTable *rows() const { return rows_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // What a rebuild's table rests on besides the profit cells: while it
    // stays, a notification only rolls those cells to their new figures.
    struct Shape {
        bool ordersTab = false;
        bool loading = false;
        std::optional<QString> error;
        QString note;
        QStringList keys;
        // Each row's cells with its profit cells left out.
        QList<QStringList> cells;
        bool ready = false;
        QStringList closing;
        QString language;
        QRgb text = 0;
        QRgb gain = 0;
        bool operator==(const Shape &) const = default;
    };
    // What the rows' cells besides the figures come from, read without
    // forming them: while the positions' shared list, the account label and
    // the rest stay, the shape shown stays too.
    struct ShapeSources {
        const OrderItemDTO *held = nullptr;
        qsizetype count = 0;
        bool loading = false;
        std::optional<QString> error;
        QString note;
        bool ready = false;
        QStringList closing;
        QString language;
        QRgb text = 0;
        QRgb gain = 0;
        bool operator==(const ShapeSources &) const = default;
    };
    // The figures' colours of the scheme in effect, read once a refresh.
    struct FigureColours {
        QColor gain;
        QColor loss;
        QColor text;
        QColor of(const std::optional<Decimal> &pnl) const;
    };

    void refresh();
    Shape shapeOf(const QuantMonitorPositionRows::View &view) const;
    ShapeSources shapeSourcesOf(const QuantMonitorPositionRows::View &view, const QList<OrderItemDTO> &held) const;
    bool updateFigures(const QuantMonitorPositionRows::View &view);
    // Rolls the row's figures shown at index to the row's; false when the
    // row shown there is another.
    bool showFigures(qsizetype index, const QuantMonitorPositionRows::Row &row, const FigureColours &colours,
                     std::optional<QRect> &areaInView);
    // The figures of the positions whose profits were pushed, where nothing
    // else changed since the rows were shown; false when the rows must be
    // formed again.
    bool updatePushedFigures();
    FigureColours figureColours() const;
    // A row's cells as shown: translated where they are, with tooltips.
    QuantMonitorPositionTable::Line line(const QStringList &cells, bool header, const QString &key) const;
    QString figureTip(int column, const QString &text) const;
    QToolButton *closeButton(const OrderItemDTO &held);
    QWidget *retryButton(QWidget *parent);
    void retry();

    QuantMonitorPositions &positions_;
    QToolButton *positionsTab_ = nullptr;
    QToolButton *ordersTab_ = nullptr;
    QScrollArea *table_ = nullptr;
    // The painted rows, while the table has rows.
    QPointer<QuantMonitorPositionTable> rows_;
    std::optional<Shape> shownShape_;
    // The sources of the shape shown: the same sources are the same shape.
    std::optional<ShapeSources> shownSources_;
    QuantMonitorPositionRows::Formed formedRows_;
    // Many pushes a frame: the table follows once a frame, not while hidden.
    FrameRefresh *follow_ = nullptr;
    // A new scheme or language builds the rows again.
    DeferredRebuild restyle_{this, [this] {
        shownShape_.reset();
        shownSources_.reset();
        refresh();
    }};
    // What the next refresh follows: a change of the positions' state, or
    // only the profits pushed for these orders.
    bool changed_ = true;
    QSet<QString> pushed_;
    Subscription watch_;
    Subscription floatsWatch_;
};

} // namespace tavrin
