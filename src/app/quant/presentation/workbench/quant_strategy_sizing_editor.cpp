/*
 * Shows a QuantStrategySizingForm and passes the user's edits to it; the form holds the texts, the
 * widgets only mirror them. An edit goes to the form, whose listener calls refresh to update the
 * widgets in place, while a change in the composition that the form takes over leads to rebuild,
 * which makes all the widgets anew. join keeps the editor registered with the controller of the
 * nearest settings scope, which then asks it for pending edits and flushes them; without a
 * controller the editor has its own apply button. refreshing_ marks the time in which the code
 * itself sets texts, so that these are not taken for edits.
 */
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"

#include "app/quant/presentation/workbench/quant_field_pair.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/workbench/controllers/quant_settings_form_controller.h"
#include "app/quant/presentation/workbench/quant_settings_form_scope.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/wrap_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// These texts double as the kind that QuantProtectionFields::mode and value expect, where anything
// but "stopLoss" means the take-profit.
const QString stopLoss = QStringLiteral("stopLoss");
const QString takeProfit = QStringLiteral("takeProfit");

// Every mode besides percent and atr gets the price unit, and that includes "none".
QString valueUnit(const QString &mode)
{
    if (mode == QLatin1String("percent"))
        return QStringLiteral("（%）");
    if (mode == QLatin1String("atr"))
        return QStringLiteral("（倍）");
    return QStringLiteral("（价格）");
}

QString kindName(const QString &kind)
{
    return kind == stopLoss ? QStringLiteral("止损") : QStringLiteral("止盈");
}

// The composed label is one catalogue text, so that each language orders
// its words itself.
QString valueLabel(const QString &kind, const QString &mode)
{
    // For stopLoss and "percent" this gives 止损值（%）, for takeProfit and "atr" 止盈值（倍）.
    return kindName(kind) + QStringLiteral("值") + valueUnit(mode);
}


// refresh runs after every keystroke that changes the form. Setting an equal text again would send
// the cursor to the end and make typing in the middle of a number impossible.
void setTextKeepingCursor(QLineEdit &edit, const QString &text)
{
    if (edit.text() != text)
        edit.setText(text);
}

// A field that asks for its set width where there is room and gives it up
// in a narrower panel, where the wrap narrows it to the row.
class PreferredWidth final : public QWidget {
public:
    PreferredWidth(QWidget *field, int width, QWidget *parent) : QWidget(parent), width_(width)
    {
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(field);
    }

    // Only the width is fixed; the height still comes from the layout, so it follows the field's
    // own size.
    QSize sizeHint() const override { return {width_, QWidget::sizeHint().height()}; }

private:
    int width_;
};

QLabel *line(const QString &text, const QColor &color, QWidget *parent, int weight = QFont::Normal)
{
    QLabel *label = dataLabel(text, 11, color, parent, weight, true);
    label->setFont(quantWorkbenchFont(11, weight));
    return label;
}

} // namespace

// The composition is dereferenced at once and kept in use, so it must not be null and has to
// outlive its use here.
QuantStrategySizingEditor::QuantStrategySizingEditor(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), form_(std::make_unique<QuantStrategySizingForm>(*inputs_.composition))
{
    QuantWorkbenchScope::apply(*this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Reacts to edits and to the progress of an apply. The test keeps a notification that arises
    // while the widgets are being filled from starting a second refresh inside the first.
    formSubscription_ = form_->subscribe([this] {
        if (!refreshing_)
            refresh();
    });
    // Most widgets depend on what the form has read, including the number of protection blocks, so
    // a form that was read again needs a rebuild. When synchronize returns false, the unsaved
    // texts and the widgets stay as they are.
    compositionSubscription_ = inputs_.composition->subscribe([this] {
        if (form_->synchronize(*inputs_.composition))
            rebuild();
    });
    // join comes first because rebuild looks at registered_ to decide on the apply button. With no
    // content_ yet, join skips its own rebuild and the widgets are built once.
    join();
    rebuild();
}

QuantStrategySizingEditor::~QuantStrategySizingEditor()
{
    // The controller was given callbacks that capture this editor, so they have to be withdrawn
    // before it is gone.
    if (registered_)
        registered_->unregisterEditor(this);
}

void QuantStrategySizingEditor::setInputs(Inputs inputs)
{
    // Taken before inputs_ is overwritten, since the comparison needs the old pointer.
    const bool sameComposition = inputs.composition == inputs_.composition;
    // The host's figures (the cash and its currency, whether editing is
    // open) show in place, as a live account moves them many times a
    // second; another composition, form or face is built anew.
    const bool sameFace = sameComposition && inputs.compact == inputs_.compact && inputs.live == inputs_.live;
    inputs_ = std::move(inputs);
    // The form itself is kept for another composition: synchronize below notices the different
    // signature and reads the new one into it.
    if (!sameComposition)
        compositionSubscription_ = inputs_.composition->subscribe([this] {
            if (form_->synchronize(*inputs_.composition))
                rebuild();
        });
    // synchronize has to stand on the left. With the operands swapped, a changed face would skip
    // it and rebuild would show the texts of the former composition.
    if (form_->synchronize(*inputs_.composition) || !sameFace)
        rebuild();
    else
        refresh();
}

bool QuantStrategySizingEditor::event(QEvent *event)
{
    // Qt sends ParentChange after the move, so join already sees the new parent chain.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        join();
    return handled;
}

bool QuantStrategySizingEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Moving an ancestor can put the editor under another scope without the editor receiving any
    // event itself. Its own moves are left to event().
    if (event->type() == QEvent::ParentChange && watched != this)
        join();
    // The ancestors' events are only observed; the base class result is returned, so they go on to
    // their receivers.
    return QWidget::eventFilter(watched, event);
}

