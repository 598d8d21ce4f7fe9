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
    const Observable<FinancialIndicatorParameters::Ptr> &indicatorParameters() const noexcept { return indicatorParameters_; }
    const Observable<QList<int>> &maPeriods() const noexcept { return maPeriods_; }
    const Observable<bool> &gridEnabled() const noexcept { return gridEnabled_; }
    const Observable<bool> &showOrders() const noexcept { return showOrders_; }
    const Observable<bool> &maVisible() const noexcept { return maVisible_; }
    const Observable<QList<bool>> &maLineVisibility() const noexcept { return maLineVisibility_; }
    const Observable<bool> &volumeVisible() const noexcept { return volumeVisible_; }
    const Observable<SecondaryState> &secondaryState() const noexcept { return secondaryState_; }
    const Observable<SecondaryState> &secondaryState2() const noexcept { return secondaryState2_; }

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
    Observable<FinancialIndicatorParameters::Ptr> indicatorParameters_{FinancialIndicatorParameters::create()};
    Observable<QList<int>> maPeriods_{QList<int>{7, 25, 99}};
    Observable<bool> gridEnabled_{true};
    Observable<bool> showOrders_{true};
    Observable<bool> maVisible_{false};
    Observable<QList<bool>> maLineVisibility_{QList<bool>{true, true, true}};
    Observable<bool> volumeVisible_{true};
    Observable<SecondaryState> secondaryState_{SecondaryState::NONE};
    Observable<SecondaryState> secondaryState2_{SecondaryState::NONE};

    void restore();
    QCoro::Task<void> write(const char *key, JsonValue value);

    KeyValueStore &store_;
};

} // namespace tavrin
