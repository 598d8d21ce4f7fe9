/*
 * Lets project settings be edited on copies, so the live strategy documents stay as they are until
 * a draft is applied. draftFor() makes a copy on first use and notes the live revisions; dirty()
 * compares the copy with its baseline. Before applying, configurationError() checks the values and
 * unchangedError() checks that the live project has not moved on. applyToLive() then writes the
 * configuration back, and drop() ends a draft.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_project_setup_drafts.h"

#include "app/modules/home/workbench/strategy/compile/utc_instant.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"
#include "app/quant/backtest/cash/rules/quant_backtest_fee.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_writer.h"

#include <QRegularExpression>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The context's numbers are read exactly, as the backtest reads them;
// none for a text that is no finite decimal.
std::optional<QuantDecimal> decimalOf(const QString &text)
{
    try {
        return QuantDecimal::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The pattern is anchored, so an empty text, "-1" and "1.5" all fail, while "020" passes.
bool wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(u"[0-9]+"_s));
    return digits.match(text).hasMatch();
}

// Each bound that is given is an instant, and a start lies before an end.
bool rangeValid(const QString &start, const QString &end)
{
    std::optional<qint64> bounds[2];
    const QString texts[2] = {start, end};
    for (int i = 0; i < 2; ++i) {
        // An empty bound is left open, so two empty texts are a valid range.
        if (texts[i].isEmpty())
            continue;
        bounds[i] = UtcInstant::parse(texts[i]);
        if (!bounds[i])
            return false;
    }
    // Equal instants are refused too: the range must have a length.
    return !(bounds[0] && bounds[1] && *bounds[0] >= *bounds[1]);
}

} // namespace

QuantProjectSetupDrafts::QuantProjectSetupDrafts(DocumentFor documentFor, std::optional<QString> selected)
    : documentFor_(std::move(documentFor)), selected_(std::move(selected))
{
}

QuantProjectSetupDrafts::~QuantProjectSetupDrafts() = default;

// May be null for a document that is not Python, so callers test the result.
StrategyComposition *QuantProjectSetupDrafts::graphOf(VisualStrategyDocument &document)
{
    return document.isPython() ? &document.pythonBacktest() : document.composition();
}

QString QuantProjectSetupDrafts::portableText(const StrategyComposition *composition)
{
    return composition ? QString::fromUtf8(Json::compact(composition->semantic())) : QString();
}

// The draft lives on the heap behind a unique_ptr, so the returned reference survives adding other
// drafts and ends when drop()'s result is destroyed.
QuantProjectSetupDrafts::Draft &QuantProjectSetupDrafts::draftFor(const QString &name)
{
    auto found = drafts_.find(name);
    if (found != drafts_.end())
        return *found->second;
    VisualStrategyDocument &live = documentFor_(name);
    std::unique_ptr<Draft> &slot = drafts_[name];
    slot = std::make_unique<Draft>();
    Draft &draft = *slot;
    // A Python draft makes its backtest composition on first use: made
    // before the copy, the copy holds the same one.
    const StrategyComposition *liveGraph = graphOf(live);
    // Copied by way of JSON, so edits to the draft do not reach the live document.
    draft.document = std::make_unique<VisualStrategyDocument>(JsonValue(live.toJson()));
    draft.baseRevision = liveGraph ? liveGraph->revision() : 0;
    draft.documentRevision = live.revision();
    // Taken from the copy, not the live graph, so a difference caused by the JSON round trip does
    // not count as a user's change.
    draft.baseline = portableText(graphOf(*draft.document));
    return draft;
}

bool QuantProjectSetupDrafts::dirty() const
{
    if (!selected_)
        return false;
    // Looks up without creating: a project never opened here is not dirty.
    const auto found = drafts_.find(*selected_);
    if (found == drafts_.end())
        return false;
    const Draft &draft = *found->second;
    if (draft.form.hasPendingChanges())
        return true;
    // Compares content, not revisions, so a change that was undone by hand is clean again.
    return portableText(graphOf(*draft.document)) != draft.baseline;
}

// Gives the draft to the caller; ignoring the result destroys it. Null means there was none.
std::unique_ptr<QuantProjectSetupDrafts::Draft> QuantProjectSetupDrafts::drop(const QString &name)
{
    const auto found = drafts_.find(name);
    if (found == drafts_.end())
        return nullptr;
    std::unique_ptr<Draft> draft = std::move(found->second);
    drafts_.erase(found);
    return draft;
}

// No value means the draft may be applied. Makes the draft if there is none yet.
std::optional<QString> QuantProjectSetupDrafts::unchangedError(const QString &name)
{
    Draft &draft = draftFor(name);
    // An example put in place of a stored form that did not restore must
    // never replace the project.
    if (draft.document->restoreFailed())
        return u"策略模型包含无效节点、连接或参数"_s;
    const StrategyComposition *live = graphOf(documentFor_(name));
    const StrategyComposition *copy = graphOf(*draft.document);
    // A copy whose live project has no composition (or lost it) has nothing
    // to apply its configuration to.
    if (!live || !copy || live->revision() != draft.baseRevision || live->hasPendingSource())
        return u"策略已发生变化，请重新打开设置。"_s;
    return std::nullopt;
}

// Does not repeat the checks of unchangedError(), so call that first. The draft stays in place
// with its old base revision.
void QuantProjectSetupDrafts::applyToLive(const QString &name)
{
    Draft &draft = draftFor(name);
    VisualStrategyDocument &document = documentFor_(name);
    StrategyComposition *live = graphOf(document);
    const StrategyComposition *copy = graphOf(*draft.document);
    if (!live || !copy)
        return;
    // Taken before the configuration moves it.
    const bool untouched = document.revision() == draft.documentRevision;
    CompositionContextConfiguration::applyConfiguration(*live, *copy, draft.baseRevision);
    live->markSaved();
    // If the document had changed since the copy was made, it is not marked saved, as those other
    // edits are not part of this.
    if (untouched)
        document.markSaved(document.revision());
}

// Returns the first problem found, or no value if the configuration passes; later checks do not
// run after a failure.
std::optional<QString> QuantProjectSetupDrafts::configurationError(const StrategyComposition &composition)
{
    const CompositionTextMap &context = composition.settings();
    const QString cash = context.value(u"initialCash");
    // An account's own allocation check comes before the general one for cash, so its message
    // takes precedence.
    if (const std::optional<QuantBacktestAccount> account =
            CompositionContextConfiguration::backtestAccount(composition.settings())) {
        if (std::optional<QString> refused = account->allocationError(cash))
            return refused;
    }
    const std::optional<QuantDecimal> amount = decimalOf(cash);
    if (!amount || *amount <= QuantDecimal::zero)
        return u"最大可用资金须大于 0"_s;
    if (std::optional<QString> refused = QuantBacktestFee::bpsError(context.value(u"feeBps")))
        return refused;
    const std::optional<QuantDecimal> slippage = decimalOf(context.value(u"slippageBps"));
    if (!slippage || *slippage < QuantDecimal::zero)
        return u"滑点须为非负数值"_s;
    // A missing key counts as zero bars, but a key that is present with an empty text is refused.
    if (!wholeNumber(context.contains(u"warmupBars") ? context.value(u"warmupBars") : u"0"_s))
        return u"预热根数须为非负整数"_s;
    if (!rangeValid(context.value(u"start"), context.value(u"end")))
        return u"请填写有效的回测开始和结束时间"_s;
    // Leverage and entry percent are checked for this capital model alone; under another one, bad
    // values there are not reported.
    if (context.value(u"capitalModel") == u"linear_margin") {
        if (std::optional<QString> refused = QuantMarginSizing::error(context.value(u"leverage"), context.value(u"entryPercent")))
            return refused;
    }
    const QStringList protections = CompositionProtectionIssues::protectionIssues(composition.content());
    if (!protections.isEmpty())
        return protections.first();
    return std::nullopt;
}

} // namespace tavrin
