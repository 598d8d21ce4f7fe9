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
#include "screenshots/screen_table.h"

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
    };
}

} // namespace tavrin
