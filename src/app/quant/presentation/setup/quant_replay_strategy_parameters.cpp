/*
 * Lists the parameters of the selected strategy and opens a dialog that edits them. The widget
 * rebuilds itself on every workflow notification, showing the values frozen in the current run if
 * there is one and those of the saved strategy otherwise. The dialog's body and its confirm
 * callback share one draft: typing writes into the draft, and confirming passes the workflow to
 * it. When confirming fails, the body is rebuilt from the same draft, so that its message can
 * appear beside the input.
 */
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/controllers/quant_strategy_parameter_values.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/theme/text_scale.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace tavrin {

namespace {

// The content is shown as given, so callers pass interface text through fullDesktopText first.
// Parameter names and values go in untranslated.
QLabel *parameterText(const QString &content, int px, const QColor &color, QWidget *parent, int weight = QFont::Normal)
{
    QLabel *label = dataLabel(content, px, color, parent, weight, true);
    label->setFont(quantWorkbenchFont(px, weight));
    return label;
}

// Unlike parameterText, this translates its label itself, so callers pass the source text.
QPushButton *parameterTextButton(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(fullDesktopText(label), parent);
    button->setProperty("quantRole", QStringLiteral("text"));
    button->setMinimumHeight(quantControlHeight(parent));
    return button;
}

// The dialog's body, rebuilt when its mode or message changes.
class StrategyParametersBody final : public QWidget {
public:
    // The scroll area is created once and must exist before rebuild(), which only swaps the widget
    // inside it.
    StrategyParametersBody(std::shared_ptr<QuantStrategyParametersDraft> draft, const QWidget *opener)
        : draft_(std::move(draft))
    {
        QuantWorkbenchScope::applyToDialogBody(*this, opener);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        scroll_ = new QScrollArea(this);
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setMaximumHeight(430);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // On the dialog's own surface.
        scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        outer->addWidget(scroll_);
        rebuild();
    }

    void rebuild()
    {
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        // Created without a parent, because the scroll area takes ownership in setWidget below.
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (!draft_->jsonMode()) {
            // Each field writes to the draft as the user types, so nothing has to be collected
            // from the widgets on confirm. Only "quantity" gets a descriptive label; other
            // parameters show their raw name.
            for (const auto &[name, value] : draft_->fields()) {
                auto *field = new QuantWorkbenchInput(
                    {name == QLatin1String("quantity") ? QStringLiteral("每次开仓数量（quantity）") : name, {},
                     QStringLiteral("strategy-parameter-") + name, true,
                     [draft = draft_, name](const QString &typed) { draft->setField(name, typed); }},
                    inner);
                field->edit()->setText(value);
                column->addWidget(field);
                column->addSpacing(10);
            }
        }
        // Tests the draft's values and not its fields, so the note can also appear above the JSON
        // editor.
        if (draft_->values().contains(u"quantity"))
            column->addWidget(parameterText(fullDesktopText(QStringLiteral(
                                       "数量使用所选行情的数量单位，传给 SDK 策略的 quantity 参数；开平仓规则由策略代码决定。"
                                       "资金分配和手续费在回测设置中配置。")),
                                   11, palette.muted, inner));
        if (draft_->jsonMode()) {
            auto *label = parameterText(fullDesktopText(QStringLiteral("参数对象 JSON（小数请用字符串）")), 11, palette.muted, inner);
            column->addWidget(label);
            column->addSpacing(5);
            auto *json = new QPlainTextEdit(inner);
            json->setObjectName(QStringLiteral("strategy-parameter-json"));
            json->setFont(quantWorkbenchFont());
            json->setPlainText(draft_->json());
            // Keeps the editor between five and ten lines high, plus 18 pixels. With a line
            // spacing of 16 that gives 98 to 178 pixels.
            const int lineHeight = json->fontMetrics().lineSpacing();
            json->setMinimumHeight(lineHeight * 5 + 18);
            json->setMaximumHeight(lineHeight * 10 + 18);
            // Connected after setPlainText, so filling the editor does not write back to the
            // draft; only later changes do.
            connect(json, &QPlainTextEdit::textChanged, json,
                    [draft = draft_, json] { draft->setJson(json->toPlainText()); });
            column->addWidget(json);
        }
        auto *advanced = parameterTextButton(QStringLiteral("高级参数 JSON"), inner);
        advanced->setObjectName(QStringLiteral("strategy-parameter-advanced"));
        // With the body as context, the queued rebuild is dropped if the body is destroyed first.
        connect(advanced, &QPushButton::clicked, this, [this] {
            draft_->switchToJson();
            // After the click has been handled: the button goes with the body.
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
        column->addWidget(advanced, 0, Qt::AlignLeft);
        if (draft_->message()) {
            auto *message = parameterText(fullDesktopText(*draft_->message()), 11, palette.error, inner);
            message->setObjectName(QStringLiteral("strategy-parameter-message"));
            column->addWidget(message);
        }
        column->addStretch(1);
        // takeWidget hands ownership back, so the old content has to be deleted here. It returns
        // null on the first build.
        if (QWidget *old = scroll_->takeWidget())
            old->deleteLater();
        scroll_->setWidget(inner);
        // The area grows with its content up to the maximum set in the constructor: a hint of 200
        // gives 200, while 600 gives 430 and the rest scrolls.
        scroll_->setMinimumHeight(std::min(430, inner->sizeHint().height()));
    }

private:
    // Outlives each rebuild of the widgets, which is why typed input is not lost when they are
    // replaced.
    std::shared_ptr<QuantStrategyParametersDraft> draft_;
    QScrollArea *scroll_ = nullptr;
};

} // namespace

QuantReplayStrategyParameters::QuantReplayStrategyParameters(QuantReplayWorkflow &workflow, QWidget *parent)
    : QWidget(parent), workflow_(workflow)
{
    QuantWorkbenchScope::apply(*this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // The callback can run rebuild(), which adds to column_, so the layout is set up before
    // subscribing.
    subscription_ = workflow_.subscribe([this] { rebuild(); });
    rebuild();
}

// Empty both when no strategy is selected and when the selected id is not in the service's list.
// The result is a copy of the record.
std::optional<JsonObject> QuantReplayStrategyParameters::savedStrategy() const
{
    if (!workflow_.strategyId())
        return std::nullopt;
    for (const JsonValue &value : workflow_.service().strategies())
        if (value.isObject() && value.asObject().value(u"id").toString() == *workflow_.strategyId())
            return value.asObject();
    return std::nullopt;
}

void QuantReplayStrategyParameters::rebuild()
{
    // Deletion waits for the event loop, so the old content is hidden and detached now; otherwise
    // it would stay in the layout beside the new one.
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    // The old row goes with the old content. Clearing the pointer keeps resizeEvent off it, also
    // when the early return below creates no new row.
    head_ = nullptr;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    content_ = new QWidget(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column_->addWidget(content_);
    const std::optional<JsonObject> saved = savedStrategy();
    if (!saved) {
        column->addWidget(parameterText(fullDesktopText(QStringLiteral("先选择策略，再设置下单参数。")), 11, palette.muted, content_));
        return;
    }
    const std::optional<JsonObject> run = workflow_.run();
    // A run's own strategy record wins over the saved one. If the run started with quantity 2 and
    // the saved strategy now has 5, the list shows 2 while the edit button passes on the record
    // with 5.
    const JsonValue frozen = run ? run->value(u"strategy") : JsonValue();
    const JsonObject listed = frozen.isObject() ? frozen.asObject() : *saved;
    const JsonObject values = quantStrategyParameterValues(listed);
    head_ = new QBoxLayout(QBoxLayout::LeftToRight);
    head_->setSpacing(4);
    head_->addWidget(parameterText(fullDesktopText(QStringLiteral("策略下单参数")), 11, palette.text, content_, QFont::DemiBold), 1);
    QPushButton *button =
        parameterTextButton(run ? QStringLiteral("修改下次参数") : QStringLiteral("设置下单数量 / 参数"), content_);
    button->setObjectName(QStringLiteral("replay-edit-strategy-parameters"));
    button->setIcon(singleScaleBoxIcon(Icon::chartTune, palette.text));
    button->setIconSize(QSize(14, 14));
    button->setEnabled(!workflow_.running() && !workflow_.loadingResult() && !workflow_.showingHistory());
    // The record is copied into the handler and again into the coroutine's parameter, so a rebuild
    // that deletes this button while the dialog is open does not affect the edit.
    connect(button, &QPushButton::clicked, this, [this, record = *saved] {
        startDetached(edit(this, workflow_, record), QStringLiteral("editing the strategy parameters"));
    });
    head_->addWidget(button, 0, Qt::AlignLeft);
    column->addLayout(head_);
    for (const auto &[name, value] : values) {
        auto *line = parameterText((name == QLatin1String("quantity") ? fullDesktopText(QStringLiteral("每次开仓数量")) : name) +
                              QStringLiteral("：") + quantParameterText(value),
                          11, palette.text, content_);
        line->setObjectName(QStringLiteral("replay-strategy-value-") + name);
        column->addWidget(line);
    }
    if (values.isEmpty())
        column->addWidget(parameterText(fullDesktopText(QStringLiteral("未设置参数；可通过参数对象配置 SDK 策略读取的值。")), 11,
                               palette.muted, content_));
    column->addSpacing(4);
    column->addWidget(parameterText(fullDesktopText(QStringLiteral(
                               "参数在启动时冻结；收盘信号产生订单，下一根可成交 K 线开盘撮合。图上的标记代表成交位置。")),
                           10, palette.muted, content_));
    // A new row starts out horizontal and a rebuild need not cause a resize, so the direction is
    // chosen here. The null event skips the base class call.
    resizeEvent(nullptr);
}

void QuantReplayStrategyParameters::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    // The threshold grows with the text: at a scale of 1.5 the title and button share a line only
    // from one and a half times rowWidth, and are stacked below that.
    if (head_)
        head_->setDirection(width() >= rowWidth * textScaleOf(this) ? QBoxLayout::LeftToRight
                                                                    : QBoxLayout::TopToBottom);
}

// Finishes when the dialog closes. The workflow is held by reference across the wait, so it must
// outlive the dialog.
QCoro::Task<void> QuantReplayStrategyParameters::edit(QWidget *context, QuantReplayWorkflow &workflow,
                                                      JsonObject record)
{
    auto draft = std::make_shared<QuantStrategyParametersDraft>(record, workflow.strategyId());
    auto *body = new StrategyParametersBody(draft, context);
    // Becomes null once the body is destroyed, so the callback below can check it before
    // rebuilding.
    QPointer<StrategyParametersBody> shown(body);
    FullDesktopDialogSpec spec;
    spec.title = QStringLiteral("策略下单与运行参数");
    spec.subtitle = quantParameterText(record.value(u"name")) + fullDesktopText(QStringLiteral(" · 保存后用于下次回测，历史运行保持原参数"));
    spec.maxWidth = 540;
    spec.body = body;
    spec.confirmLabel = QStringLiteral("保存参数");
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmButtonKey = QStringLiteral("strategy-parameter-save");
    QuantReplayWorkflow *target = &workflow;
    // The draft is confirmed here, while the dialog is still open, and the outcome decides whether
    // the dialog may accept.
    spec.canConfirm = [draft, shown, target] {
        const bool saved = draft->confirm(*target);
        if (!saved && shown)
            shown->rebuild();
        return saved;
    };
    const FullDesktopDialog<bool> dialog(std::move(spec), [] { return true; });
    QCoro::Task<std::optional<bool>> opened = dialog.open(context);
    // The result is ignored, because the work of confirming was already done in canConfirm.
    co_await std::move(opened);
}

} // namespace tavrin
