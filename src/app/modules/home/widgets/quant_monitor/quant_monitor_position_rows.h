#pragma once

#include "app/quant/presentation/live/quant_monitor_order.h"
#include "app/utils/decimal/decimal.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace tavrin {

class QuantMonitorPositions;

// The texts of the run monitor's positions panel: the two tabs' rows with
// their keys, the panel's state and the close dialog's quantity rule.
// Direction and status cells are source texts; the rest is data.
struct QuantMonitorPositionRows {
    static constexpr int minimumTableWidth = 660;
    // The positions tab's cells that roll their changes: the floating
    // profit and the return.
    static constexpr int figureColumns[] = {4, 5};
    static constexpr const char *quantityError = "平仓数量必须大于 0 且不能超过当前持仓";
    static constexpr const char *openOutcome = "平仓结果尚未确认，请核对持仓后再操作。";

    struct Row {
        QStringList cells;
        QString key;
        std::optional<Decimal> pnl;
    };
    // What the panel shows on one rebuild.
    struct View {
        bool ordersTab = false;
        QList<Row> rows;
        std::optional<QString> error;
        bool loading = false;
        // The centred note without rows, loading or error.
        QString note;
    };

    static QStringList headers(bool ordersTab);
    // "—" without a decimal; its exact text without a precision; else
    // fixed-point at the precision clamped to 0..8, halves away from zero.
    static QString number(const std::optional<Decimal> &value, std::optional<qint64> precision = std::nullopt);
    static QString signedAmount(const Decimal &value);
    static QString time(std::optional<qint64> epochMs);
    static QString direction(const OrderItemDTO &item);

    static Row position(const OrderItemDTO &held, const std::optional<Decimal> &floating, const QString &accountLabel);
    // A position's figure cells alone: the floating profit with the
    // account's label, and the return on the holding's cost.
    static std::pair<QString, QString> figures(const OrderItemDTO &held, const std::optional<Decimal> &floating,
                                               const QString &accountLabel);
    static Row order(const QuantMonitorOrder &order);

    // The position rows formed last, for a panel that forms them on every
    // profit push: a row is formed again only when its profit changed, and
    // all of them for another list of positions or account label.
    class Formed {
    public:
        const Row &position(const QList<OrderItemDTO> &held, qsizetype index, const std::optional<Decimal> &floating,
                            const QString &accountLabel);

    private:
        struct Entry {
            std::optional<Decimal> floating;
            Row row;
        };
        QList<OrderItemDTO> held_;
        QString label_;
        QList<std::optional<Entry>> rows_;
    };

    // The view; with `formed`, position rows are taken from it.
    static View of(const QuantMonitorPositions &positions, Formed *formed = nullptr);

    // The close dialog's quantity: "," removed, a decimal above 0 and at
    // most the holding; none otherwise.
    static std::optional<Decimal> closeQuantity(const QString &typed, const std::optional<Decimal> &held);
};

} // namespace tavrin
