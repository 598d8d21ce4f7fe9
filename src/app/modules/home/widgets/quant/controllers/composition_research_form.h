#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_data_checks.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

class QuantCompositionEditorController;
class StrategyComposition;

using CompositionChoices = QList<std::pair<QString, QString>>;

// The research section ("回测配置") without widgets: what each control of
// the backtest form shows, read afresh from the edited composition and the
// editor's dataset records at every call, and the one composition
// operation each control runs. Choices and the freeze run through the
// editor's `act`; texts are stored as typed, directly.
class CompositionResearchForm {
public:
    explicit CompositionResearchForm(QuantCompositionEditorController &editor);

    StrategyComposition *composition() const;
    CompositionDatasets datasets() const;
    // Whether the draft is a Python project: no execution part.
    bool python() const;

    // "项目 <id> · 草稿 r<revision>".
    QString projectLine() const;
    // The "历史数据集" options: the prompt, then one per record in order
    // (a later record of the same id replaces the earlier label).
    CompositionChoices datasetChoices() const;
    QString context(const QString &key) const;
    // "rt" → "实时", then the other periods as themselves.
    static CompositionChoices timeframeChoices();
    void chooseDataset(const QString &datasetId);
    void chooseTimeframe(const QString &timeframe);
    // Applies a dataset choice: its product and period follow when the
    // record names them; the empty choice sets only the dataset.
    void selectDataset(const QString &datasetId);
    // Stores a typed text under a context key ("symbol", "feeBps",
    // "start", ...); a refusal goes to the message strip.
    void store(const QString &key, const QString &text);

    // The stored backtest account, else the default simulated account of
    // the quote currency holding the initial cash.
    QuantBacktestAccount fundingAccount() const;
    // The chosen dataset's quote currency, else the stored account's, else
    // "USD".
    QString quoteCurrency() const;
    void chooseAccount(const QuantBacktestAccount &account);
    // The first cash edit also stores the default account.
    void changeCash(const QString &cash);

    // The advanced tile's range fields: label, id and context key.
    struct Field {
        QString label;
        QString id;
        QString key;
        int width = 0;
    };
    static QList<Field> rangeFields();
    static QList<Field> extraFields();

    // One row per action node in node order: "n. label · id".
    struct ActionRow {
        QString nodeId;
        QString text;
    };
    QList<ActionRow> actionRows() const;
    void moveAction(const QString &nodeId, int offset);

    // "生成测试请求": the dataset check, the binding check, then the
    // composition's own freeze.
    void freezeTest();
    std::optional<QString> preparedInput() const;

    // The compact form's switches: the product and period fields are 190
    // wide from 700 px on, else half the width; funding and sizing stand
    // side by side from 760 px on.
    static int compactFieldWidth(int available);
    static bool compactSideBySide(int available);

private:
    QuantCompositionEditorController &editor_;
};

} // namespace tavrin
