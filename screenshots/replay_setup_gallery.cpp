#include "screenshots/replay_setup_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/presentation/workbench/quant_backtest_fee_editor.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/theme/text_scale.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/screen_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A page in the panel colour holding the editors over one composition it
// owns, as the research settings show them.
class SetupPage final : public QWidget {
public:
    enum class Kind { sizingCash, sizingMargin, funding };

    SetupPage(Kind kind, double textScale)
    {
        KeyTranslator::install();
        composition_.loadExample();
        setAutoFillBackground(true);
        QuantWorkbenchScope::apply(*this);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        auto *body = new QWidget(scroll->viewport());
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(24, 20, 24, 20);
        column->setSpacing(24);
        // Heights come from the subtree's factor while the editors build.
        if (textScale != 1)
            applyTextScale(*this, textScale);
        if (kind == Kind::funding) {
            auto *fee = new QuantBacktestFeeEditor(QStringLiteral("10"), {}, body);
            column->addWidget(fee);
            auto *refused = new QuantBacktestFeeEditor(QStringLiteral("10"), {}, body);
            refused->input()->edit()->setText(QStringLiteral("100.5"));
            column->addWidget(refused);
            QuantBacktestFundingEditor::Inputs inputs{
                QuantBacktestAccount(QStringLiteral("simulation-custom:1704067200000000"), QStringLiteral("研究账户"),
                                     QStringLiteral("USDT"), QStringLiteral("50000")),
                QStringLiteral("80000"), QStringLiteral("USDT")};
            inputs.accounts = {QuantBacktestAccount(QStringLiteral("simulation-custom:1704067300000000"),
                                                    QStringLiteral("Swing desk"), QStringLiteral("USDT"),
                                                    QStringLiteral("250000"))};
            funding_ = new QuantBacktestFundingEditor(std::move(inputs), body);
            column->addWidget(funding_);
        } else {
            if (kind == Kind::sizingMargin) {
                composition_.configureMargin(true, QStringLiteral("5"), QStringLiteral("20"));
            }
            auto *editor = new QuantStrategySizingEditor({&composition_, QStringLiteral("100000"), QStringLiteral("USDT")}, body);
            column->addWidget(editor);
            if (kind == Kind::sizingMargin)
                if (auto *leverage = editor->findChild<QLineEdit *>(QStringLiteral("strategy-leverage")))
                    leverage->setText(QStringLiteral("1001"));
        }
        column->addStretch(1);
        scroll->setWidget(body);
        // Then every text the editors made takes the factor.
        if (textScale != 1)
            applyTextScale(*this, textScale);
    }

    QuantBacktestFundingEditor *funding() const { return funding_; }

private:
    StrategyComposition composition_{QStringLiteral("project_gallery")};
    QuantBacktestFundingEditor *funding_ = nullptr;
};

ScreenEntry row(const char *name, SetupPage::Kind kind, double scale = 1,
                std::function<QWidget *(QWidget &)> picture = {})
{
    return {QString::fromLatin1(name),
            [kind, scale](const ScreenContext &) -> std::unique_ptr<QWidget> {
                return std::make_unique<SetupPage>(kind, scale);
            },
            {},
            std::move(picture)};
}

QWidget *accountDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        startDetached(page.funding()->editAccount(false), QStringLiteral("gallery account dialog"));
    return FullDesktopDialogRoute::topOf(page.window());
}

