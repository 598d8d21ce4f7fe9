#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

// What the run monitor's header reads of the monitors, the executor and
// the dashboard at one build.
struct QuantMonitorHeaderInputs {
    struct Account {
        QString label;
        qint64 coinCode = 0;
    };
    struct Ticker {
        QString ticker;
        QString name;
    };

    int width = 0;

    // The account monitor.
    bool loadingAccounts = false;
    bool switching = false;
    bool accountReady = false;
    // The account's orders are read (not loading, no failure): a start
    // refuses until they are.
    bool ordersRead = true;
    std::optional<QString> accountError;
    QList<Account> accounts;
    std::optional<QString> selectedAccount;
    // The selected account's available amount as decimal text.
    std::optional<QString> available;

    // The executor.
    bool running = false;
    bool starting = false;
    QString status;

    // The dashboard.
    bool modelSelected = false;
    // Every strategy of the list with its version text before " · ".
    QList<std::pair<QString, QString>> strategies;
    QString strategyName;   // the monitor strategy
    QString strategyVersion; // its version text before " · "

    // The product selection.
    QList<std::pair<qint64, QString>> markets; // type, label
    std::optional<QString> selectedMarket;      // its label
    std::optional<qint64> selectedMarketType;
    bool productLocked = true;
    bool productLoading = false;
    std::optional<QString> productError;
    QList<Ticker> tickers;
    std::optional<QString> detailTicker;
    QString modelTicker;
    bool canTrade = false;
    // A start was refused by an intent the journal has not settled.
    bool pendingIntent = false;

    // The display definition.
    QString symbol;
    QString timeframe;
};

// The header of the run monitor as it should look: the four selectors, the
// status pill, the info line and the five actions, with their texts,
// tooltips, lock marks and enabled states. Fixed texts pass through the
// translator; account labels, tickers and server texts do not.
struct QuantMonitorHeaderModel {
    static constexpr int compactBelow = 800;
    static constexpr const char *retryValue = "__retry__";

    struct Option {
        QString value;
        QString label;
        bool checked = false;
    };
    struct Selector {
        QString text;
        QString tooltip;
        bool enabled = false;
        bool locked = false;
        bool busy = false; // a spinner instead of the down arrow
        QList<Option> options;
        QString emptyText; // the disabled entry of an empty menu
    };
    enum class Action { start, stop, restart, backtest, parameters, resolvePending };
    struct ActionButton {
        Action action;
        QString label;
        bool enabled = false;
        bool primary = false;
        bool danger = false;
        bool warning = false;
        friend bool operator==(const ActionButton &, const ActionButton &) = default;
    };

    bool compact = false;
    Selector account;
    Selector strategy;
    Selector market;
    Selector ticker;
    QString status;
    QString info;
    QList<ActionButton> actions;

    static QuantMonitorHeaderModel of(const QuantMonitorHeaderInputs &in,
                                      const std::function<QString(const QString &)> &translate);
};

} // namespace tavrin
