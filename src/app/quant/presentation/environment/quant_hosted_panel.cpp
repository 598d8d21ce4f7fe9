/*
 * Lays out a form for writing, saving and starting a strategy, with the chosen run's status and
 * log below it, over a QuantHostedPanelState that holds the data. Edits go from the fields
 * straight into the state's form, and clicks start the state's tasks detached. The state's change
 * signal leads back to refresh(), which writes the state's view into the widgets. The two pickers
 * are made in refresh(), while the constructor only lays out their slots. The strategies, runs and
 * log last shown are remembered, so that a refresh replaces only what differs. startOver() swaps
 * the state and has to drop whatever still points at the old one.
 */
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/quant/presentation/environment/quant_environment_style.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/workbench/quant_workbench_field.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel *panelLabel(QWidget *parent, int pixelSize = 11, int weight = 400)
{
    auto *label = new WrappedTextLabel(parent);
    // Error and status texts come from the state, so plain text keeps characters such as < as
    // written instead of letting QLabel take them for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(quantWorkbenchFont(pixelSize, weight));
    return label;
}

QPlainTextEdit *codeField(int lines, QWidget *parent)
{
    auto *field = new QPlainTextEdit(parent);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    field->setFont(mono);
    // The height is fixed from the font: with a line spacing of 13, ten lines give 13 * 10 + 14 =
    // 144 pixels. Longer text scrolls inside the field.
    field->setFixedHeight(QFontMetrics(mono).lineSpacing() * lines + 14);
    return field;
}

// Writes the state's text into a field only when it differs, so a field
// being edited keeps its text and cursor.
void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

void showText(QPlainTextEdit *field, const QString &text)
{
    // setPlainText also resets the cursor and the undo history, so equal text must not be written
    // again.
    if (field->toPlainText() != text)
        field->setPlainText(text);
}

} // namespace

