/*
 * Edits the context settings of a composition, and the node settings that go with them, through
 * `StrategyComposition::change`. Each operation makes its checks before that call and puts all its
 * edits into one change, so related settings move together and a refused request changes nothing.
 * `configureMargin` goes further and tries the protections on a scratch copy first.
 * `applyConfiguration` takes over the settings of a separately edited copy, provided the document
 * still matches it. `backtestAccount` reads back the account text that `configureFunding` stores.
 */
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"

#include "app/modules/home/workbench/strategy/document/composition_type_error.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

namespace tavrin {
namespace {

// The settings that `configureProductScope` blanks for the scope "any", in the context and in the
// nodes alike.
const QStringList &scopedSettings()
{
    static const QStringList keys{QStringLiteral("symbol"), QStringLiteral("dataset"), QStringLiteral("trainingDataset"),
                                  QStringLiteral("validationDataset")};
    return keys;
}

// Exactly these four keys must be present for each entry in `configureMargin`; a missing or an
// additional key is refused.
const QSet<QString> &protectionKeys()
{
    static const QSet<QString> keys{QStringLiteral("stopLossMode"), QStringLiteral("stopLossValue"),
                                    QStringLiteral("takeProfitMode"), QStringLiteral("takeProfitValue")};
    return keys;
}

QSet<QString> entryIds(const CompositionContent &content)
{
    QSet<QString> ids;
    for (const CompositionNode &node : content.nodes) {
        if (node.kind == u"entry")
            ids.insert(node.id);
    }
    return ids;
}

// An id without a node is passed over. `configureMargin` has matched the ids with the entry nodes
// before it merges.
void mergeProtections(CompositionContent &content, const QMap<QString, CompositionTextMap> &protections)
{
    for (auto it = protections.cbegin(); it != protections.cend(); ++it) {
        if (CompositionNode *node = content.node(it.key()))
            node->settings.insertAll(it.value());
    }
}

} // namespace

void CompositionContextConfiguration::configure(StrategyComposition &document, const QString &key, const QString &text)
{
    document.change([&](CompositionState &state) { state.content.context.insert(key, text); });
}

void CompositionContextConfiguration::selectDataset(StrategyComposition &document, const QString &datasetId,
                                                    const std::optional<QString> &symbol,
                                                    const std::optional<QString> &timeframe)
{
    // Without a symbol or timeframe the context keeps the one it has.
    document.change([&](CompositionState &state) {
        state.content.context.insert(QStringLiteral("dataset"), datasetId);
        if (symbol)
            state.content.context.insert(QStringLiteral("symbol"), *symbol);
        if (timeframe)
            state.content.context.insert(QStringLiteral("timeframe"), *timeframe);
    });
}

void CompositionContextConfiguration::configureFunding(StrategyComposition &document,
                                                       const QuantBacktestAccount &account,
                                                       const QString &initialCash)
{
    // The context holds texts only, so the account is stored as compact JSON.
    const QString accountText = QString::fromUtf8(Json::compact(account.toJson()));
    document.change([&](CompositionState &state) {
        state.content.context.insert(QStringLiteral("backtestAccount"), accountText);
        state.content.context.insert(QStringLiteral("initialCash"), initialCash);
    });
}

void CompositionContextConfiguration::configureMargin(StrategyComposition &document, bool margin,
                                                      const QString &leverage, const QString &entryPercent,
                                                      const std::optional<QMap<QString, CompositionTextMap>> &protections)
{
    if (margin) {
        // The object is built and dropped at once: its constructor is the only code here that gets
        // to examine leverage and entry percentage before they are stored. Cash mode skips this
        // step.
        const QuantMarginSizing sizing(leverage, entryPercent);
        static_cast<void>(sizing);
    }
    if (protections) {
        const QList<QString> named = protections->keys();
        // Compared as sets, so an entry node without protections is refused just like an id that
        // is no longer an entry node.
        if (QSet<QString>(named.cbegin(), named.cend()) != entryIds(document.content()))
            throw StateError(QStringLiteral("开仓动作已变化，请重新打开策略参数"));
        // The trial runs on a scratch copy restored from the stored form, so
        // it sees exactly what a reload of the document would.
        StrategyComposition scratch = StrategyComposition::restore(document.toJson());
        CompositionContent trial = scratch.content();
        // The trial requires protection, as the real change will, so the issues are those of the
        // resulting state.
        trial.context.insert(QStringLiteral("requireProtection"), QStringLiteral("true"));
        for (auto it = protections->cbegin(); it != protections->cend(); ++it) {
            const QList<QString> keys = it.value().keys();
            if (QSet<QString>(keys.cbegin(), keys.cend()) != protectionKeys())
                throw StateError(QStringLiteral("止损止盈配置不完整"));
        }
        mergeProtections(trial, *protections);
        const QStringList issues = CompositionProtectionIssues::protectionIssues(trial);
        if (!issues.isEmpty())
            throw FormatException(issues.join(QStringLiteral("；")));
    }
    // Cash stores a leverage of "1" whatever was passed in, and leaves `accountMode` as it is.
    // Without `protections`, the protection requirement and the node settings also stay as they
    // are.
    document.change([&](CompositionState &state) {
        CompositionTextMap &context = state.content.context;
        context.insert(QStringLiteral("capitalModel"), margin ? QStringLiteral("linear_margin") : QStringLiteral("cash"));
        context.insert(QStringLiteral("leverage"), margin ? leverage : QStringLiteral("1"));
        context.insert(QStringLiteral("entryPercent"), entryPercent);
        if (margin)
            context.insert(QStringLiteral("accountMode"), QStringLiteral("margin"));
        if (protections) {
            context.insert(QStringLiteral("requireProtection"), QStringLiteral("true"));
            mergeProtections(state.content, *protections);
        }
    });
}

void CompositionContextConfiguration::configureProductScope(StrategyComposition &document, const QString &scope)
{
    if (scope != u"fixed" && scope != u"any")
        throw ArgumentError(scope, QStringLiteral("scope"));
    // Choosing the current scope again makes no change, so "any" does not blank the settings a
    // second time.
    if (document.settings().value(u"productScope") == scope)
        return;
    document.change([&](CompositionState &state) {
        state.content.context.insert(QStringLiteral("productScope"), scope);
        // "fixed" only records the scope; values blanked by an earlier "any" are not brought back.
        if (scope != u"any")
            return;
        for (const QString &key : scopedSettings())
            state.content.context.insert(key, QString());
        for (CompositionNode &node : state.content.nodes) {
            for (const QString &key : scopedSettings()) {
                // Only keys the node already has are blanked, so no node gains a setting its kind
                // may not use.
                if (node.settings.contains(key))
                    node.settings.insert(key, QString());
            }
        }
    });
}

// `copyRevision` is compared with the document's present revision to tell whether the document has
// moved on since.
void CompositionContextConfiguration::applyConfiguration(StrategyComposition &document,
                                                         const StrategyComposition &copy, qint64 copyRevision)
{
    QStringList ids;
    for (const CompositionNode &node : document.nodes())
        ids.append(node.id);
    QStringList copyIds;
    for (const CompositionNode &node : copy.nodes())
        copyIds.append(node.id);
    // The id lists must agree in order as well as content, because the settings below are paired
    // by index: with a, b against b, a each node would receive the other's settings.
    if (copyRevision != document.revision() || document.hasPendingSource() || copy.projectId() != document.projectId()
        || ids != copyIds)
        throw StateError(QStringLiteral("策略已发生变化，请重新打开设置。"));
    // Identical settings end the call without a change. The node loop stops at the first
    // difference.
    bool same = Json::compact(document.settings().toJson()) == Json::compact(copy.settings().toJson());
    for (qsizetype i = 0; same && i < ids.size(); ++i)
        same = document.nodes()[i].settings.sameEntries(copy.nodes()[i].settings);
    if (same)
        return;
    const CompositionContent edited = copy.content();
    // Only the context and the node settings are taken over; other edits made in the copy, such as
    // to its parameters, stay behind.
    document.change([&](CompositionState &state) {
        state.content.context = edited.context;
        for (qsizetype i = 0; i < state.content.nodes.size(); ++i)
            state.content.nodes[i].settings = edited.nodes[i].settings;
    });
}

// A context without the key gives nothing, while a stored JSON value that is not an object is an
// error, so the caller can tell an unset account from a malformed one.
std::optional<QuantBacktestAccount> CompositionContextConfiguration::backtestAccount(const CompositionTextMap &context)
{
    const QString *text = context.find(u"backtestAccount");
    if (!text)
        return std::nullopt;
    const JsonValue json = Json::parse(*text);
    if (!json.isObject())
        throw CompositionTypeError(QStringLiteral("\"backtestAccount\" must be an object"));
    return QuantBacktestAccount::fromJson(json.asObject());
}

} // namespace tavrin