void QuantStrategySizingEditor::watchAncestors()
{
    // Former ancestors must lose the filter, or their later moves would still call join. Some may
    // have been destroyed since, in which case their pointers are null and are skipped.
    for (const QPointer<QWidget> &ancestor : std::as_const(ancestors_))
        if (ancestor)
            ancestor->removeEventFilter(this);
    ancestors_.clear();
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        ancestors_.append(widget);
    }
}

// Safe to repeat: called on construction, on any move of the editor or an ancestor, and when the
// scope announces another controller. Each call compares with scope_ and registered_ and changes
// only what differs.
void QuantStrategySizingEditor::join()
{
    watchAncestors();
    QuantSettingsFormScope *scope = QuantSettingsFormScope::scopeOf(this);
    if (scope != scope_) {
        // The former scope may live on elsewhere, and its later controller changes no longer
        // concern this editor.
        if (scope_)
            disconnect(scope_, nullptr, this, nullptr);
        scope_ = scope;
        if (scope)
            connect(scope, &QuantSettingsFormScope::controllerChanged, this, &QuantStrategySizingEditor::join);
    }
    QuantSettingsFormController *controller = scope ? scope->controller() : nullptr;
    // An unchanged controller, or still none, ends the work here, so a move within the same form
    // keeps the widgets and the focus in them.
    if (controller == registered_)
        return;
    // Leaving the old controller first keeps the editor in one settings form at a time, so its
    // edits are not flushed by two.
    if (registered_)
        registered_->unregisterEditor(this);
    registered_ = controller;
    // Both callbacks read form_ and inputs_ when called, so a later setInputs needs no new
    // registration. A refusal thrown by flush passes through to the controller.
    if (controller)
        controller->registerEditor(
            this, [this] { return form_->pending(); }, [this] { form_->flush(*inputs_.composition); });
    // Gaining or losing a controller removes or adds the apply button, which only rebuild does.
    if (content_)
        rebuild();
}

bool QuantStrategySizingEditor::editable() const
{
    // The lock during a save keeps the texts on screen equal to those being written.
    return inputs_.enabled && !form_->saving();
}

QString QuantStrategySizingEditor::protectionLabel(const QString &nodeId) const
{
    // A node no longer in the composition is shown by its id, so its block still has a heading.
    const CompositionNode *node = inputs_.composition->node(nodeId);
    if (!node)
        return nodeId;
    try {
        // Only a label equal to the catalogue's is translated; one the user has written is shown
        // word for word.
        if (node->label == node->spec().label)
            return fullDesktopText(node->label);
    } catch (const std::exception &) {
        // A kind outside the catalogue keeps its label as written.
    }
    return node->label;
}