// The state is built from the members, as the parameters have been moved from by then; bootstrap_
// and onStrategy_ must therefore be declared before state_ in the class. Both are kept because
// startOver() builds the next state from them.
QuantHostedPanel::QuantHostedPanel(std::function<void(std::optional<QString>)> onStrategy,
                                   std::shared_ptr<QuantScreenBootstrap> bootstrap, QWidget *parent)
    : QWidget(parent), bootstrap_(std::move(bootstrap)), onStrategy_(std::move(onStrategy)),
      state_(std::make_unique<QuantHostedPanelState>(bootstrap_, onStrategy_))
{
    setObjectName(QStringLiteral("quant-hosted-panel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    unavailable_ = panelLabel(this);
    unavailable_->setAlignment(Qt::AlignCenter);
    outer->addWidget(unavailable_, 1);

    // The scroll area and its scope first, the form then made in its place:
    // a finished form moved into them took the sheet again, widget by
    // widget, and was measured whole before it had its style.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // body_ is set inside the callback and used right below, so the scope has to call it before
    // its constructor returns.
    scroll->setWidget(new QuantWorkbenchScope([this](QWidget *scope) { return body_ = new QWidget(scope); }));
    scroll_ = scroll;
    auto *column = new QVBoxLayout(body_);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    QLabel *heading = panelLabel(body_, 12, 700);
    heading->setText(fullDesktopText(QStringLiteral("P1 托管执行 · 尚无行情驱动、账户、交易或真实回测")));
    column->addWidget(heading);
    error_ = panelLabel(body_);
    error_->setObjectName(QStringLiteral("hosted-error"));
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(error_);
    // An empty layout holds the picker's place, so refresh() can delete the picker and make
    // another without disturbing the rows around it.
    strategySlot_ = new QVBoxLayout;
    column->addLayout(strategySlot_);
    QLabel *hint = panelLabel(body_);
    hint->setText(fullDesktopText(
        QStringLiteral("没有策略？点击「新建运行示例」，无需导入文件。保存后点击上方「一键配置」，再冻结并启动。")));
    column->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(formButton(QStringLiteral("新建运行示例"), QStringLiteral("hosted-example"),
                                  [this] { return state_->newExample(); }));
    buttons->addWidget(formButton(QStringLiteral("新建"), QStringLiteral("hosted-new"), [this] { return state_->newBlank(); }));
    // The guard turns null when the panel is deleted. The file function then reports no file
    // instead of opening a dialog over a parent that is gone.
    const QPointer<QWidget> self(this);
    buttons->addWidget(formButton(QStringLiteral("导入 Python"), QStringLiteral("hosted-import"), [this, self] {
        return state_->importPython([self]() -> QCoro::Task<std::optional<QString>> {
            if (!self)
                co_return std::nullopt;
            // The current picker is looked up when the import asks for a file, not when the panel
            // is made.
            co_return co_await QuantFilePicker::current()->openFile(self, QStringLiteral("py"));
        });
    }));
    buttons->addWidget(formButton(QStringLiteral("保存策略"), QStringLiteral("hosted-save"), [this] { return state_->saveOnly(); }));
    buttons->addStretch(1);
    column->addLayout(buttons);

    using Form = QuantHostedPanelState::Form;
    // Makes a one-line field tied to one member of the form. The handler reaches the form through
    // state_ at each edit, so it goes on working after startOver() has put another state there.
    // textEdited fires for the user's typing only, not for the setText calls of refresh().
    const auto lineField = [&](const QString &label, const QString &key, QString Form::*target) {
        auto *field = new QLineEdit(body_);
        field->setObjectName(key);
        field->setMinimumHeight(quantControlHeight(body_));
        connect(field, &QLineEdit::textEdited, this, [this, target](const QString &text) { state_->form().*target = text; });
        column->addWidget(new QuantWorkbenchField(label, field, body_));
        return field;
    };
    // The same for a field of several lines. QPlainTextEdit has no signal for the user's edits
    // alone, so this handler also runs when refresh() writes the field, and then stores the text
    // just taken from the form.
    const auto textField = [&](const QString &label, const QString &key, int lines, QString Form::*target) {
        QPlainTextEdit *field = codeField(lines, body_);
        field->setObjectName(key);
        connect(field, &QPlainTextEdit::textChanged, this, [this, field, target] {
            state_->form().*target = field->toPlainText();
        });
        column->addWidget(new QuantWorkbenchField(label, field, body_));
        return field;
    };
    name_ = lineField(QStringLiteral("策略名称"), QStringLiteral("hosted-name"), &Form::name);
    className_ = lineField(QStringLiteral("策略类名"), QStringLiteral("hosted-class"), &Form::className);
    source_ = textField(QStringLiteral("Python 源码（仅运行认可的本地代码）"), QStringLiteral("hosted-source"), 10, &Form::source);
    parameters_ = textField(QStringLiteral("参数 JSON · 小数写为字符串"), QStringLiteral("hosted-parameters"), 2, &Form::parameters);
    instrument_ = lineField(QStringLiteral("绑定产品标识（P1 不接行情）"), QStringLiteral("hosted-instrument"), &Form::instrument);
    timeframe_ = lineField(QStringLiteral("绑定周期"), QStringLiteral("hosted-timeframe"), &Form::timeframe);
    budget_ = lineField(QStringLiteral("单次回调预算（毫秒，100–60000）"), QStringLiteral("hosted-budget"), &Form::budget);
    charts_ = new QCheckBox(fullDesktopText(QStringLiteral("授权结构化图表输出")), body_);
    charts_->setObjectName(QStringLiteral("hosted-charts"));
    charts_->setFont(quantWorkbenchFont());
    // toggled also fires when refresh() calls setChecked with a different value; the form then
    // gets back the value it already holds.
    connect(charts_, &QCheckBox::toggled, this, [this](bool on) { state_->form().allowChartOutput = on; });
    column->addWidget(charts_);
    QLabel *note = panelLabel(body_);
    note->setText(fullDesktopText(QStringLiteral("运行环境由上方「一键配置」自动准备，无需另装 Python 或 SDK")));
    column->addWidget(note);
    column->addWidget(formButton(QStringLiteral("冻结并启动"), QStringLiteral("hosted-start"),
                                 [this] { return state_->freezeAndStart(); }, true),
                      0, Qt::AlignLeft);

    noRuns_ = panelLabel(body_);
    noRuns_->setText(fullDesktopText(QStringLiteral("暂无真实托管运行")));
    column->addWidget(noRuns_);
    runSlot_ = new QVBoxLayout;
    column->addLayout(runSlot_);
    // All that belongs to the chosen run sits in one widget, so refresh() hides or shows it with a
    // single call.
    runBody_ = new QWidget(body_);
    auto *runColumn = new QVBoxLayout(runBody_);
    runColumn->setContentsMargins(0, 0, 0, 0);
    runColumn->setSpacing(6);
    status_ = panelLabel(runBody_);
    status_->setObjectName(QStringLiteral("hosted-run-status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    runColumn->addWidget(status_);
    auto *resources = new QHBoxLayout;
    // Stop and retry are not made by formButton(), so a busy form does not disable them: a run can
    // be stopped while a form action is under way. refresh() sets them from the run's own flags.
    stop_ = quantWorkbenchButton(QStringLiteral("停止运行"), QStringLiteral("outlined"), runBody_);
    stop_->setObjectName(QStringLiteral("hosted-stop"));
    retry_ = quantWorkbenchButton(QStringLiteral("重试／核对资源清理"), QStringLiteral("outlined"), runBody_);
    retry_->setObjectName(QStringLiteral("hosted-retry-cleanup"));
    connect(stop_, &QPushButton::clicked, this, [this] {
        // The run is read at the click, so the button acts on the one selected at that moment, and
        // does nothing when none is.
        if (const std::optional<QString> run = state_->view().selectedRun)
            startDetached(state_->stop(*run), QStringLiteral("a hosted run's stop"));
    });
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> run = state_->view().selectedRun)
            startDetached(state_->retryCleanup(*run), QStringLiteral("a hosted run's clean-up"));
    });
    resources->addWidget(stop_);
    resources->addWidget(retry_);
    resources->addStretch(1);
    runColumn->addLayout(resources);
    QLabel *logs = panelLabel(runBody_, 11, 600);
    logs->setText(fullDesktopText(QStringLiteral("已提交日志与输出")));
    runColumn->addWidget(logs);
    summary_ = panelLabel(runBody_);
    summary_->setObjectName(QStringLiteral("hosted-log-summary"));
    runColumn->addWidget(summary_);
    output_ = codeField(8, runBody_);
    output_->setObjectName(QStringLiteral("hosted-output"));
    output_->setReadOnly(true);
    runColumn->addWidget(output_);
    QPushButton *records = quantWorkbenchButton(QStringLiteral("读取已有事务记录"), QStringLiteral("outlined"), runBody_);
    records->setObjectName(QStringLiteral("hosted-records"));
    connect(records, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> run = state_->view().selectedRun)
            showRecords(*run);
    });
    runColumn->addWidget(records, 0, Qt::AlignLeft);
    column->addWidget(runBody_);
    column->addStretch(1);

    outer->addWidget(scroll_, 1);
    // The subscription and the first refresh come last, because refresh() touches nearly every
    // widget made above.
    watch_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
}

