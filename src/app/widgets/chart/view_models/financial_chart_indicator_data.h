#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/view_models/financial_chart_calculation.h"
#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

// Prepares a candle list its owner does not own (the replay and live
// charts) for drawing with indicator values: a list of its own with the
// settings' configurations stamped and the studies requested, recalculated
// only when the candles, the settings or the installed engine change.
// Listeners hear when the engine's values land in the prepared list. UI
// thread only.
class FinancialChartIndicatorData {
public:
    FinancialChartIndicatorData();
    ~FinancialChartIndicatorData();
    FinancialChartIndicatorData(const FinancialChartIndicatorData &) = delete;
    FinancialChartIndicatorData &operator=(const FinancialChartIndicatorData &) = delete;

    // The prepared list (always the same object while the settings and the
    // engine stay, so the engine keeps its job for it). The timeframe and
    // bar interval come from the spacing of the first two candles.
    KLineListPtr prepare(const KLineList &source, const FinancialIndicatorParameters &parameters,
                         const QList<int> &maPeriods = {20, 60});
    // As prepare, for an owner whose candle objects never change once
    // listed (a replay's): a candle holds the same data when it is the same
    // object, so nothing is encoded, and only the candles from the first
    // new object on are copied and stamped. A list grown or changed at its
    // end costs what changed, apart from the engine's request.
    KLineListPtr prepareListed(const KLineList &source, const FinancialIndicatorParameters &parameters,
                               const QList<int> &maPeriods = {20, 60});
    // As prepareListed, for a list that may be long and stays unchanged
    // while it is prepared (a replay's whole run): when at least
    // asideFrom candles would be prepared anew, they are copied, stamped
    // and given their bar records on a worker, and nothing is returned
    // until that work has landed (the listeners hear it); the owner shows
    // its candles without values meanwhile, as it does while the engine
    // computes them. Asking again once the work is done takes it in at
    // once. Shorter work is done at once.
    static constexpr size_t asideFrom = 10000;
    KLineListPtr prepareListedAside(const KLineListPtr &source, const FinancialIndicatorParameters &parameters,
                                    const QList<int> &maPeriods = {20, 60});
    // As prepareListed, for a list whose first `shared` candles are the
    // very candles `whole` was last given by a listed preparation (a chart
    // at a cursor: a long period's whole buckets, then the growing one):
    // the prepared list holds whole's prepared candles for them, values and
    // all, and only the candles after them are copied, stamped and asked of
    // the engine, against whole's bar records. Their values land as
    // whole's listeners hear; the rest as this one's. Costs the candles
    // after the shared ones and the change in `shared`, whatever the
    // length of the list. When whole's preparation does not stand for the
    // same settings and engine, this is prepareListed.
    KLineListPtr prepareListedAfter(const FinancialChartIndicatorData &whole, size_t shared, const KLineList &source,
                                    const FinancialIndicatorParameters &parameters,
                                    const QList<int> &maPeriods = {20, 60});

    // A copy of the prepared list.
    KLineList data() const { return *candles_; }
    // The failure text of the prepared list's last calculation (or of the
    // shared candles' list), or nothing.
    std::optional<QString> failure() const;

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;
    // No listener hears anything afterwards; lists handed out stay valid.
    void dispose();

    // The timeframe code of a candle spacing in whole seconds ("rt", "5m",
    // "4h", "1d", "1w", "1mo"), none for 0.
    static std::optional<QString> timeframeOfSpacing(qint64 seconds);

private:
    struct Settings;
    struct Aside;
    Settings settingsOf(const KLineList &source, const FinancialIndicatorParameters &parameters,
                        const QList<int> &maPeriods);
    // The prepared list made anew from source candle `from` on (reusing the
    // candle objects when the settings and the engine stayed, unless told
    // to make a fresh list), then the studies requested.
    void rebuild(const KLineList &source, const Settings &settings, size_t from, bool fresh);
    // The leading candles of source that are the very objects prepared
    // last time, when the settings and the engine stayed (else 0), and
    // whether nothing changed at all.
    std::pair<size_t, bool> listedPrefix(const KLineList &source, const Settings &settings) const;
    void startAside(const KLineListPtr &source, Settings settings, const QList<int> &maPeriods);
    // Takes in the worker's list and records.
    void land();
    void cancelAside();
    // Leaves a prepareListedAfter list: the next preparation starts afresh,
    // so that no shared candle is ever written here.
    void stopSharing();

    Subscription updates_;
    // The shown set and signature last worked out, and what they were
    // worked out from: a live chart prepares on every new price with the
    // same settings, and writes their signature only when they change.
    struct ShownSettings {
        quint64 parameters = 0;
        QList<int> maPeriods;
        qint64 spacing = 0;
        FinancialIndicatorParameters::Ptr shown;
        QString signature;
        std::shared_ptr<const FinancialChartRequest> request;
    };
    std::optional<ShownSettings> shownSettings_;
    // The prepared list holds the market data of the last source given to
    // prepare, candle by candle.
    bool preparedByData_ = false;
    std::optional<QString> settingsSignature_;
    quint64 calculator_ = 0;
    bool calculated_ = false;
    KLineListPtr candles_ = std::make_shared<KLineList>();
    // The source candles of the last listed preparation, held so that an
    // address seen again is the same candle.
    KLineList listedSource_;
    bool listed_ = false;
    std::unique_ptr<Aside> aside_;
    // For a prepareListedAfter list: the prepared list whose first
    // sharedCount_ candles lead it, and how many led it at the last
    // request to the engine.
    KLineListPtr sharedList_;
    quint64 sharedGeneration_ = 0;
    size_t sharedCount_ = 0;
    size_t requestedShared_ = 0;
    // Raised whenever the prepared candles are made or written anew (a list
    // reused in place keeps its identity).
    quint64 generation_ = 0;
    ListenerList<> listeners_;
    bool disposed_ = false;
};

} // namespace tavrin