QWidget *QuantStrategySizingEditor::buildProtection(const QuantStrategySizingForm::Protection &protection,
                                                    QWidget *parent)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);
    column->addWidget(line(protectionLabel(protection.nodeId) + fullDesktopText(QStringLiteral(" · 每次开仓 / 加仓保护")),
                           palette.text, block, QFont::DemiBold));
    column->addSpacing(8);
    for (const QString &kind : {stopLoss, takeProfit}) {
        // For node n1 and the stop-loss this is "strategy-protection-n1-stopLoss"; the suffixes
        // below make the names of the select, its options and the input distinct for each node and
        // kind.
        const QString key = QStringLiteral("strategy-protection-") + protection.nodeId + QLatin1Char('-') + kind;
        // A copy, because mode() and value() hand out writable references and cannot be called on
        // the const protection.
        auto fields = protection.fields;
        auto *mode = new QuantWorkbenchSelect(
            {kindName(kind) + QStringLiteral("方式（必填）"), fields.mode(kind),
             {{QStringLiteral("none"), QStringLiteral("请选择")},
              {QStringLiteral("percent"), QStringLiteral("百分比（%）")},
              {QStringLiteral("price"), QStringLiteral("固定价格")},
              {QStringLiteral("atr"), QStringLiteral("ATR 倍数")}},
             editable() ? std::function<void(const QString &)>([this, id = protection.nodeId, kind](const QString &v) {
                 // The id and kind are captured by value, since the protection passed in belongs
                 // to the form's list and may be replaced when the form is read again.
                 form_->setProtectionMode(id, kind, v);
             })
                        : std::function<void(const QString &)>(),
             key + QStringLiteral("-mode"), key + QStringLiteral("-mode-"), true},
            block);
        auto *value = new QuantWorkbenchInput(
            {valueLabel(kind, fields.mode(kind)),
             {}, key + QStringLiteral("-value"), editable() && fields.mode(kind) != QLatin1String("none"),
             [this, id = protection.nodeId, kind](const QString &text) {
                 if (!refreshing_)
                     form_->setProtectionValue(id, kind, text);
             }},
            block);
        value->edit()->setText(fields.value(kind));
        column->addWidget(new QuantFieldPair(mode, value, 10, block));
        column->addSpacing(8);
        // Node and kind are stored with the widgets so that refresh can find the matching entry in
        // the form. The pointers hold until the next rebuild.
        protectionControls_.append({protection.nodeId, kind, mode, value});
    }
    return block;
}

