/*
 * Turns chart settings into the row of indicator chips and computes the settings that follow from
 * adding or removing an indicator. Each chip for something shown carries a function that returns
 * new settings without it; nothing is changed in place. Those functions hold a copy of the
 * settings the chips were built from, so after a change the chips must be built again, or a later
 * removal would bring the old state back. macdShownAt() and withPane() serve the adding side: the
 * parameter set from the first can be handed to the second.
 */
#include "app/widgets/chart/view_models/financial_indicator_shortcut_rules.h"

#include "app/utils/errors/exceptions.h"
#include "app/widgets/chart/view_models/financial_pane_rules.h"

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

using Chip = FinancialIndicatorChip;

void addMaLineChips(const FinancialChartSettings &settings, QList<Chip> &chips)
{
    const QList<int> &periods = settings.maPeriods();
    for (qsizetype i = 0; i < periods.size(); ++i) {
        // A visibility list shorter than the periods counts as hidden for the rest. This also
        // ensures that index i exists in the list when the chip's function writes to it.
        if (!settings.maVisibleList().value(i, false))
            continue;
        // The key uses the line's position and the label its period: with periods 5 and 10 the
        // second chip is "legacy-ma-1", labelled "MA10".
        chips.append({.keyPart = QStringLiteral("legacy-ma-%1").arg(i),
                      .label = QStringLiteral("MA%1").arg(periods[i]),
                      .removed = [settings, i] {
                          QList<bool> visible = settings.maVisibleList();
                          visible[i] = false;
                          const bool any = std::ranges::any_of(visible, [](bool shown) { return shown; });
                          return settings.copyWith({.main = any ? MainState::MA : MainState::NONE,
                                                    .maVisibleList = visible});
                      }});
    }
}

// Adds a chip for each instance that is visible and shown at the timeframe. Removing one hides the
// instance but keeps it in the set with its parameters.
void addInstanceChips(const FinancialChartSettings &settings, const std::optional<QString> &timeframe,
                      QList<Chip> &chips)
{
    const QList<ProfessionalConfiguration> &instances = settings.parameters()->professionalInstances();
    for (qsizetype i = 0; i < instances.size(); ++i) {
        const ProfessionalConfiguration &instance = instances[i];
        if (!instance.visible() || !FinancialIndicatorShortcutRules::showsAt(instance.timeframes(), timeframe))
            continue;
        chips.append({.keyPart = QStringLiteral("instance-") + instance.id(),
                      .label = FinancialIndicatorShortcutRules::instanceLabel(instance),
                      .color = instance.colors().isEmpty() ? std::nullopt
                                                           : std::optional<quint32>(instance.colors().first()),
                      .removed = [settings, i] {
                          // Index i still fits, because the captured settings hold the same
                          // immutable parameter set that the loop went through.
                          QList<ProfessionalConfiguration> next = settings.parameters()->professionalInstances();
                          // The one field is changed in the stored form and read back, so the
                          // other fields pass through toJson() and restore() and do not need to be
                          // listed here.
                          JsonObject hidden = next[i].toJson();
                          hidden.insert(QStringLiteral("visible"), false);
                          next[i] = ProfessionalConfiguration::restore(JsonValue(std::move(hidden)));
                          return settings.copyWith({.parameters = settings.parameters()->withProfessional(next)});
                      }});
    }
}

Chip paneChip(const FinancialChartSettings &settings, SecondaryState state, const std::optional<QString> &timeframe)
{
    const QString name = secondaryStateName(state);
    Chip chip{.keyPart = QStringLiteral("secondary-") + name, .label = name};
    if (state == SecondaryState::MACD) {
        QList<MacdConfiguration> shown;
        // Only instances shown at the timeframe count for the label: two give "MACD ×2", one gives
        // its compact label if it has one, and none leaves the plain name. The details list the
        // full label of each, one per line.
        for (const MacdConfiguration &instance : settings.parameters()->macdInstances()) {
            if (FinancialIndicatorShortcutRules::showsAt(instance.timeframes(), timeframe))
                shown.append(instance);
        }
        if (shown.size() >= 2)
            chip.label = QStringLiteral("MACD ×%1").arg(shown.size());
        else if (shown.size() == 1 && !shown.first().compactLabel().isEmpty())
            chip.label = shown.first().compactLabel();
        QStringList labels;
        for (const MacdConfiguration &instance : shown)
            labels.append(instance.label());
        chip.details = labels.join(u'\n');
    } else if (const QString summary = settings.parameters()->summary(name.toLower()); !summary.isEmpty()) {
        // summary() expects lower-case kinds, hence toLower() on the name. With the default RSI
        // periods the bracket holds 7/14/21.
        chip.label = name + u'(' + summary + u')';
    }
    // Takes away just the pane. The indicator's parameters stay in the set and apply again when
    // the pane is added later.
    chip.removed = [settings, state] {
        return settings.copyWith({.indicators = FinancialPaneRules::withoutState(settings.indicators(), state)});
    };
    return chip;
}

} // namespace

const QStringList &FinancialIndicatorShortcutRules::addable()
{
    static const QStringList names{QStringLiteral("MA"), QStringLiteral("BOLL"), QStringLiteral("RSI"),
                                   QStringLiteral("MACD")};
    return names;
}

bool FinancialIndicatorShortcutRules::showsAt(const QStringList &timeframes, const std::optional<QString> &timeframe)
{
    // An empty list means every timeframe. An instance limited to some timeframes is not shown
    // when the current one is unknown.
    return timeframes.isEmpty() || (timeframe && timeframes.contains(*timeframe));
}

