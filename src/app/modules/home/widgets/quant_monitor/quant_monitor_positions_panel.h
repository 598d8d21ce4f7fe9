#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/desktop_kit/frame_refresh.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class FinancialAnimatedNumber;
class QuantMonitorPositions;

// The run monitor's "持仓与订单": the current positions and today's orders
// of the positions monitor in two tabs, a close button on each position
// that opens the close dialog, and a retry for failed loads. It keeps no
// state: it rebuilds on every notification of the positions monitor.
class QuantMonitorPositionsPanel final : public QWidget {
public:
    explicit QuantMonitorPositionsPanel(QuantMonitorPositions &positions, QWidget *parent = nullptr);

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
    struct FigureCell {
        int column = 0;
        QPointer<FinancialAnimatedNumber> number;
        // The colour it was last given: read back from its palette for
        // every cell of every frame, it cost more than the figures' change.
        QRgb colour = 0;
        // Whether it rolls to a new value: only while in the list's view.
        bool rolls = true;
    };

    void refresh();
    Shape shapeOf(const QuantMonitorPositionRows::View &view) const;
    ShapeSources shapeSourcesOf(const QuantMonitorPositionRows::View &view, const QList<OrderItemDTO> &held) const;
    bool updateFigures(const QuantMonitorPositionRows::View &view);
    FigureColours figureColours() const;
    // Whether any of the figure lies in the visible part of the rows' list.
    bool inView(const QWidget &figure) const;
    // A figure's new text; its colour, tooltip and sheet only when they
    // changed (each sends the widget events).
    void showFigure(FinancialAnimatedNumber &number, const QString &key, int column, const QString &text,
                    const QColor &colour, bool recolour);
    QWidget *row(const QStringList &cells, bool header, const QString &key, const std::optional<Decimal> &pnl,
                 QWidget *action, QWidget *parent);
    QWidget *retryButton(QWidget *parent);
    void retry();

    QuantMonitorPositions &positions_;
    QToolButton *positionsTab_ = nullptr;
    QToolButton *ordersTab_ = nullptr;
    QScrollArea *table_ = nullptr;
    // The scrolled list of the position rows, while the table has one.
    QPointer<QScrollArea> rowsList_;
    // The profit cells' texts last shown, by row key and column, so that a
    // row that stays rolls its figures to the new ones.
    QHash<QString, QString> shownFigures_;
    std::optional<Shape> shownShape_;
    // The sources of the shape shown: the same sources are the same shape.
    std::optional<ShapeSources> shownSources_;
    QuantMonitorPositionRows::Formed formedRows_;
    QHash<QString, QList<FigureCell>> figureCells_;
    // Many pushes a frame: the table follows once a frame, not while hidden.
    FrameRefresh *follow_ = nullptr;
    // A new scheme or language builds the rows again.
    DeferredRebuild restyle_{this, [this] {
        shownShape_.reset();
        shownSources_.reset();
        refresh();
    }};
    Subscription watch_;
};

} // namespace tavrin