// The set-up panel over a real quant service in a folder of its own: an
// imported CSV of BTC-USDT minute bars and a saved strategy that reads a
// quantity, both chosen in the workflow.
class SetupPanelPage final : public QWidget {
public:
    SetupPanelPage()
    {
        KeyTranslator::install();
        setAutoFillBackground(true);
        service_ = QuantApplicationService::create(
            folder_.filePath(QStringLiteral("host-v1")),
            {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(), .environments = {}});
        const QString csv = folder_.filePath(QStringLiteral("bars.csv"));
        QFile file(csv);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
            for (int i = 0; i < 60; ++i) {
                const QString open = QStringLiteral("2026-01-01T00:%1:00Z").arg(i, 2, 10, QLatin1Char('0'));
                const QString close = i == 59 ? QStringLiteral("2026-01-01T01:00:00Z")
                                              : QStringLiteral("2026-01-01T00:%1:00Z").arg(i + 1, 2, 10, QLatin1Char('0'));
                const QString price = QString::number(100 + i % 7);
                file.write(QStringLiteral("BTC-USDT,1m,%1,%2,%3,%3,%3,%3,1,true\n").arg(open, close, price).toUtf8());
            }
            file.close();
        }
        waitAtMost(service_->datasets().importFile(
                       csv, QStringLiteral(R"({"instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT",)"
                                           R"("price_step":"0.01","quantity_step":"1","money_step":"0.01",)"
                                           R"("minimum_quantity":"1","minimum_notional":"1","timezone":"UTC",)"
                                           R"("calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m",)"
                                           R"("source":"exchange export","adjustment":"raw-no-actions",)"
                                           R"("volume_unit":"base_quantity","acquired_at":"2026-01-01T01:00:00Z",)"
                                           R"("performance_start":"2026-01-01T00:00:00Z","sessions":[{"open":)"
                                           R"("2026-01-01T00:00:00Z","close":"2026-01-01T01:00:00Z"}],)"
                                           R"("calendar_version":1})")),
                   std::chrono::seconds(20));
        QuantStrategyDraft draft;
        draft.className = QStringLiteral("Trend");
        draft.instrumentId = QStringLiteral("BTC-USDT");
        draft.name = QStringLiteral("趋势跟随");
        draft.source = QStringLiteral("class Trend(Strategy):\n    q = self.parameters.get('quantity', 2)\n"
                                      "    fast = self.parameters.get('fast', 5)\n");
        draft.timeframe = QStringLiteral("1m");
        const QString strategyId = service_->saveStrategy(draft);
        QuantReplayWorkflow::Hooks hooks;
        hooks.onClearResult = [] {};
        workflow_ = std::make_unique<QuantReplayWorkflow>(
            service_, [this](std::function<void()> listener) { return replay_.subscribe(std::move(listener)); },
            std::move(hooks));
        workflow_->selectStrategy(strategyId);
        if (!service_->datasets().items().isEmpty())
            waitAtMost(workflow_->selectDataset(
                           service_->datasets().items().at(0).asObject().value(u"dataset_id").toString()),
                       std::chrono::seconds(20));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 20);
        panel_ = new QuantReplaySetupPanel(*workflow_, [] {}, nullptr, this);
        column->addWidget(panel_);
    }
    ~SetupPanelPage() override
    {
        delete panel_;
        workflow_->dispose();
        waitAtMost(service_->shutdown(), std::chrono::seconds(20));
    }

    QuantReplayWorkflow &workflow() { return *workflow_; }

private:
    QTemporaryDir folder_;
    std::shared_ptr<QuantApplicationService> service_;
    ListenerList<> replay_;
    std::unique_ptr<QuantReplayWorkflow> workflow_;
    QuantReplaySetupPanel *panel_ = nullptr;
};

ScreenEntry panelRow(const char *name, std::function<QWidget *(QWidget &)> picture = {})
{
    return {QString::fromLatin1(name),
            [](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<SetupPanelPage>(); },
            {},
            std::move(picture)};
}

QWidget *parametersDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPanelPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        if (auto *edit = page.findChild<QWidget *>(QStringLiteral("replay-edit-strategy-parameters")))
            QMetaObject::invokeMethod(edit, "click");
    return FullDesktopDialogRoute::topOf(page.window());
}

QWidget *utcDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPanelPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        if (auto *pick = page.findChild<QWidget *>(QStringLiteral("replay-range-start-pick")))
            QMetaObject::invokeMethod(pick, "click");
    return FullDesktopDialogRoute::topOf(page.window());
}

// The panel after a start the strategy fails: the script is no runnable
// strategy, so the run ends with the workflow's error.
QWidget *startFailed(QWidget &shown)
{
    auto *page = dynamic_cast<SetupPanelPage *>(&shown);
    if (!page || page->workflow().errorText())
        return &shown;
    if (auto *start = shown.findChild<QWidget *>(QStringLiteral("replay-start-backtest")))
        QMetaObject::invokeMethod(start, "click");
    QElapsedTimer waited;
    waited.start();
    while (!page->workflow().errorText() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return &shown;
}

QWidget *advancedOpen(QWidget &shown)
{
    if (auto *toggle = shown.findChild<QWidget *>(QStringLiteral("replay-advanced")))
        QMetaObject::invokeMethod(toggle, "click");
    return &shown;
}

} // namespace

QList<ScreenEntry> replaySetupScreens()
{
    return {
        row("replay_setup_sizing_cash", SetupPage::Kind::sizingCash),
        row("replay_setup_sizing_margin_error", SetupPage::Kind::sizingMargin),
        row("replay_setup_sizing_margin_scaled", SetupPage::Kind::sizingMargin, 1.5),
        row("replay_setup_funding", SetupPage::Kind::funding),
        row("replay_setup_funding_scaled", SetupPage::Kind::funding, 1.5),
        row("replay_setup_account_dialog", SetupPage::Kind::funding, 1, &accountDialog),
        panelRow("replay_setup_panel_draft"),
        panelRow("replay_setup_panel_advanced", &advancedOpen),
        panelRow("replay_setup_panel_error", &startFailed),
        panelRow("replay_setup_parameters_dialog", &parametersDialog),
        panelRow("replay_setup_utc_dialog", &utcDialog),
    };
}

} // namespace tavrin