QString FinancialIndicatorShortcutRules::instanceLabel(const ProfessionalConfiguration &instance)
{
    const IndicatorTextMap &p = instance.parameters();
    const QString &kind = instance.kind();
    // The type text is put in upper case before the length: "ema" and "20" give "EMA20".
    if (kind == u"MA")
        return p.value(u"type").toUpper() + p.value(u"length");
    if (kind == u"BOLL")
        return QStringLiteral("BOLL(%1,%2)").arg(p.value(u"length"), p.value(u"stddev_multiplier"));
    if (kind == u"ATR")
        return QStringLiteral("ATR(%1)").arg(p.value(u"length"));
    if (kind == u"ADX")
        return QStringLiteral("ADX(%1,%2)").arg(p.value(u"di_length"), p.value(u"adx_smoothing"));
    // Any kind not handled above, VWAP among them, is labelled with its anchor.
    return kind + u'(' + p.value(u"anchor") + u')';
}

QList<FinancialIndicatorChip> FinancialIndicatorShortcutRules::chips(const FinancialChartSettings &settings,
                                                                     const std::optional<QString> &timeframe)
{
    // The order of appending is the order of the row: main overlay, then instances, then lower
    // panes.
    QList<Chip> chips;
    if (settings.main() == MainState::MA)
        addMaLineChips(settings, chips);
    if (settings.main() == MainState::BOLL) {
        chips.append({.keyPart = QStringLiteral("legacy-boll"), .label = QStringLiteral("BOLL"), .removed = [settings] {
                          return settings.copyWith({.main = MainState::NONE});
                      }});
    }
    addInstanceChips(settings, timeframe, chips);
    for (const SecondaryState state : settings.secondaryStates())
        chips.append(paneChip(settings, state, timeframe));
    // The add chips appear only when nothing else does, which includes the case where instances
    // exist but are hidden or limited to other timeframes. They set no removed function, so the
    // chip's kind has to be checked before using it.
    if (chips.isEmpty()) {
        for (const QString &name : addable())
            chips.append({.keyPart = QStringLiteral("add-") + name, .label = name, .kind = Chip::Kind::add});
    }
    return chips;
}

FinancialIndicatorParameters::Ptr FinancialIndicatorShortcutRules::macdShownAt(const FinancialIndicatorParameters &parameters,
                                                                               const std::optional<QString> &timeframe)
{
    QList<MacdConfiguration> next;
    for (const MacdConfiguration &instance : parameters.macdInstances()) {
        // Without a timeframe each instance is kept as it is, so the dereference further down has
        // a value. An instance with an empty timeframe list is also kept: adding one code would
        // narrow it from everywhere to that code.
        if (!timeframe || showsAt(instance.timeframes(), timeframe)) {
            next.append(instance);
            continue;
        }
        // Through the stored form, so that the copy passes the same reading
        // as a restored one.
        JsonObject widened = instance.toJson();
        JsonArray timeframes;
        for (const QString &code : instance.timeframes())
            timeframes.append(JsonValue(code));
        // An instance limited to "1h" and asked for at "1d" ends up with both codes, keeping the
        // earlier one.
        timeframes.append(JsonValue(*timeframe));
        widened.insert(QStringLiteral("timeframes"), JsonValue(std::move(timeframes)));
        next.append(MacdConfiguration::restore(JsonValue(std::move(widened))));
    }
    // Makes a new set with its own identity even when no instance had to be widened.
    return parameters.withMacd(next);
}

FinancialChartSettings FinancialIndicatorShortcutRules::withPane(const FinancialChartSettings &settings,
                                                                 SecondaryState state,
                                                                 FinancialIndicatorParameters::Ptr parameters)
{
    // Null parameters mean that the current set stays.
    const FinancialChartSettings base = settings.copyWith({.parameters = parameters ? parameters : settings.parameters()});
    // The state's own pane is taken out first, so it does not count towards the limit and is not
    // doubled. With [MACD, RSI], adding MACD gives [RSI, MACD].
    QList<FinancialSubIndicator> panes = FinancialPaneRules::withoutState(base.indicators(), state);
    if (state == SecondaryState::NONE) {
        panes = FinancialPaneRules::withoutSecondary(panes);
    } else {
        // A state without a pane of its own is an error here, while
        // FinancialChartSettingsDraft::choose() ignores it.
        const std::optional<FinancialSubIndicator> pane = FinancialPaneRules::firstOfState(state);
        if (!pane)
            throw StateError(QStringLiteral("No element"));
        // The same limit as FinancialChartSettingsDraft::mostPanes. The last pane makes room:
        // [RSI, KDJ] plus MACD gives [RSI, MACD].
        if (panes.size() >= 2)
            panes.removeLast();
        panes.append(*pane);
    }
    return base.copyWith({.indicators = panes});
}

SecondaryState FinancialIndicatorShortcutRules::stateNamed(const QString &name)
{
    // A state can be found by name only if it is listed here, so a new enum value has to be added.
    // The comparison is exact, including case, and an unknown name throws instead of falling back
    // to NONE.
    static constexpr std::array states{SecondaryState::MACD, SecondaryState::KDJ, SecondaryState::RSI,
                                       SecondaryState::WR,   SecondaryState::CCI, SecondaryState::NONE,
                                       SecondaryState::ATR,  SecondaryState::ADX, SecondaryState::PRO1,
                                       SecondaryState::PRO2};
    for (const SecondaryState state : states) {
        if (secondaryStateName(state) == name)
            return state;
    }
    throw ArgumentError(QStringLiteral("No enum value with that name: \"%1\"").arg(name), QStringLiteral("name"));
}

} // namespace tavrin
