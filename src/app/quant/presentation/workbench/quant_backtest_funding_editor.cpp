/*
 * Builds the form for a backtest's simulated account and the cash one run may use, from the values
 * in inputs_. The editor never changes those values itself: a choice, a keystroke or a saved
 * account goes out through the callbacks, and the host answers with setInputs, which runs rebuild.
 * rebuild makes fresh views around the one lasting cash field, then arrange places the account
 * block and that field beside or below each other, as it also does on a resize. editAccount is a
 * coroutine that runs the account dialog and reports the saved account once the dialog has closed.
 */
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/workbench/controllers/quant_backtest_funding.h"
#include "app/quant/presentation/workbench/quant_workbench_field.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/theme/text_scale.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel *note(const QString &text, const QColor &color, QWidget *parent, int px = 11, int weight = QFont::Normal)
{
    QLabel *label = dataLabel(text, px, color, parent, weight, true);
    label->setFont(quantWorkbenchFont(px, weight));
    return label;
}

QPushButton *outlined(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(fullDesktopText(text), parent);
    button->setProperty("quantRole", QStringLiteral("outlined"));
    button->setMinimumHeight(quantControlHeight(parent));
    return button;
}

} // namespace

QuantBacktestFundingEditor::QuantBacktestFundingEditor(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    QuantWorkbenchScope::apply(*this);
    rebuild();
}

void QuantBacktestFundingEditor::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    rebuild();
}

