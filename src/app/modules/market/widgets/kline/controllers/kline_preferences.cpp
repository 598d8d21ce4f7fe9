/*
 * Keeps the shared desktop chart settings as observables backed by a key-value store. The
 * constructor restores each setting on its own, so one unreadable entry leaves its default without
 * affecting the others. Afterwards each setter updates its observable first and then awaits the
 * write, so listeners may run before the value is stored. Some setters notify even for an equal
 * value, through setAndNotify, while the rest assign directly and stay silent then.
 */
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"

#include "app/utils/storage/key_value_store.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrin {

namespace {

// These names are the storage format: changing one makes values saved under the old name read as
// absent, and the default returns.
constexpr const char *indicatorParametersKey = "desktop.kline.indicatorParameters";
constexpr const char *maPeriodsKey = "desktop.kline.maPeriods";
constexpr const char *gridEnabledKey = "desktop.kline.gridEnabled";
constexpr const char *showOrdersKey = "desktop.kline.showOrders";
constexpr const char *maVisibleKey = "desktop.kline.maVisible";
constexpr const char *maLineVisibilityKey = "desktop.kline.maLineVisibility";
constexpr const char *volumeVisibleKey = "desktop.kline.volumeVisible";
constexpr const char *secondaryStateKey = "desktop.kline.secondaryState";
constexpr const char *secondaryState2Key = "desktop.kline.secondaryState2";

// The states that can be read back. A state left out of this list could still be written, but its
// name would not be matched at the next start.
constexpr std::array secondaryStates{SecondaryState::MACD, SecondaryState::KDJ,  SecondaryState::RSI,
                                     SecondaryState::WR,   SecondaryState::CCI,  SecondaryState::NONE,
                                     SecondaryState::ATR,  SecondaryState::ADX,  SecondaryState::PRO1,
                                     SecondaryState::PRO2};

// The raw stored value; the store is written only by the setters below,
// but a value of another type still reads as absent.
std::optional<JsonValue> stored(const KeyValueStore &store, const char *key)
{
    // Reading as a generic JsonValue leaves the type check to each caller. A stored null is
    // treated like a missing entry.
    auto value = store.read<JsonValue>(QString::fromLatin1(key));
    if (value && value->isNull())
        return std::nullopt;
    return value;
}

void restoreBool(const KeyValueStore &store, const char *key, Observable<bool> &field)
{
    if (const auto value = stored(store, key); value && value->isBool())
        field = value->asBool();
}

void restoreState(const KeyValueStore &store, const char *key, Observable<SecondaryState> &field)
{
    const auto value = stored(store, key);
    if (!value || !value->isString())
        return;
    // States are stored by name, so the match runs over the names. An unknown name falls through
    // and the field keeps its default.
    for (const SecondaryState state : secondaryStates) {
        if (secondaryStateName(state) == value->asString()) {
            field = state;
            return;
        }
    }
}

// Sets the field and tells its listeners even when the value is unchanged.
template <typename T>
void setAndNotify(Observable<T> &field, T value)
{
    // Assigning an equal value would not reach the listeners, hence the explicit refresh.
    if (field.value() == value)
        field.refresh();
    else
        field = std::move(value);
}

JsonArray toJsonArray(const auto &values)
{
    JsonArray array;
    for (const auto value : values)
        array.append(JsonValue(value));
    return array;
}

} // namespace

KlinePreferences &KlinePreferences::instance()
{
    // The initialiser runs once, at the first call, so the store is read and the parameter
    // provider installed a single time. The provider's lambda needs no capture because shared is
    // static, and it reads the current set at each call.
    static KlinePreferences &preferences = []() -> KlinePreferences & {
        static KlinePreferences shared(KeyValueStore::defaultContainer());
        // From now on a chart's settings made without a parameter set start
        // from the stored one.
        chartParametersProvider() = [] { return shared.indicatorParameters().value(); };
        return shared;
    }();
    return preferences;
}

KlinePreferences::KlinePreferences(KeyValueStore &store) : store_(store)
{
    // All members, including store_, which is declared last, are initialised before this body
    // runs, so restore can use the store and override the defaults.
    restore();
}

// Exactly three different periods from 1 to 200, in any order: 99, 7, 25 passes, while 7, 7, 99
// fails because the set has only two members.
bool KlinePreferences::isValidMaPeriods(const QList<int> &periods)
{
    if (periods.size() != 3 || QSet<int>(periods.begin(), periods.end()).size() != 3)
        return false;
    return std::all_of(periods.begin(), periods.end(), [](int period) { return period >= 1 && period <= 200; });
}

