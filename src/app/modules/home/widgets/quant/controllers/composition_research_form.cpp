#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"

namespace tavrin {

CompositionResearchForm::CompositionResearchForm(QuantCompositionEditorController &editor) : editor_(editor) {}

StrategyComposition *CompositionResearchForm::composition() const
{
    return editor_.d();
}

CompositionDatasets CompositionResearchForm::datasets() const
{
    return CompositionDatasets(editor_.options().datasets);
}

bool CompositionResearchForm::python() const
{
    return editor_.document().isPython();
}

QString CompositionResearchForm::projectLine() const
{
    const StrategyComposition *d = composition();
    if (!d)
        return QString();
    return fullDesktopText(QStringLiteral("项目 ")) + d->projectId() + fullDesktopText(QStringLiteral(" · 草稿 r"))
        + QString::number(d->revision());
}

QString CompositionResearchForm::context(const QString &key) const
{
    const StrategyComposition *d = composition();
    return d ? d->settings().value(key) : QString();
}

CompositionChoices CompositionResearchForm::datasetChoices() const
{
    const QList<JsonObject> &records = editor_.options().datasets;
    CompositionChoices choices;
    choices << std::pair{QString(), records.isEmpty() ? QStringLiteral("暂无可用历史行情，请刷新或导入")
                                                      : fullDesktopText(QStringLiteral("请选择历史行情（")) + QString::number(records.size())
                                                            + fullDesktopText(QStringLiteral(" 份可用）"))};
    for (const JsonObject &record : records) {
        const QString id = CompositionDatasets::idOf(record);
        const QString label = CompositionDatasets::label(record);
        bool replaced = false;
        for (auto &[value, shown] : choices) {
            if (value == id && &value != &choices.first().first) {
                shown = label;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            choices << std::pair{id, label};
    }
    return choices;
}

CompositionChoices CompositionResearchForm::timeframeChoices()
{
    CompositionChoices choices;
    for (const QString &period : CompositionTimeframes::all())
        choices << std::pair{period, CompositionTimeframes::label(period)};
    return choices;
}

void CompositionResearchForm::chooseDataset(const QString &datasetId)
{
    editor_.act([this, datasetId] { selectDataset(datasetId); });
}

void CompositionResearchForm::chooseTimeframe(const QString &timeframe)
{
    editor_.act([this, timeframe] {
        CompositionContextConfiguration::configure(*composition(), QStringLiteral("timeframe"), timeframe);
    });
}

void CompositionResearchForm::selectDataset(const QString &datasetId)
{
    StrategyComposition *d = composition();
    if (!d)
        return;
    const CompositionDatasets offered = datasets();
    std::optional<QString> symbol;
    std::optional<QString> timeframe;
    if (const JsonObject *record = offered.find(datasetId)) {
        const JsonValue instrument = record->value(u"instrument");
        if (instrument.isObject() && instrument.asObject().value(u"instrument_id").isString())
            symbol = instrument.asObject().value(u"instrument_id").asString();
        if (record->value(u"timeframe").isString())
            timeframe = record->value(u"timeframe").asString();
    }
    CompositionContextConfiguration::selectDataset(*d, datasetId, symbol, timeframe);
}

void CompositionResearchForm::store(const QString &key, const QString &text)
{
    StrategyComposition *d = composition();
    if (!d)
        return;
    try {
        CompositionContextConfiguration::configure(*d, key, text);
    } catch (const std::exception &error) {
        editor_.setMessage(QuantCompositionEditorController::userMessage(error));
    }
}

QString CompositionResearchForm::quoteCurrency() const
{
    const StrategyComposition *d = composition();
    if (!d)
        return QStringLiteral("USD");
    if (const JsonObject *record = datasets().find(d->settings().value(u"dataset"))) {
        const JsonValue instrument = record->value(u"instrument");
        if (instrument.isObject()) {
            const JsonValue currency = instrument.asObject().value(u"quote_currency");
            if (currency.isString() && !currency.asString().isEmpty())
                return currency.asString();
        }
    }
    if (const std::optional<QuantBacktestAccount> account =
            CompositionContextConfiguration::backtestAccount(d->settings());
        account && !account->currency().isEmpty())
        return account->currency();
    return QStringLiteral("USD");
}

QuantBacktestAccount CompositionResearchForm::fundingAccount() const
{
    const StrategyComposition *d = composition();
    if (d) {
        if (std::optional<QuantBacktestAccount> stored =
                CompositionContextConfiguration::backtestAccount(d->settings()))
            return *stored;
    }
    const QString currency = quoteCurrency();
    return QuantBacktestAccount(QStringLiteral("simulation:") + currency, QStringLiteral("默认模拟账户"), currency,
                                context(QStringLiteral("initialCash")));
}

void CompositionResearchForm::chooseAccount(const QuantBacktestAccount &account)
{
    editor_.act([this, account] {
        CompositionContextConfiguration::configureFunding(*composition(), account,
                                                          context(QStringLiteral("initialCash")));
    });
}

void CompositionResearchForm::changeCash(const QString &cash)
{
    editor_.act(
        [this, cash] { CompositionContextConfiguration::configureFunding(*composition(), fundingAccount(), cash); });
}

QList<CompositionResearchForm::Field> CompositionResearchForm::rangeFields()
{
    return {{QStringLiteral("开始时间（UTC）"), QStringLiteral("range-start"), QStringLiteral("start"), 240},
            {QStringLiteral("结束时间（UTC）"), QStringLiteral("range-end"), QStringLiteral("end"), 240},
            {QStringLiteral("开始前预热根数"), QStringLiteral("range-warmup"), QStringLiteral("warmupBars"), 160}};
}

QList<CompositionResearchForm::Field> CompositionResearchForm::extraFields()
{
    return {{compositionFieldLabel(QStringLiteral("slippageBps")), QStringLiteral("research-slippageBps"),
             QStringLiteral("slippageBps"), 170}};
}

QList<CompositionResearchForm::ActionRow> CompositionResearchForm::actionRows() const
{
    QList<ActionRow> rows;
    const StrategyComposition *d = composition();
    if (!d)
        return rows;
    for (const CompositionNode &node : d->nodes()) {
        if (node.isAction())
            rows << ActionRow{node.id, QString::number(rows.size() + 1) + QStringLiteral(". ") + editor_.translated(node.label) + QStringLiteral(" · ")
                                           + node.id};
    }
    return rows;
}

void CompositionResearchForm::moveAction(const QString &nodeId, int offset)
{
    editor_.act([this, nodeId, offset] {
        CompositionNodeEditing::moveAction(*composition(), CompositionNodeId(nodeId), offset);
    });
}

void CompositionResearchForm::freezeTest()
{
    editor_.act([this] {
        StrategyComposition *d = composition();
        const CompositionDatasets offered = datasets();
        offered.validateDataset(*d, QStringLiteral("dataset"));
        offered.validateDataBindings(*d);
        CompositionRunCompiler::prepare(*d);
    });
}

std::optional<QString> CompositionResearchForm::preparedInput() const
{
    const StrategyComposition *d = composition();
    return d ? d->preparedInput() : std::nullopt;
}

int CompositionResearchForm::compactFieldWidth(int available)
{
    return available >= 700 ? 190 : std::max(0, (available - 12) / 2);
}

bool CompositionResearchForm::compactSideBySide(int available)
{
    return available >= 760;
}

} // namespace tavrin