void QuantHostedPanel::startOver()
{
    // A fresh state, as a panel made now would have: the default form, no
    // strategy or run chosen, no error; the pickers made again from it.
    watch_ = {};
    // The assignment destroys the old state, so the subscription to it is dropped before and made
    // again on the new state below.
    state_ = std::make_unique<QuantHostedPanelState>(bootstrap_, onStrategy_);
    // The pickers' callbacks hold a raw pointer to the state they were made with, so both must go
    // along with it. With the pointers null, the refresh below makes new ones even if the lists
    // are equal.
    delete strategies_;
    strategies_ = nullptr;
    shownStrategies_.clear();
    delete runs_;
    runs_ = nullptr;
    shownRuns_.clear();
    // The field and shownLog_ are cleared together: showLog() compares with shownLog_ and not with
    // the field, so a leftover value would make it skip or append to text that is no longer there.
    output_->clear();
    shownLog_.clear();
    scroll_->verticalScrollBar()->setValue(0);
    watch_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
}

// Makes a button for a form action and adds it to formButtons_, the list refresh() disables while
// the state is busy. The action is called anew for each click, giving a new task each time, and
// reads state_ only then.
QPushButton *QuantHostedPanel::formButton(const QString &label, const QString &key,
                                          std::function<QCoro::Task<void>()> action, bool primary)
{
    QPushButton *made = quantWorkbenchButton(label, primary ? QStringLiteral("filled") : QStringLiteral("outlined"), body_);
    made->setObjectName(key);
    connect(made, &QPushButton::clicked, this,
            [action = std::move(action)] { startDetached(action(), QStringLiteral("a hosted panel action")); });
    formButtons_.append(made);
    return made;
}