void QuantStrategySizingEditor::rebuild()
{
    // Raised before any field is filled: the input callbacks check it, and without it the texts
    // set below would go back to the form as edits and clear its status.
    refreshing_ = true;
    if (content_) {
        // Gone once the callback that asked for the rebuild has returned.
        content_->hide();
        // Leaving the parent also takes the old content out of column_ at once, so it does not
        // share the column with the new content until it is deleted.
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    // The entries point into the content just discarded and must not reach the next refresh.
    protectionControls_.clear();
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    content_ = new QWidget(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!inputs_.compact) {
        column->addWidget(line(fullDesktopText(inputs_.live ? QStringLiteral("仓位、杠杆与止损止盈")
                                                            : QStringLiteral("下次回测 · 仓位、杠杆与止损止盈")),
                               palette.text, content_, QFont::DemiBold));
        column->addSpacing(10);
    }
    // The form holds a bool and the select two texts. Only "linear_margin" means margin; any other
    // value is read as cash.
    mode_ = new QuantWorkbenchSelect(
        {QStringLiteral("下单方式"), form_->margin() ? QStringLiteral("linear_margin") : QStringLiteral("cash"),
         {{QStringLiteral("cash"), QStringLiteral("原固定数量与现金上限")},
          {QStringLiteral("linear_margin"), QStringLiteral("杠杆 · 按账户权益比例")}},
         editable() ? std::function<void(const QString &)>(
                          [this](const QString &value) { form_->setMargin(value == QLatin1String("linear_margin")); })
                    : std::function<void(const QString &)>(),
         QStringLiteral("strategy-sizing-mode"), QStringLiteral("strategy-sizing-mode-"), true},
        content_);
    column->addWidget(mode_);
    column->addSpacing(10);
    leverage_ = new QuantWorkbenchInput({QStringLiteral("杠杆倍数（倍）"), {}, QStringLiteral("strategy-leverage"), true,
                                         [this](const QString &text) {
                                             if (!refreshing_)
                                                 form_->setLeverage(text);
                                         },
                                         nullptr, QuantInputType::number},
                                        content_);
    percent_ = new QuantWorkbenchInput({QStringLiteral("单次资金上限（账户权益 %）"), {},
                                        QStringLiteral("strategy-entry-percent"), true,
                                        [this](const QString &text) {
                                            if (!refreshing_)
                                                form_->setPercent(text);
                                        },
                                        nullptr, QuantInputType::unsignedDecimal},
                                       content_);
    leverage_->edit()->setText(form_->leverage());
    percent_->edit()->setText(form_->percent());
    if (inputs_.compact) {
        column->addWidget(new QuantFieldPair(leverage_, percent_, 10, content_));
    } else {
        // The two set widths take 375 px; a narrow panel puts the second
        // below the first instead of pushing the form past its edge.
        auto *pairs = new QWidget(content_);
        pairs->setObjectName(QStringLiteral("strategy-sizing-pair"));
        // Its gap is part of the figure above: 155 + 10 + 210 = 375.
        auto *wrap = new WrapLayout(10, 10, pairs);
        wrap->addWidget(new PreferredWidth(leverage_, quantFieldWidth(155, pairs), pairs));
        wrap->addWidget(new PreferredWidth(percent_, quantFieldWidth(210, pairs), pairs));
        column->addWidget(pairs);
    }
    column->addSpacing(8);
    estimate_ = line({}, palette.text, content_);
    estimate_->setObjectName(QStringLiteral("strategy-sizing-estimate"));
    if (inputs_.compact) {
        estimate_->setContentsMargins(10, 10, 10, 10);
        // A label does not paint its Window colour by itself, so the fill set below would stay
        // invisible without this.
        estimate_->setAutoFillBackground(true);
        QPalette fill = estimate_->palette();
        fill.setColor(QPalette::Window, palette.fieldFill);
        estimate_->setPalette(fill);
    }
    column->addWidget(estimate_);
    if (!inputs_.live) {
        rules_ = new QWidget(content_);
        auto *rules = new QVBoxLayout(rules_);
        rules->setContentsMargins(0, 6, 0, 0);
        rules->setSpacing(6);
        if (!inputs_.compact) {
            for (const QString &text :
                 {QStringLiteral("每次开仓按当时权益重新计算；保证金 = 成交金额 ÷ "
                                 "杠杆，手续费按成交金额计算并计入预算。固定数量与现金上限在此模式下不参与。"),
                  QStringLiteral("线性、同币种共享保证金模拟；维持保证金为初始保证金要求的 50%，不足后按后续开盘强平。"),
                  QStringLiteral("下次回测从设置的初始资金开始；后续订单随账户权益重新计算。")})
                rules->addWidget(line(fullDesktopText(text), palette.muted, rules_));
        } else {
            auto *toggle = new QToolButton(rules_);
            toggle->setText(fullDesktopText(QStringLiteral("保证金计算与模拟规则")));
            toggle->setCheckable(true);
            toggle->setAutoRaise(true);
            toggle->setFont(quantWorkbenchFont());
            QLabel *body = line(
                QStringList{fullDesktopText(QStringLiteral(
                                "每次开仓按当时权益重新计算；保证金 = 成交金额 ÷ 杠杆，手续费计入单次预算。固定数量与现金上限不参与。")),
                            fullDesktopText(QStringLiteral(
                                "线性、同币种共享保证金模拟；维持保证金为初始保证金要求的 50%，不足后按后续开盘强平。")),
                            fullDesktopText(QStringLiteral("下次回测从设置的初始资金开始。"))}
                    .join(QLatin1Char('\n')),
                palette.muted, rules_);
            // Starts hidden to match the unchecked toggle; from then on the checked state alone
            // drives it.
            body->setVisible(false);
            connect(toggle, &QToolButton::toggled, body, &QWidget::setVisible);
            rules->addWidget(toggle, 0, Qt::AlignLeft);
            rules->addWidget(body);
            rules->addSpacing(8);
        }
        column->addWidget(rules_);
    } else {
        // The former rules went with the old content, so the pointer has to be cleared; refresh
        // tests it before use.
        rules_ = nullptr;
    }
    for (const auto &protection : form_->protections())
        column->addWidget(buildProtection(protection, content_));
    if (!form_->protections().isEmpty())
        column->addWidget(line(fullDesktopText(inputs_.live
                                                   ? QStringLiteral("止损止盈按实际持仓均价计算，与杠杆无关；实时策略按已"
                                                                    "收盘行情检查并提交市价平仓，停止策略后停止检查。")
                                                   : QStringLiteral(
                                                         "每个开仓和加仓动作都须设置止损、止盈。百分比按成交后持仓均价计"
                                                         "算，与杠杆无关；ATR 方式须在可视化中连接 ATR "
                                                         "输入。当前按收盘检查，触发后在下一可成交时点平仓。")),
                               palette.muted, content_));
    marginError_ = line({}, palette.error, content_);
    marginError_->setObjectName(QStringLiteral("strategy-sizing-error"));
    column->addWidget(marginError_);
    column->addSpacing(10);
    // Cleared for the same reason, and left null under a controller, where the settings form
    // writes the edits through flush instead of a button here.
    apply_ = nullptr;
    if (!registered_) {
        apply_ = new QPushButton(content_);
        apply_->setObjectName(QStringLiteral("strategy-sizing-apply"));
        apply_->setProperty("quantRole", QStringLiteral("outlined"));
        apply_->setMinimumHeight(quantControlHeight(this));
        // The lambda reads inputs_ on the click, so the callbacks and the live flag of the latest
        // setInputs are used.
        connect(apply_, &QPushButton::clicked, this, [this] {
            startDetached(form_->apply(*inputs_.composition, inputs_.onConfigurationChanged, inputs_.onApplied,
                                       inputs_.live),
                          QStringLiteral("applying the strategy sizing"));
        });
        column->addWidget(apply_, 0, Qt::AlignLeft);
    }
    status_ = line({}, palette.muted, content_);
    status_->setObjectName(QStringLiteral("strategy-sizing-status"));
    status_->setContentsMargins(0, 6, 0, 0);
    column->addWidget(status_);
    // A panel taller than the form keeps the form together at its top
    // instead of spreading its lines over the height.
    column->addStretch(1);
    column_->addWidget(content_);
    // Lowered before refresh, which raises and lowers it again itself. That call completes the
    // build: visibility, enabled states and the texts of the estimate, errors, status and button
    // are set only there.
    refreshing_ = false;
    refresh();
}

// Brings every widget in line with the form without creating any, so focus and cursor survive. It
// needs a finished rebuild, as it uses the widget pointers unchecked except for rules_ and apply_.
void QuantStrategySizingEditor::refresh()
{
    refreshing_ = true;
    const bool margin = form_->margin();
    const bool canEdit = editable();
    mode_->setValue(margin ? QStringLiteral("linear_margin") : QStringLiteral("cash"));
    mode_->field()->setEnabled(canEdit);
    setTextKeepingCursor(*leverage_->edit(), form_->leverage());
    setTextKeepingCursor(*percent_->edit(), form_->percent());
    // In cash mode the two texts stay visible but locked, and they are kept for a return to margin
    // mode.
    leverage_->edit()->setEnabled(canEdit && margin);
    percent_->edit()->setEnabled(canEdit && margin);
    const std::optional<QString> estimate = form_->estimate(inputs_.initialCash, inputs_.currency);
    estimate_->setVisible(estimate.has_value());
    // The estimate arrives already translated, unlike the error below, which still goes through
    // fullDesktopText.
    estimate_->setText(estimate.value_or(QString()));
    if (rules_)
        rules_->setVisible(margin);
    const std::optional<QString> error = form_->marginError();
    marginError_->setVisible(error.has_value());
    marginError_->setText(error ? fullDesktopText(*error) : QString());
    // Widgets and protections are matched by node id and not by position; controls whose node is
    // no longer in the form are left as they are.
    for (const ProtectionControls &controls : std::as_const(protectionControls_)) {
        for (const auto &protection : form_->protections()) {
            if (protection.nodeId != controls.nodeId)
                continue;
            auto fields = protection.fields;
            controls.mode->setValue(fields.mode(controls.kind));
            controls.mode->field()->setEnabled(canEdit);
            // Without a mode a value has no meaning, so its field is locked, though its text
            // remains for when a mode is chosen.
            const bool none = fields.mode(controls.kind) == QLatin1String("none");
            controls.value->edit()->setEnabled(canEdit && !none);
            setTextKeepingCursor(*controls.value->edit(), fields.value(controls.kind));
            // The unit is part of the label, so it must follow the mode: changing from percent to
            // atr turns （%） into （倍）.
            if (QLabel *label = controls.value->labelView())
                label->setText(fullDesktopText(valueLabel(controls.kind, fields.mode(controls.kind))));
        }
    }
    if (apply_) {
        // A running save takes precedence over the live or backtest wording.
        apply_->setText(fullDesktopText(form_->saving()  ? QStringLiteral("正在保存…")
                                        : inputs_.live ? QStringLiteral("保存运行参数")
                                                       : QStringLiteral("应用到下一次回测")));
        // Only the margin texts hold the button back. A refusal found while writing appears in the
        // status line after the click.
        apply_->setEnabled(canEdit && !error);
    }
    status_->setVisible(form_->status().has_value());
    status_->setText(form_->status() ? fullDesktopText(*form_->status()) : QString());
    refreshing_ = false;
}

} // namespace tavrin