void QuantBacktestFundingEditor::rebuild()
{
    // The allocation field outlives rebuilds, so that a host that rebuilds
    // on every keystroke never interrupts the typing; only a host value
    // that differs from its text replaces it. The rest is built anew, and
    // the old views go once the callback that asked for this has returned.
    if (!budget_) {
        budget_ = new QuantWorkbenchInput({QStringLiteral("最大可用资金"), {}, QStringLiteral("backtest-maximum-cash"), true,
                                           {}, nullptr, QuantInputType::unsignedDecimal},
                                          this);
        // The first text is set before textChanged is connected, so the host is not told of the
        // value it has just supplied.
        budget_->edit()->setText(inputs_.initialCash);
        // The lambda reads inputs_ at each keystroke, so this one connection keeps working with
        // the callbacks of later setInputs calls.
        connect(budget_->edit(), &QLineEdit::textChanged, this, [this](const QString &text) {
            if (inputs_.onInitialCashChanged)
                inputs_.onInitialCashChanged(text);
        });
    }
    // arrange has put the field inside the old content, and a parent deletes its children. Taking
    // the field back here, before that content is let go, is what keeps it alive.
    budget_->setParent(this);
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    // A widget accepts a new layout only once its old one is gone. Deleting a layout leaves the
    // widgets alone, and on the first run there is none, which delete accepts.
    delete layout();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    outer->addWidget(content_);
    QWidget *host = content_;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!inputs_.compact) {
        column->addWidget(note(fullDesktopText(QStringLiteral("回测账户与资金")), palette.text, host, 12, QFont::DemiBold));
        column->addSpacing(10);
    }
    QList<std::pair<QString, QString>> options;
    // The options shown and the lookup in choose use this same list, so an id picked in the select
    // is found again as a whole account. The lambda holds its own copy, since the local ends with
    // this method.
    const QList<QuantBacktestAccount> choices =
        QuantBacktestFunding::choices(inputs_.account, inputs_.accounts, inputs_.quoteCurrency);
    for (const QuantBacktestAccount &account : choices)
        options.append({account.id(), QuantBacktestFunding::label(account)});
    selection_ = new QWidget(host);
    auto *block = new QVBoxLayout(selection_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    // Stays empty while the editor is disabled, so the select then has no callback through which
    // to report a choice.
    std::function<void(const QString &)> choose;
    if (inputs_.enabled)
        choose = [this, choices](const QString &id) {
            for (const QuantBacktestAccount &account : choices)
                if (account.id() == id && inputs_.onAccountChanged)
                    inputs_.onAccountChanged(account);
        };
    const QString label = QStringLiteral("回测账户（模拟）");
    choice_ = new QuantWorkbenchSelect({inputs_.compact ? QString() : label, inputs_.account.id(), options, choose,
                                        QStringLiteral("backtest-account-selection"),
                                        QStringLiteral("backtest-account-option-"), false},
                                       selection_);
    // In the compact form the surrounding field carries the label and the select gets an empty
    // one; giving it to both would show it twice.
    block->addWidget(inputs_.compact ? new QuantWorkbenchField(label, choice_, selection_) : choice_);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    create_ = outlined(QStringLiteral("新建账户"), selection_);
    create_->setObjectName(QStringLiteral("backtest-account-create"));
    edit_ = outlined(QStringLiteral("编辑账户"), selection_);
    edit_->setObjectName(QStringLiteral("backtest-account-edit"));
    create_->setEnabled(inputs_.enabled);
    edit_->setEnabled(inputs_.enabled);
    connect(create_, &QPushButton::clicked, this,
            [this] { startDetached(editAccount(true), QStringLiteral("creating a simulated account")); });
    connect(edit_, &QPushButton::clicked, this,
            [this] { startDetached(editAccount(false), QStringLiteral("editing a simulated account")); });
    buttons->addWidget(create_);
    buttons->addWidget(edit_);
    buttons->addStretch(1);
    block->addLayout(buttons);
    // setText moves the cursor to the end, so a text that already matches is left alone.
    if (budget_->edit()->text() != inputs_.initialCash)
        budget_->edit()->setText(inputs_.initialCash);
    budget_->edit()->setEnabled(inputs_.enabled);
    // Set on every rebuild because the field outlives them while the quote currency may change;
    // the label given at its creation names no currency.
    budget_->labelView()->setText(fullDesktopText(QStringLiteral("最大可用资金（") + inputs_.quoteCurrency +
                                                  QStringLiteral("）")));
    auto *holder = new QWidget(host);
    grid_ = new QGridLayout(holder);
    grid_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    column->addSpacing(8);
    const QuantBacktestAccount &account = inputs_.account;
    // The currency fills both places marked %2: with 100000 available, EUR and 5000 allocated, the
    // line gives 100000 EUR and 5000 EUR.
    summary_ = note(fullDesktopText(QStringLiteral("账户可用：%1 %2 · 本次分配：%3 %2")
                                        .arg(account.availableCash(), account.currency(), inputs_.initialCash)),
                    palette.muted, host);
    summary_->setObjectName(QStringLiteral("backtest-funding-summary"));
    column->addWidget(summary_);
    column->addSpacing(4);
    column->addWidget(note(fullDesktopText(QStringLiteral(
                                "每次回测只注入分配资金，费用从中扣除，盈亏在该副本内滚动；不连接实盘账户。")),
                           palette.muted, host));
    error_ = note({}, palette.error, host);
    error_->setObjectName(QStringLiteral("backtest-funding-error"));
    error_->setContentsMargins(0, 5, 0, 0);
    // The amount is judged only here, on the host's value. A typed amount therefore gets its
    // error, and its place in the summary above, when the host hands it back through setInputs.
    const std::optional<QString> error = account.allocationError(inputs_.initialCash, inputs_.quoteCurrency);
    error_->setText(error ? fullDesktopText(*error) : QString());
    error_->setVisible(error.has_value());
    column->addWidget(error_);
    // Must come last: grid_ is new and empty, and until this call neither the account block nor
    // the cash field has a place in it.
    arrange();
}

void QuantBacktestFundingEditor::arrange()
{
    // The threshold grows with the text: at scale 1.5 the two stand side by side from 620 × 1.5 =
    // 930 px. The compact form stacks them at any width.
    const bool wide = !inputs_.compact && width() >= wideWidth * textScaleOf(this);
    // Resizes that keep the shape cost nothing. The count matters after a rebuild, when wide_ may
    // still be right but the new grid holds nothing yet.
    if (wide == wide_ && grid_->count() > 0)
        return;
    wide_ = wide;
    // Both calls do nothing when the widget is not in the grid, as after a rebuild.
    grid_->removeWidget(selection_);
    grid_->removeWidget(budget_);
    // A grid keeps its column stretches after the widgets have left. Without this reset, going
    // from wide to stacked would leave column 1 with stretch 1, and half the width would stay
    // empty.
    for (int i = 0; i < 2; ++i) {
        grid_->setColumnStretch(i, 0);
        grid_->setRowMinimumHeight(i, 0);
    }
    if (wide) {
        grid_->setHorizontalSpacing(16);
        grid_->setVerticalSpacing(0);
        grid_->addWidget(selection_, 0, 0, Qt::AlignTop);
        grid_->addWidget(budget_, 0, 1, Qt::AlignTop);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        grid_->setVerticalSpacing(12);
        grid_->addWidget(selection_, 0, 0);
        grid_->addWidget(budget_, 1, 0);
        grid_->setColumnStretch(0, 1);
    }
}

void QuantBacktestFundingEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can cross the threshold either way, so the shape is decided anew from the width
    // just set.
    arrange();
}

QCoro::Task<void> QuantBacktestFundingEditor::editAccount(bool creating)
{
    // The editor may be destroyed while the dialog is open or during the wait after it, so past
    // the first co_await it is reached only through this pointer.
    const QPointer<QuantBacktestFundingEditor> self(this);
    // Empty when creating, which gives the fields their starting texts and tells confirm that
    // there is no account to change.
    const std::optional<QuantBacktestAccount> edited =
        creating ? std::nullopt : std::optional<QuantBacktestAccount>(inputs_.account);
    // The currency and the save callback are copied for the dialog's whole life, so confirming
    // does not reach into the editor, and a setInputs in the meantime does not alter what is being
    // edited.
    const QString quote = inputs_.quoteCurrency;
    const auto save = inputs_.saveAccount;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *body = new QWidget;
    QuantWorkbenchScope::applyToDialogBody(*body, this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *name = new QuantWorkbenchInput({QStringLiteral("账户名称"), {}, QStringLiteral("backtest-account-name")}, body);
    name->edit()->setText(edited ? edited->name() : QStringLiteral("我的模拟账户"));
    column->addWidget(name);
    column->addSpacing(12);
    auto *cash = new QuantWorkbenchInput({QStringLiteral("可用资金（") + quote + QStringLiteral("）"), {},
                                          QStringLiteral("backtest-account-balance"), true, {}, nullptr,
                                          QuantInputType::unsignedDecimal},
                                         body);
    cash->edit()->setText(edited ? edited->availableCash() : QStringLiteral("100000"));
    column->addWidget(cash);
    QLabel *message = note({}, palette.error, body);
    message->setObjectName(QStringLiteral("backtest-account-message"));
    message->setContentsMargins(0, 8, 0, 0);
    message->setVisible(false);
    column->addWidget(message);
    // Shared by canConfirm, which fills it, and the result callback, which reads it. The lambdas
    // are copied into function objects, so a plain captured optional would give each its own copy.
    auto result = std::make_shared<std::optional<QuantBacktestAccount>>();
    FullDesktopDialogSpec spec;
    spec.title = creating ? QStringLiteral("新建模拟回测账户") : QStringLiteral("编辑模拟回测账户");
    spec.subtitle = QStringLiteral("仅用于离线回测，每次运行使用独立账户副本");
    spec.maxWidth = 420;
    spec.body = body;
    spec.confirmLabel = QStringLiteral("保存账户");
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmButtonKey = QStringLiteral("backtest-account-save");
    // The lambda below may be held longer than the dialog's widgets; these pointers turn null when
    // the widgets go, and confirming is then refused.
    QPointer<QuantWorkbenchInput> nameField(name);
    QPointer<QuantWorkbenchInput> cashField(cash);
    QPointer<QLabel> messageLine(message);
    // More than a check: confirm is handed the save callback too, so a refused input and a failed
    // save take the same path, where the exception's text goes to the message line and false is
    // returned.
    spec.canConfirm = [=] {
        if (!nameField || !cashField)
            return false;
        try {
            *result = QuantBacktestFunding::confirm(edited, nameField->edit()->text(), cashField->edit()->text(), quote,
                                                    save);
            return true;
        } catch (const std::exception &failure) {
            if (messageLine) {
                messageLine->setText(fullDesktopText(exceptionText(failure)));
                messageLine->setVisible(true);
            }
            return false;
        }
    };
    // value() throws on an empty optional, so the result may be read only after canConfirm has
    // returned true.
    const FullDesktopDialog<QuantBacktestAccount> dialog(std::move(spec), [result] { return result->value(); });
    QCoro::Task<std::optional<QuantBacktestAccount>> shown = dialog.open(this);
    const std::optional<QuantBacktestAccount> chosen = co_await std::move(shown);
    // The wait runs after a cancel as well as after a save, and the host hears of the account only
    // when it is over.
    co_await Clock::current().delay(std::chrono::milliseconds(250));
    // A cancelled dialog gives no account and the host hears nothing. The callback is read from
    // the editor now, not at opening, so a setInputs made while the dialog was open counts.
    if (chosen && self && self->inputs_.onAccountChanged)
        self->inputs_.onAccountChanged(*chosen);
}

} // namespace tavrin