// Brings the widgets in line with the state. It may run at any change, so it has to be cheap when
// little differs and must not disturb a field in use.
void QuantHostedPanel::refresh()
{
    const QuantHostedPanelState::View view = state_->view();
    unavailable_->setVisible(view.unavailable.has_value());
    unavailable_->setText(view.unavailable.value_or(QString()));
    scroll_->setVisible(!view.unavailable);
    // The whole form is hidden in this case, so its widgets keep their old content until the state
    // is available again.
    if (view.unavailable)
        return;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    error_->setVisible(view.error.has_value());
    error_->setText(view.error.value_or(QString()));
    setEnvironmentStyle(error_, QStringLiteral("color: %1;").arg(cssColour(palette.error)));
    const bool busy = state_->busy();
    // The picker is rebuilt only for a new list of options; a mere change of selection is handled
    // by setValue below. Unlike the runs' picker, this one is also made for an empty list, and is
    // then shown disabled.
    if (!strategies_ || view.strategies != shownStrategies_) {
        shownStrategies_ = view.strategies;
        delete strategies_;
        QuantHostedPanelState *target = state_.get();
        strategies_ = new QuantWorkbenchSelect({.label = QStringLiteral("已保存策略"),
                                                .value = view.strategyValue,
                                                .options = view.strategies,
                                                .onChanged = [target](const QString &id) { target->load(id); },
                                                .key = QStringLiteral("hosted-strategy")});
        strategySlot_->addWidget(strategies_);
    }
    strategies_->setValue(view.strategyValue);
    strategies_->setEnabled(!busy && !view.strategies.isEmpty());
    for (QPushButton *made : std::as_const(formButtons_))
        made->setEnabled(!busy);
    // While the user types, the handlers have already copied the text into the form, so field and
    // form agree here and nothing is rewritten under the cursor.
    const QuantHostedPanelState::Form &form = state_->form();
    showText(name_, form.name);
    showText(className_, form.className);
    showText(source_, form.source);
    showText(parameters_, form.parameters);
    showText(instrument_, form.instrument);
    showText(timeframe_, form.timeframe);
    showText(budget_, form.budget);
    charts_->setChecked(form.allowChartOutput);

    noRuns_->setVisible(view.runs.isEmpty());
    runBody_->setVisible(view.selectedRun.has_value());
    // With no runs, runs_ stays null and this block is entered at each refresh, where deleting
    // null does nothing.
    if (!runs_ || view.runs != shownRuns_) {
        shownRuns_ = view.runs;
        delete runs_;
        runs_ = nullptr;
        if (!view.runs.isEmpty()) {
            QuantHostedPanelState *target = state_.get();
            runs_ = new QuantWorkbenchSelect({.label = QStringLiteral("持久化运行记录"),
                                              .value = view.selectedRun,
                                              .options = view.runs,
                                              .onChanged = [target](const QString &id) { target->selectRun(id); },
                                              .key = QStringLiteral("hosted-runs")});
            runSlot_->addWidget(runs_);
        }
    }
    if (runs_)
        runs_->setValue(view.selectedRun);
    // The run's widgets are hidden without a selection, so their last texts and shownLog_ can stay
    // as they are.
    if (!view.selectedRun)
        return;
    status_->setText(view.status);
    stop_->setVisible(view.canStop);
    stop_->setEnabled(!view.resourceBusy);
    retry_->setVisible(view.canRetryCleanup);
    retry_->setEnabled(!view.resourceBusy);
    summary_->setText(view.logSummary);
    showLog(view.output);
}

// Shows the log by its difference from the last one. If "a\n" was shown and "a\nb\n" comes, only
// "b\n" is inserted; if the new text does not begin with the old, as when another run is chosen,
// the whole field is replaced. Any text starts with an empty one, so the first log is kept out of
// the append path by the isEmpty() test.
void QuantHostedPanel::showLog(const QString &text)
{
    if (text == shownLog_)
        return;
    // A running log grows at its end: only the new part is laid out.
    if (text.startsWith(shownLog_) && !shownLog_.isEmpty()) {
        // A cursor of its own on the document appends the text without the reset of selection and
        // scroll position that setPlainText brings.
        QTextCursor end(output_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text.mid(shownLog_.size()));
    } else {
        output_->setPlainText(text);
    }
    shownLog_ = text;
}

// Reads the run's records at the click and shows them in a dialog, each batch as indented JSON. A
// failed read opens the same dialog with the error's text in place of the records.
void QuantHostedPanel::showRecords(const QString &runId)
{
    QString text;
    try {
        QStringList batches;
        for (const JsonObject &batch : state_->records(runId))
            batches << QString::fromUtf8(Json::pretty(batch));
        text = batches.join(u'\n');
    } catch (const std::exception &error) {
        text = exceptionText(error);
    }
    QPlainTextEdit *view = codeField(20, nullptr);
    view->setObjectName(QStringLiteral("hosted-records-text"));
    view->setReadOnly(true);
    view->setPlainText(text);
    FullDesktopDialogOptions options;
    // There is nothing to decide here, so the dialog gets no cancel button, only the one that
    // closes it.
    options.cancelLabel = std::nullopt;
    options.maxWidth = 650;
    options.confirmButtonKey = QStringLiteral("hosted-records-close");
    std::function<bool()> close = [] { return true; };
    // The small coroutine turns the dialog's task into one without a result, since the answer is
    // not needed. The task is passed as a parameter and not captured, so it lives in the
    // coroutine's own frame after the temporary lambda is gone.
    startDetached(
        [](QCoro::Task<std::optional<bool>> dialog) -> QCoro::Task<void> { co_await std::move(dialog); }(
            showFullDesktopDialog<bool>(this, QStringLiteral("已提交事务 · 不重新执行 Python"), view,
                                        QStringLiteral("关闭"), std::move(close), options)),
        QStringLiteral("a hosted run's journal"));
}

} // namespace tavrin
