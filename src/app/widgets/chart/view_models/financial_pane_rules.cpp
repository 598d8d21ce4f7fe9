/*
 * Answers questions about pane lists and builds changed copies of them; the lists passed in stay
 * as they are, so a caller has to use the result.
 */
#include "app/widgets/chart/view_models/financial_pane_rules.h"

namespace tavrin {

std::optional<FinancialSubIndicator> FinancialPaneRules::firstOfState(SecondaryState state)
{
    for (const FinancialSubIndicator indicator : financialSubIndicators()) {
        // A pane without a state yields an empty optional, which equals no state, so such a pane
        // is never returned here.
        if (financialSubIndicatorState(indicator) == state)
            return indicator;
    }
    return std::nullopt;
}

FinancialPaneRules::Panes FinancialPaneRules::withoutState(const Panes &panes, SecondaryState state)
{
    Panes kept;
    for (const FinancialSubIndicator pane : panes) {
        if (financialSubIndicatorState(pane) != state)
            kept.append(pane);
    }
    return kept;
}

FinancialPaneRules::Panes FinancialPaneRules::withoutSecondary(const Panes &panes)
{
    Panes kept;
    for (const FinancialSubIndicator pane : panes) {
        if (!financialSubIndicatorState(pane))
            kept.append(pane);
    }
    return kept;
}

FinancialPaneRules::Panes FinancialPaneRules::volumeToggled(const Panes &panes)
{
    Panes next = panes;
    if (next.removeAll(FinancialSubIndicator::volume) > 0)
        return next;
    // Reached only when no volume pane was found: [macd, rsi] is cut to [macd] and becomes
    // [volume, macd].
    if (next.size() >= 2)
        next = next.mid(0, 1);
    next.prepend(FinancialSubIndicator::volume);
    return next;
}

QString FinancialPaneRules::name(FinancialSubIndicator indicator)
{
    const QString full = toString(indicator);
    // Without a dot, indexOf gives -1 and the whole text is kept.
    return full.mid(full.indexOf(u'.') + 1);
}

} // namespace tavrin
