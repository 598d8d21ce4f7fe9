/*
 * Edits a strategy definition on three tabs without owning the authoritative copy. An edit makes a
 * changed copy and hands it to the onChange hook; the panel shows it once the owner calls follow
 * with the new definition. Following rebuilds the tab only when the point or tab changed and
 * otherwise just refreshes, which keeps the controls and their focus. Building creates the
 * controls of one tab, and refreshing then fills them, so a build must be followed by a refresh.
 * The strip, the problem box and the footer surround that replaceable content.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_controls.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_tabs.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

// The controls of the current tab that follow the definition.
struct QuantParametersPanel::Fields {
    // Only the controls of the tab on show are set and the rest are null, so each use must check
    // first. QPointer also turns null by itself when its widget is deleted. This one is not
    // touched by a refresh, because a changed point rebuilds the tab.
    QPointer<QWidget> pointStatus;
    QPointer<QuantStrategyTextInput> symbol;
    QPointer<QComboBox> timeframe;
    QPointer<QuantNumberField> fast;
    QPointer<QuantNumberField> slow;
    QPointer<QWidget> periodNote;
    QPointer<QCheckBox> buy;
    QPointer<QCheckBox> close;
    QPointer<QLabel> buyCondition;
    QPointer<QLabel> closeCondition;
    QPointer<QLabel> buyIntent;
    QPointer<QuantNumberField> quantity;
    QPointer<QuantNumberField> stopLoss;
    QPointer<QuantNumberField> takeProfit;
};

namespace {

QLabel *plain(const QString &text, QuantTextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(quantFont(style, parent));
    label->setStyleSheet(QStringLiteral("color:%1").arg(quantStyleColor(style, parent).name()));
    return label;
}

} // namespace

// Builds only the permanent frame. The tab strip and content are missing until the first follow,
// and the definition held before that is just a starting value.
QuantParametersPanel::QuantParametersPanel(Hooks hooks, QWidget *parent)
    : QWidget(parent), hooks_(std::move(hooks)), definition_(StrategyDefinition::dualSma({}, {})),
      fields_(std::make_unique<Fields>())
{
    setObjectName(QStringLiteral("quant-parameters-panel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto *body = new QWidget(scroller);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(8, 8, 8, 8);
    column_->setSpacing(0);
    // The column keeps a fixed order: the problem box at index 0, the tab content inserted later
    // at index 1, and the stretch last. The bottom margin of 7 separates a problem from the
    // content and takes no room while the box is hidden.
    problemBox_ = new QWidget(body);
    auto *problemColumn = new QVBoxLayout(problemBox_);
    problemColumn->setContentsMargins(0, 0, 0, 7);
    problemBox_->setObjectName(QStringLiteral("quant-parameters-problem"));
    column_->addWidget(problemBox_);
    column_->addStretch(1);
    scroller->setWidget(body);
    // Both calls follow setWidget, which would otherwise switch the body's background filling on
    // again.
    scroller->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto *footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("quant-parameters-footer"));
    footer->setStyleSheet(QStringLiteral("#quant-parameters-footer{border-top:1px solid %1;}").arg(FullDesktopPalette::line(this).name()));
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(8, 6, 8, 6);
    footerColumn->setSpacing(4);
    status_ = new QPushButton(footer);
    status_->setObjectName(QStringLiteral("quant-parameters-status"));
    // The button is used as a status display: it is disabled for good and has no click handler,
    // and a refresh changes only its text.
    status_->setEnabled(false);
    status_->setFixedHeight(29);
    status_->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:4px;font-size:10px;}")
                               .arg(FullDesktopPalette::muted(this).name(), FullDesktopPalette::line(this).name()));
    footerColumn->addWidget(status_);
    auto *run = new QPushButton(QStringLiteral("▶ ") + fullDesktopText(QStringLiteral("运行回测")), footer);
    run->setObjectName(QStringLiteral("quant-parameters-run"));
    run->setMinimumHeight(34);
    run->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:#0B0F14;font-size:11px;font-weight:bold;border:none;border-radius:4px;}")
                           .arg(quantToneColor(QuantSampleTone::positive, this).name()));
    connect(run, &QPushButton::clicked, this, [this] {
        if (hooks_.onRun)
            hooks_.onRun();
    });
    footerColumn->addWidget(run);
    auto *note = new ElidedTextLabel(1, footer);
    note->setObjectName(QStringLiteral("quant-parameters-note"));
    QFont noteFont = font();
    noteFont.setPixelSize(8);
    note->setTextFont(noteFont);
    note->setTextColor(FullDesktopPalette::gold(this));
    note->setText(fullDesktopText(QStringLiteral("回测结果目前为界面样例，尚未运行本地 Python Runtime。")));
    footerColumn->addWidget(note);

    outer->addWidget(scroller, 1);
    outer->addWidget(footer);
}

// Defined here, where Fields is a complete type, because the unique_ptr needs that to delete it.
QuantParametersPanel::~QuantParametersPanel() = default;

// The point is kept by address and must outlive its use here, while the definition is copied. Both
// are stored before the build, which reads them for its starting values.
void QuantParametersPanel::follow(const OptimizationResultPoint *point, const StrategyDefinition &definition, bool busy)
{
    // Taken as a copy before showPoint, since that call may switch the form to another tab and the
    // comparison below needs the old name.
    const QString tabBefore = form_.tab();
    form_.showPoint(point ? std::optional<QString>(point->id()) : std::nullopt);
    // Points are compared by address, not by content. The same address on the same tab leads to a
    // refresh alone, so a field that triggered this call through the onChange hook survives it.
    const bool pointChanged = point != point_;
    point_ = point;
    definition_ = definition;
    busy_ = busy;
    if (!built_ || form_.tab() != tabBefore || pointChanged)
        buildTab();
    refresh();
}

void QuantParametersPanel::selectTab(const QString &tab)
{
    form_.selectTab(tab);
    buildTab();
    refresh();
}

// Leaves definition_ unchanged. If the owner ignores the change or no hook is set, the next edit
// starts again from the old definition.
void QuantParametersPanel::send(StrategyDefinition changed)
{
    if (hooks_.onChange)
        hooks_.onChange(std::move(changed));
}

void QuantParametersPanel::buildTab()
{
    built_ = true;
    delete tabs_;
    // The strip is made anew so that it marks the current tab. Its callback is queued because
    // selectTab comes back here and deletes the strip, which must first have left its own handler.
    tabs_ = new QuantSampleTabs(QuantParametersForm::tabs, form_.tab(), true, [this](const QString &tab) {
        QMetaObject::invokeMethod(this, [this, tab] { selectTab(tab); }, Qt::QueuedConnection);
    }, this);
    tabs_->setFixedHeight(30);
    // The cast relies on the vertical layout set in the constructor. Index 0 puts the strip above
    // the scroll area and the footer.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, tabs_);

    // Deletes every control of the previous tab at once, so none of them may be in the middle of a
    // signal here. Clearing the pointers next leaves null for whatever the new tab does not
    // create.
    delete content_;
    *fields_ = {};
    content_ = new QWidget(problemBox_->parentWidget());
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Fields &f = *fields_;
    const QString &tab = form_.tab();
    // The literals here and in the next branch must match names in the form's tab list exactly. A
    // name that matches neither falls through to the last branch, which shows the product and
    // period fields.
    if (tab == u"交易规则") {
        QLabel *intro = plain(fullDesktopText(QStringLiteral("规则按 K 线收盘后检查。上穿/下穿要求比较前后两根有效均线值。")),
                              QuantTextStyle::muted, content_);
        intro->setWordWrap(true);
        column->addWidget(intro);
        column->addSpacing(8);
        // Makes one rule card and returns its parts through the pointer references. Both labels
        // start empty: a refresh writes the texts that depend on the definition. Capturing by
        // reference is fine because the lambda is used only during this build.
        const auto card = [&](const QString &title, QPointer<QCheckBox> &toggle, QPointer<QLabel> &condition,
                              QPointer<QLabel> &intent, std::function<void(bool)> onToggle) {
            auto *box = new QFrame(content_);
            box->setObjectName(QStringLiteral("quant-rule-card"));
            box->setStyleSheet(QStringLiteral("#quant-rule-card{border:1px solid %1;border-radius:4px;}").arg(FullDesktopPalette::line(this).name()));
            auto *inner = new QVBoxLayout(box);
            inner->setContentsMargins(8, 6, 8, 6);
            inner->setSpacing(3);
            auto *head = new QHBoxLayout;
            head->addWidget(plain(fullDesktopText(title), QuantTextStyle::title, box), 1);
            toggle = new QCheckBox(box);
            // The name uses the untranslated title, so it is the same in every language and
            // differs between the two cards.
            toggle->setObjectName(QStringLiteral("quant-rule-switch-") + title);
            // The clicked signal comes from the user only. With toggled, the setChecked call in a
            // refresh would send a change back to the owner.
            connect(toggle, &QCheckBox::clicked, this, [onToggle](bool on) { onToggle(on); });
            head->addWidget(toggle);
            inner->addLayout(head);
            condition = plain(QString(), QuantTextStyle::small, box);
            inner->addWidget(condition);
            intent = plain(QString(), QuantTextStyle::small, box);
            QFont intentFont = intent->font();
            intentFont.setWeight(QFont::DemiBold);
            intent->setFont(intentFont);
            intent->setStyleSheet(QStringLiteral("color:%1").arg(FullDesktopPalette::blue(this).name()));
            inner->addWidget(intent);
            column->addWidget(box);
            column->addSpacing(6);
        };
        // Not kept in Fields because its text is constant and is set once below; no refresh needs
        // to find it.
        QPointer<QLabel> closeIntent;
        // Reads definition_ when clicked, not when the card is built, so the change applies to the
        // latest definition followed.
        card(QStringLiteral("买入条件"), f.buy, f.buyCondition, f.buyIntent, [this](bool on) {
            StrategyDefinition::Changes changes;
            changes.buyEnabled = on;
            send(definition_.copyWith(changes));
        });
        card(QStringLiteral("平仓条件"), f.close, f.closeCondition, closeIntent, [this](bool on) {
            StrategyDefinition::Changes changes;
            changes.closeEnabled = on;
            send(definition_.copyWith(changes));
        });
        closeIntent->setText(QStringLiteral("→ ") + fullDesktopText(QStringLiteral("平仓意图")));
        column->addWidget(quantFieldCaption(QStringLiteral("买入股数"), content_));
        // The field works in double, so the whole share count is widened here, and the form's
        // withQuantity makes the changed definition from what is typed.
        f.quantity = new QuantNumberField(static_cast<double>(definition_.quantity), QStringLiteral("股"), [this](double typed) {
            send(QuantParametersForm::withQuantity(definition_, typed));
        }, content_);
        f.quantity->setObjectName(QStringLiteral("quant-parameters-quantity"));
        column->addWidget(f.quantity);
        column->addSpacing(8);
        column->addWidget(quantInlineValidation(
            QStringLiteral("SDK 当前返回买入/平仓信号，不包含委托数量；此处股数先保存在策略定义中，尚不会提交订单或影响真实撮合。"), content_));
    } else if (tab == u"风险控制") {
        column->addWidget(quantInlineValidation(
            QStringLiteral("本地风险参数用于策略定义展示。当前 Python SDK 不执行本地止损/止盈，也不能替代服务器端交易风控。"), content_));
        column->addWidget(quantFieldCaption(QStringLiteral("固定止损"), content_));
        // The percent sign is only a label over the field; the number typed goes to the form
        // without it.
        f.stopLoss = new QuantNumberField(definition_.stopLossPercent, QStringLiteral("%"), [this](double typed) {
            send(QuantParametersForm::withStopLoss(definition_, typed));
        }, content_);
        f.stopLoss->setObjectName(QStringLiteral("quant-parameters-stop-loss"));
        column->addWidget(f.stopLoss);
        column->addWidget(quantFieldCaption(QStringLiteral("固定止盈"), content_));
        f.takeProfit = new QuantNumberField(definition_.takeProfitPercent, QStringLiteral("%"), [this](double typed) {
            send(QuantParametersForm::withTakeProfit(definition_, typed));
        }, content_);
        f.takeProfit->setObjectName(QStringLiteral("quant-parameters-take-profit"));
        column->addWidget(f.takeProfit);
    } else {
        // Shows the point as it is now. A later point gets its own widget because follow rebuilds
        // the tab when the address changes.
        f.pointStatus = quantOptimizationPointStatus(point_, content_);
        column->addWidget(f.pointStatus);
        column->addWidget(quantFieldCaption(QStringLiteral("交易产品"), content_));
        f.symbol = new QuantStrategyTextInput(definition_.symbol, [this](const QString &typed) {
            StrategyDefinition::Changes changes;
            changes.symbol = typed;
            send(definition_.copyWith(changes));
        }, content_);
        f.symbol->setObjectName(QStringLiteral("quant-parameters-symbol"));
        column->addWidget(f.symbol);
        column->addWidget(quantFieldCaption(QStringLiteral("K 线周期"), content_));
        f.timeframe = new QComboBox(content_);
        f.timeframe->setObjectName(QStringLiteral("quant-parameters-timeframe"));
        f.timeframe->addItems(QuantParametersForm::timeframes);
        f.timeframe->setFixedHeight(25);
        f.timeframe->setFont(quantFont(QuantTextStyle::small, this));
        f.timeframe->setStyleSheet(QStringLiteral("QComboBox{background:%1;color:%2;border:1px solid %3;border-radius:3px;padding:0 6px;font-size:10px;}")
                                       .arg(FullDesktopPalette::canvas(this).name(), FullDesktopPalette::text(this).name(),
                                            FullDesktopPalette::line(this).name()));
        // The activated signal is sent for a user's choice and not for setCurrentIndex, so a
        // refresh does not report a change. The items were added from the same list, so the index
        // finds the matching entry; an index outside it would give an empty string.
        connect(f.timeframe, &QComboBox::activated, this, [this](int index) {
            StrategyDefinition::Changes changes;
            changes.timeframe = QuantParametersForm::timeframes.value(index);
            send(definition_.copyWith(changes));
        });
        column->addWidget(f.timeframe);
        column->addWidget(quantFieldCaption(QStringLiteral("短期 SMA 周期"), content_));
        f.fast = new QuantNumberField(static_cast<double>(definition_.fastPeriod), QStringLiteral("根"), [this](double typed) {
            send(QuantParametersForm::withFastPeriod(definition_, typed));
        }, content_);
        f.fast->setObjectName(QStringLiteral("quant-parameters-fast"));
        column->addWidget(f.fast);
        column->addWidget(quantFieldCaption(QStringLiteral("长期 SMA 周期"), content_));
        f.slow = new QuantNumberField(static_cast<double>(definition_.slowPeriod), QStringLiteral("根"), [this](double typed) {
            send(QuantParametersForm::withSlowPeriod(definition_, typed));
        }, content_);
        f.slow->setObjectName(QStringLiteral("quant-parameters-slow"));
        column->addWidget(f.slow);
        // Always created and then shown or hidden by a refresh, so it can appear while a period is
        // being typed without rebuilding the fields.
        f.periodNote = quantInlineValidation(QStringLiteral("短期周期必须小于长期周期。"), content_);
        // Replaces the general name the helper gave it, so this note can be told apart from the
        // others.
        f.periodNote->setObjectName(QStringLiteral("quant-parameters-period-note"));
        f.periodNote->setContentsMargins(0, 6, 0, 0);
        column->addWidget(f.periodNote);
    }
    // Index 1 lies between the problem box and the final stretch, which keeps the content at the
    // top.
    column_->insertWidget(1, content_);
}

// Copies definition_ and busy_ into the controls that exist. It sends nothing to the owner,
// because the setters used here do not emit the signals the edits are connected to.
void QuantParametersPanel::refresh()
{
    const std::optional<QString> problem = QuantParametersForm::problem(definition_);
    // Direct children only, because deleting a note also deletes its labels. A recursive search
    // would list those labels too, and they would then be deleted twice.
    const QList<QWidget *> old = problemBox_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    qDeleteAll(old);
    if (problem) {
        QWidget *note = quantInlineValidation(*problem, problemBox_);
        problemBox_->layout()->addWidget(note);
    }
    // Hidden without a problem, so that its margin leaves no gap above the content.
    problemBox_->setVisible(problem.has_value());

    status_->setText(busy_ ? fullDesktopText(QStringLiteral("运行中")) : QStringLiteral(">_ ") + fullDesktopText(QStringLiteral("Python IPC 冒烟")));
    Fields &f = *fields_;
    if (f.symbol)
        f.symbol->follow(definition_.symbol);
    // A timeframe that is not in the list gives -1, which leaves the box with no selection instead
    // of showing a wrong one.
    if (f.timeframe)
        f.timeframe->setCurrentIndex(static_cast<int>(QuantParametersForm::timeframes.indexOf(definition_.timeframe)));
    // The number fields receive the value even while focused; each one decides by its focus
    // whether to keep the text being typed.
    if (f.fast)
        f.fast->follow(static_cast<double>(definition_.fastPeriod));
    if (f.slow)
        f.slow->follow(static_cast<double>(definition_.slowPeriod));
    // Only the presence of a note is used from the form; the wording is the one set when the tab
    // was built.
    if (f.periodNote)
        f.periodNote->setVisible(QuantParametersForm::periodNote(definition_).has_value());
    if (f.buy)
        f.buy->setChecked(definition_.buyEnabled);
    if (f.close)
        f.close->setChecked(definition_.closeEnabled);
    if (f.buyCondition)
        f.buyCondition->setText(QuantParametersForm::buyCondition(definition_));
    if (f.closeCondition)
        f.closeCondition->setText(QuantParametersForm::closeCondition(definition_));
    // The arrow is added outside the form's text, in the same way as for the constant intent on
    // the other card.
    if (f.buyIntent)
        f.buyIntent->setText(QStringLiteral("→ ") + QuantParametersForm::buyIntent(definition_));
    if (f.quantity)
        f.quantity->follow(static_cast<double>(definition_.quantity));
    if (f.stopLoss)
        f.stopLoss->follow(definition_.stopLossPercent);
    if (f.takeProfit)
        f.takeProfit->follow(definition_.takeProfitPercent);
}

} // namespace tavrin
