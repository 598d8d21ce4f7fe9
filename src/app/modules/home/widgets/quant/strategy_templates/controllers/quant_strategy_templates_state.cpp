/*
 * Filters the strategy templates and runs the apply action for the gallery. The setters store a
 * value and notify the listeners, who then ask matching() for a freshly computed list; apply()
 * notifies in the same way when its flag changes.
 */
#include "app/modules/home/widgets/quant/strategy_templates/controllers/quant_strategy_templates_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <algorithm>
#include <exception>

namespace tavrin {

const QString QuantStrategyTemplatesState::allCategories = QStringLiteral("全部");
// These are untranslated keys: matching() compares them with a template's category as they stand.
const QStringList QuantStrategyTemplatesState::categories = {QStringLiteral("全部"), QStringLiteral("趋势"),
                                                             QStringLiteral("均值回归"), QStringLiteral("突破")};

void QuantStrategyTemplatesState::setSearch(const QString &text)
{
    search_ = text;
    changes_.notify();
}

void QuantStrategyTemplatesState::setCategory(const QString &category)
{
    category_ = category;
    changes_.notify();
}

QList<StrategyTemplate> QuantStrategyTemplatesState::matching() const
{
    const QString query = search_.trimmed().toLower();
    QList<StrategyTemplate> found;
    for (const StrategyTemplate &candidate : StrategyTemplate::all()) {
        if (category_ != allCategories && category_ != candidate.category)
            continue;
        // An empty query is contained in any text, so it keeps the whole category.
        const QString text = QStringList{fullDesktopText(candidate.name), candidate.name, candidate.parameterSummary,
                                         fullDesktopText(candidate.entryRule), fullDesktopText(candidate.exitRule)}
                                 .join(u' ')
                                 .toLower();
        if (text.contains(query))
            found.append(candidate);
    }
    return found;
}

int QuantStrategyTemplatesState::columns(int width)
{
    // Whole-number division: 779 gives 1, 780 gives 2, and 300 gives 0, which is raised to 1.
    return std::clamp(width / columnWidth, 1, 3);
}

// The template is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<void> QuantStrategyTemplatesState::apply(StrategyTemplate chosen)
{
    if (applying_ || !apply_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    applying_ = true;
    changes_.notify();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> applying = apply_(chosen);
        co_await std::move(applying);
    } catch (...) {
        failure = std::current_exception();
    }
    // The state may be destroyed during the wait, so its members are touched only if it is still
    // alive; a failure is passed on either way.
    if (!alive.expired()) {
        applying_ = false;
        changes_.notify();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrin
