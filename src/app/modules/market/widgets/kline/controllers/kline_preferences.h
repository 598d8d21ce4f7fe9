#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "candlegraph/secondary_state.h"

#include <QCoroTask>
#include <QList>

namespace tavrin {

class KeyValueStore;

// The chart settings every desktop chart shares: grid, order markers, MA
// lines, volume, the two sub-chart studies and the indicator parameters.
// Reactive values kept in the key-value store under "desktop.kline.";
// setters change the value first (listeners hear it at once) and complete
// when the store's write has. UI thread only.
class KlinePreferences {
public:
    // The process-wide preferences on the default store, made (and read
    // from it) at first use.
    static KlinePreferences &instance();

    // Reads the stored values of the store at once.
    explicit KlinePreferences(KeyValueStore &store);
    KlinePreferences(const KlinePreferences &) = delete;
    KlinePreferences &operator=(const KlinePreferences &) = delete;

    static bool isValidMaPeriods(const QList<int> &periods);

    // A new set notifies; the same set again does not (sets compare by
    // identity).
    Observable<FinancialIndicatorParameters::Ptr> indicatorParameters{FinancialIndicatorParameters::create()};
    Observable<QList<int>> maPeriods{QList<int>{7, 25, 99}};
    Observable<bool> gridEnabled{true};
    Observable<bool> showOrders{true};
    Observable<bool> maVisible{false};
    Observable<QList<bool>> maLineVisibility{QList<bool>{true, true, true}};
    Observable<bool> volumeVisible{true};
    Observable<SecondaryState> secondaryState{SecondaryState::NONE};
    Observable<SecondaryState> secondaryState2{SecondaryState::NONE};

    QCoro::Task<void> setIndicatorParameters(FinancialIndicatorParameters::Ptr parameters);
    // False, with nothing changed, unless the periods are valid; stores
    // them ascending.
    QCoro::Task<bool> setMaPeriods(QList<int> periods);
    QCoro::Task<void> setGridEnabled(bool enabled);
    QCoro::Task<void> setShowOrders(bool show);
    QCoro::Task<void> setMaVisible(bool visible);
    QCoro::Task<void> setVolumeVisible(bool visible);
    // An index outside the list is ignored without a write.
    QCoro::Task<void> setMaLineVisible(int index, bool visible);
    QCoro::Task<void> setSecondaryState(SecondaryState state);
    QCoro::Task<void> setSecondaryState2(SecondaryState state);

private:
    void restore();
    QCoro::Task<void> write(const char *key, JsonValue value);

    KeyValueStore &store_;
};

} // namespace tavrin