void KlinePreferences::restore()
{
    // Lenient: anything but a map gives the defaults, and an entry that
    // cannot be read falls back on its own.
    indicatorParameters_ =
        FinancialIndicatorParameters::restore(stored(store_, indicatorParametersKey).value_or(JsonValue()));

    // Entries are filtered first and the remaining list is validated as a whole. [7.9, 25, 99]
    // gives 7, 25, 99; [7, "x", 99] leaves two periods, fails the check and keeps the default.
    if (const auto value = stored(store_, maPeriodsKey); value && value->isArray()) {
        QList<int> periods;
        for (const JsonValue &entry : value->asArray()) {
            // Whole or not, only numbers in int range count; a fraction is
            // cut toward zero.
            if (entry.isNumber()) {
                const double number = std::trunc(entry.asNumber().toDouble());
                // Converting a double outside the range of int is undefined, so the bound must
                // come before the cast. A NaN fails both comparisons and is dropped too.
                if (number >= -1e9 && number <= 1e9)
                    periods.append(int(number));
            }
        }
        if (isValidMaPeriods(periods)) {
            // Sorted here as well as in the setter, so that maPeriods is ascending whichever way
            // it was filled.
            std::sort(periods.begin(), periods.end());
            maPeriods_ = periods;
        }
    }

    restoreBool(store_, gridEnabledKey, gridEnabled_);
    restoreBool(store_, showOrdersKey, showOrders_);
    restoreBool(store_, maVisibleKey, maVisible_);
    restoreBool(store_, volumeVisibleKey, volumeVisible_);

    // One flag per MA line, so a list of another length is ignored as a whole. Within a list of
    // three, an entry that is not a bool reads as hidden.
    if (const auto value = stored(store_, maLineVisibilityKey); value && value->isArray()
                                                                 && value->asArray().size() == 3) {
        QList<bool> visibility;
        for (const JsonValue &entry : value->asArray())
            visibility.append(entry.isBool() && entry.asBool());
        maLineVisibility_ = visibility;
    }

    restoreState(store_, secondaryStateKey, secondaryState_);
    restoreState(store_, secondaryState2Key, secondaryState2_);

    // These three notify only on a change: mark them set, so that a first
    // setter call with an equal value stays silent.
    indicatorParameters_ = FinancialIndicatorParameters::Ptr(indicatorParameters_.value());
    showOrders_ = showOrders_.value();
    secondaryState2_ = secondaryState2_.value();
}

// The one path to the store for all setters. The key is turned into a QString before the first
// suspension, and the value is owned by the coroutine.
QCoro::Task<void> KlinePreferences::write(const char *key, JsonValue value)
{
    co_await store_.write(QString::fromLatin1(key), std::move(value));
}

QCoro::Task<void> KlinePreferences::setIndicatorParameters(FinancialIndicatorParameters::Ptr parameters)
{
    // The JSON has to be made before the pointer is moved into the observable, which leaves
    // parameters empty. The pointer must not be null.
    JsonObject json = parameters->toJson();
    indicatorParameters_ = std::move(parameters);
    co_await write(indicatorParametersKey, std::move(json));
}

QCoro::Task<bool> KlinePreferences::setMaPeriods(QList<int> periods)
{
    if (!isValidMaPeriods(periods))
        co_return false;
    // Sorting before the comparison makes 99, 7, 25 equal to a current 7, 25, 99; that call
    // refreshes the listeners rather than changing the value.
    std::sort(periods.begin(), periods.end());
    setAndNotify(maPeriods_, periods);
    co_await write(maPeriodsKey, toJsonArray(periods));
    co_return true;
}

QCoro::Task<void> KlinePreferences::setGridEnabled(bool enabled)
{
    setAndNotify(gridEnabled_, enabled);
    co_await write(gridEnabledKey, enabled);
}

QCoro::Task<void> KlinePreferences::setShowOrders(bool show)
{
    // A plain assignment, so an equal value does not notify; the write below still takes place.
    showOrders_ = show;
    co_await write(showOrdersKey, show);
}

QCoro::Task<void> KlinePreferences::setMaVisible(bool visible)
{
    setAndNotify(maVisible_, visible);
    co_await write(maVisibleKey, visible);
}

QCoro::Task<void> KlinePreferences::setVolumeVisible(bool visible)
{
    setAndNotify(volumeVisible_, visible);
    co_await write(volumeVisibleKey, visible);
}

QCoro::Task<void> KlinePreferences::setMaLineVisible(int index, bool visible)
{
    if (index < 0 || index >= maLineVisibility_.value().size())
        co_return;
    // The list is edited as a copy and set as a whole, because changing it in place would bypass
    // the observable.
    QList<bool> next = maLineVisibility_.value();
    next[index] = visible;
    setAndNotify(maLineVisibility_, next);
    co_await write(maLineVisibilityKey, toJsonArray(next));
}

QCoro::Task<void> KlinePreferences::setSecondaryState(SecondaryState state)
{
    setAndNotify(secondaryState_, state);
    // The name written here must be one that restoreState can match through secondaryStates.
    co_await write(secondaryStateKey, secondaryStateName(state));
}

QCoro::Task<void> KlinePreferences::setSecondaryState2(SecondaryState state)
{
    secondaryState2_ = state;
    co_await write(secondaryState2Key, secondaryStateName(state));
}

} // namespace tavrin
