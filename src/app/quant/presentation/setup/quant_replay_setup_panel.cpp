/*
 * Builds the replay set-up panel and runs its import, history and stop dialogs. A workflow
 * notification queues a rebuild, which recreates the form from the workflow's settings and the
 * texts kept in texts_. Edits travel the other way: an input writes into texts_, then costsChanged
 * or rangeChanged passes the whole group to the workflow. The funding editor alone is carried over
 * from one rebuild to the next. The dialog flows are coroutines that can outlast the panel, so
 * they check a QPointer after a wait before touching its members.
 */
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"

#include "app/quant/presentation/environment/quant_environment_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/read_python_source.h"
#include "app/quant/presentation/import_controls.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/controllers/quant_replay_setup_state.h"
#include "app/quant/presentation/setup/controllers/quant_strategy_parameter_values.h"
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"
#include "app/quant/presentation/setup/quant_utc_field.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/theme/text_scale.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Shows the content as given. Callers translate fixed wording first, while names and ids from
// records go in unchanged. The font is set after dataLabel so that the workbench font is the one
// that stays.
QLabel *setupText(const QString &content, const QColor &color, QWidget *parent, int px = 11, int weight = QFont::Normal)
{
    QLabel *label = dataLabel(content, px, color, parent, weight, true);
    label->setFont(quantWorkbenchFont(px, weight));
    return label;
}

// Takes the untranslated label and translates it here, unlike setupText. The key becomes the
// object name, by which rebuild finds the button again to give it back the focus, so it has to
// stay the same from one build to the next.
QPushButton *setupButton(const QString &label, const char *role, const QString &key, QWidget *parent,
                         std::optional<Icon> icon = std::nullopt)
{
    auto *button = new QPushButton(fullDesktopText(label), parent);
    button->setObjectName(key);
    button->setProperty("quantRole", QString::fromLatin1(role));
    button->setMinimumHeight(quantControlHeight(parent));
    if (icon) {
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
        // A filled button's icon takes the colour of its text, since the accent colour is meant
        // for the other roles.
        button->setIcon(boxIcon(*icon, QLatin1String(role) == QLatin1String("filled") ? palette.filledText : palette.accent, 14));
    }
    return button;
}

// Null gives an empty text and a number its JSON form, so labels can be composed from record
// members without a type check for each.
QString text(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    return value.isNull() ? QString() : quantParameterText(value);
}

// The message is taken by value: it then lives in the coroutine's own frame and stays valid while
// the dialog is open.
QCoro::Task<void> showImportFailure(QWidget *context, QString message)
{
    auto *body = setupText(fullDesktopText(message), QuantWorkbenchPalette::of(context).error, nullptr);
    FullDesktopDialogOptions options;
    // There is nothing to decide, so the dialog gets no cancel button.
    options.cancelLabel = std::nullopt;
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        context, QStringLiteral("导入策略失败"), body, QStringLiteral("知道了"), [] { return true; }, options);
    co_await std::move(shown);
}

} // namespace

// Asks the question and returns the answer; stopping is left to the caller. The flag selects the
// wording, because stopping a backtest loses its result while stopping a replay keeps the saved
// one.
QCoro::Task<bool> confirmQuantReplayStop(QWidget *context, bool backtest)
{
    const QColor error = QuantWorkbenchPalette::of(context).error;
    auto *body = setupText(fullDesktopText(backtest ? QStringLiteral("确认停止本次回测？停止后，本次回测结果不会保存。")
                                                    : QStringLiteral("确认停止当前回放？已保存的回测结果会保留。")),
                           QuantWorkbenchPalette::of(context).text, nullptr);
    FullDesktopDialogOptions options;
    options.accentColor = error;
    options.confirmColor = error;
    options.confirmButtonKey = QStringLiteral("replay-confirm-stop");
    options.leading = boxIcon(Icon::error, error, 20);
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        context, backtest ? QStringLiteral("停止回测") : QStringLiteral("停止回放"), body, QStringLiteral("确认停止"),
        [] { return true; }, options);
    const std::optional<bool> confirmed = co_await std::move(shown);
    // A dialog closed without confirming yields no value, which counts as a no.
    co_return confirmed.value_or(false);
}

// The workflow is held by reference and has to outlive the panel. Without a picker the current
// shared one is used.
QuantReplaySetupPanel::QuantReplaySetupPanel(QuantReplayWorkflow &workflow, std::function<void()> onOpenDataManagement,
                                             std::shared_ptr<QuantFilePicker> picker, QWidget *parent)
    : QWidget(parent), workflow_(workflow), onOpenDataManagement_(std::move(onOpenDataManagement)),
      picker_(picker ? std::move(picker) : QuantFilePicker::current())
{
    QuantWorkbenchScope::apply(*this);
    const JsonObject &settings = workflow_.settings();
    // A setting the workflow does not hold leaves the initial text of its field in place.
    for (auto [key, target] : {std::pair{u"initial_cash", &texts_.initialCash}, {u"buy_fee_rate", &texts_.buyFee},
                               {u"sell_fee_rate", &texts_.sellFee}, {u"minimum_fee", &texts_.minimumFee},
                               {u"slippage_bps", &texts_.slippage}})
        if (settings.contains(key))
            *target = text(settings, key);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // A notification may come from inside one of the views a rebuild
    // replaces: rebuild once that call has returned.
    subscription_ = workflow_.subscribe([this] {
        // Several notifications in a row collapse into one rebuild, since the first one has
        // already queued it.
        if (rebuildQueued_)
            return;
        rebuildQueued_ = true;
        // With the panel as the context object, Qt drops the queued call if the panel is destroyed
        // first.
        QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    // The first build runs at once, so the panel has its content when the constructor returns.
    rebuild();
}

// Replaces the whole content in a fixed order: refresh the texts, remember the focus, take the
// funding editor out, drop the old content, build the new one, restore the focus. Taking the
// editor out has to come before the old content is dropped, or it would be deleted along with it.
void QuantReplaySetupPanel::rebuild()
{
    // Cleared first, so that a change reported while the rebuild runs queues another one instead
    // of being lost.
    rebuildQueued_ = false;
    // The workflow's settings win over stale field texts.
    const JsonObject &settings = workflow_.settings();
    for (auto [key, target] : {std::pair{u"initial_cash", &texts_.initialCash}, {u"buy_fee_rate", &texts_.buyFee},
                               {u"sell_fee_rate", &texts_.sellFee}, {u"minimum_fee", &texts_.minimumFee},
                               {u"slippage_bps", &texts_.slippage}})
        if (settings.contains(key))
            *target = text(settings, key);
    // No selected dataset is kept apart from a dataset with an empty id, so that clearing the
    // selection also counts as a change below.
    const std::optional<QString> selectedId = [this]() -> std::optional<QString> {
        const std::optional<JsonObject> dataset = workflow_.service().datasets().selected();
        if (!dataset)
            return std::nullopt;
        return text(*dataset, u"dataset_id");
    }();
    // The range texts are taken from the workflow just when the dataset changes. Doing it at each
    // rebuild would overwrite what the user typed for the same dataset.
    if (selectedId != rangeDatasetId_) {
        rangeDatasetId_ = selectedId;
        texts_.rangeStart = workflow_.rangeStart();
        texts_.rangeEnd = workflow_.rangeEnd();
        texts_.warmup = workflow_.warmupBars();
    }
    // The focused widget is about to go, so its object name is kept; its successor is built with
    // the same name.
    QString focused;
    if (QWidget *focus = focusWidget(); focus && isAncestorOf(focus))
        focused = focus->objectName();
    // The funding editor lives across rebuilds: its account dialog may be
    // open while the workflow changes.
    if (funding_) {
        // Hidden and handed to the panel, the editor no longer belongs to the content that is
        // deleted below.
        funding_->hide();
        funding_->setParent(this);
    }
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        // Deletion waits for the event loop, because rebuild can be called from the click handler
        // of a button inside this very content.
        content_->deleteLater();
    }
    // The form scrolls; the set-up's actions and status stay in sight
    // below it, however long the form grows.
    content_ = new QWidget(this);
    auto *frame = new QVBoxLayout(content_);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto *scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("replay-setup-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QWidget *inner = new QWidget(scroll->viewport());
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    // The history view needs a run to describe; without one the set-up form is shown even if the
    // workflow is in history mode.
    const bool history = workflow_.showingHistory() && workflow_.run();
    column->addWidget(history ? buildHistory(inner) : buildSetup(inner));
    // The editor was hidden above and has to be shown again for the set-up form. In the history
    // view no layout takes it, so it stays behind as a hidden child of the panel.
    if (funding_)
        funding_->setVisible(!history);
    column->addStretch(1);
    scroll->setWidget(inner);
    // The form lies on its host's surface.
    scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    frame->addWidget(scroll, 1);
    // The history view brings its own buttons, so the action row belongs to the set-up form.
    if (!history)
        frame->addWidget(buildActions(content_));
    column_->addWidget(content_);
    if (!focused.isEmpty())
        if (auto *again = content_->findChild<QWidget *>(focused)) {
            // Puts the cursor behind the text without selecting it, so that typing interrupted by
            // a rebuild goes on at the end instead of replacing the text.
            again->setFocus();
            if (auto *edit = qobject_cast<QLineEdit *>(again))
                edit->end(false);
        }
}

// A read-only view of the run's recorded settings, with a way back to the draft and a playback
// button. It offers no inputs, as the configuration of a stored run is frozen.
QWidget *QuantReplaySetupPanel::buildHistory(QWidget *parent)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(setupText(fullDesktopText(QStringLiteral("历史回放 · 已冻结配置")), palette.text, view, 12,
                                QFont::DemiBold));
    column->addSpacing(4);
    for (const QString &line : QuantReplaySetupState::historyLines(workflow_))
        column->addWidget(setupText(fullDesktopText(line), palette.text, view));
    column->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    QPushButton *back = setupButton(QStringLiteral("返回新回测配置"), "outlined", QStringLiteral("replay-return-draft"), view);
    // Blocked while a result is still being read.
    back->setEnabled(!workflow_.loadingResult());
    connect(back, &QPushButton::clicked, this, [this] { workflow_.returnToDraft(); });
    // The label comes from the workflow and also picks the icon. A click goes to startPlayback
    // whatever the label says, so the workflow decides what the button does.
    const QString action = workflow_.playbackAction();
    QPushButton *play = setupButton(action, "filled", QStringLiteral("replay-history-playback"), view,
                                    action == QLatin1String("暂停") ? Icon::sensor : Icon::refresh);
    play->setEnabled(workflow_.playbackReady());
    connect(play, &QPushButton::clicked, this,
            [this] { startDetached(workflow_.startPlayback(), QStringLiteral("replay playback")); });
    row->addWidget(back);
    row->addWidget(play);
    row->addStretch(1);
    column->addLayout(row);
    return view;
}

// Builds the form from top to bottom: dataset, strategy parameters, funding, and the collapsible
// advanced settings. Inputs are enabled from the state at this moment; a later change of state
// shows once the form is built again.
QWidget *QuantReplaySetupPanel::buildSetup(QWidget *parent)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QuantApplicationService &service = workflow_.service();
    QuantDatasetRepository &datasets = service.datasets();
    const bool editable = QuantReplaySetupState::editable(workflow_);
    // Looser than editable, which also asks for a usable service: the cost inputs stay open when
    // the service is not usable.
    const bool idle = !workflow_.running() && !workflow_.loadingResult();
    const std::optional<JsonObject> selected = datasets.selected();
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QList<std::pair<QString, QString>> options;
    for (const JsonValue &item : datasets.items()) {
        if (!item.isObject())
            continue;
        const JsonObject &dataset = item.asObject();
        const JsonValue instrument = dataset.value(u"instrument");
        // The id identifies the option, and the label reads like "ABC · 1m · 500 根". An item
        // without an instrument object keeps its place with an empty name.
        options.append({text(dataset, u"dataset_id"),
                        (instrument.isObject() ? text(instrument.asObject(), u"instrument_id") : QString()) +
                            QStringLiteral(" · ") + text(dataset, u"timeframe") + QStringLiteral(" · ") +
                            text(dataset, u"bar_count") + QStringLiteral(" 根")});
    }
    // Stays empty while the form is locked or the datasets are busy, so the select then has no
    // action to start.
    std::function<void(const QString &)> choose;
    if (editable && !datasets.busy())
        choose = [this](const QString &id) {
            startDetached(workflow_.selectDataset(id), QStringLiteral("selecting a replay dataset"));
        };
    // The limit grows with the text scale: at 1.5 the row needs 960 pixels to stay on one line.
    // The width is read here, so the direction holds until the next rebuild.
    const bool wide = width() >= 640 * textScaleOf(this);
    auto *datasetRow = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    datasetRow->setSpacing(wide ? 10 : 8);
    datasetRow->addWidget(new QuantWorkbenchSelect({QStringLiteral("历史行情"),
                                                    selected ? std::optional(text(*selected, u"dataset_id")) : std::nullopt,
                                                    options, choose, QStringLiteral("replay-dataset-selection"),
                                                    QStringLiteral("replay-dataset-option-"), true},
                                                   view),
                          1, wide ? Qt::AlignBottom : Qt::Alignment());
    QPushButton *data = setupButton(QStringLiteral("去数据管理导入行情"), "outlined", QStringLiteral("replay-open-data"),
                                    view, Icon::folder);
    // Opening data management is the host's business; without a callback the button is visible but
    // disabled.
    data->setEnabled(bool(onOpenDataManagement_));
    connect(data, &QPushButton::clicked, this, [this] {
        if (onOpenDataManagement_)
            onOpenDataManagement_();
    });
    datasetRow->addWidget(data, 0, wide ? Qt::AlignBottom : Qt::AlignLeft);
    column->addLayout(datasetRow);
    if (selected) {
        column->addSpacing(6);
        column->addWidget(setupText(fullDesktopText(QStringLiteral("行情范围：%1 → %2")
                                                        .arg(text(*selected, u"first_open"), text(*selected, u"last_close"))),
                                    palette.muted, view));
    }
    // Parameters belong to a strategy, so this part is left out until one is selected.
    if (workflow_.strategyId()) {
        column->addSpacing(16);
        column->addWidget(new QuantReplayStrategyParameters(workflow_, view));
    }
    column->addSpacing(14);
    // The inputs are gathered afresh at each build, as the accounts, the quote currency and the
    // locked state may all have changed.
    QuantBacktestFundingEditor::Inputs funding{workflow_.account(), texts_.initialCash, workflow_.quoteCurrency()};
    funding.accounts = service.backtestAccounts();
    funding.onAccountChanged = [this](const QuantBacktestAccount &account) { workflow_.selectAccount(account); };
    // The typed cash takes the same path as the fees: first into texts_, then to the workflow with
    // the other costs.
    funding.onInitialCashChanged = [this](const QString &typed) {
        texts_.initialCash = typed;
        costsChanged();
    };
    // Captures the service by reference, so the service has to outlive the editor, which itself
    // outlives this form.
    funding.saveAccount = [&service](const QuantBacktestAccount &account) { service.saveBacktestAccount(account); };
    funding.enabled = editable;
    // An existing editor gets new inputs instead of being replaced, which keeps a dialog it has
    // opened alive.
    if (funding_)
        funding_->setInputs(std::move(funding));
    else
        funding_ = new QuantBacktestFundingEditor(std::move(funding), view);
    // Adding it to the layout also moves the editor from the panel back into the new view.
    column->addWidget(funding_);

    // The advanced settings, collapsed until opened.
    column->addSpacing(10);
    auto *toggle = new QToolButton(view);
    toggle->setObjectName(QStringLiteral("replay-advanced"));
    toggle->setText(fullDesktopText(QStringLiteral("高级回测环境（时间、手续费与滑点）")));
    toggle->setCheckable(true);
    // The open state is a member, so the section does not fold up when a notification rebuilds the
    // form.
    toggle->setChecked(advancedOpen_);
    toggle->setAutoRaise(true);
    toggle->setFont(quantWorkbenchFont(11, QFont::DemiBold));
    column->addWidget(toggle, 0, Qt::AlignLeft);
    auto *advanced = new QWidget(view);
    advanced->setVisible(advancedOpen_);
    connect(toggle, &QToolButton::toggled, this, [this, advanced](bool open) {
        advancedOpen_ = open;
        advanced->setVisible(open);
    });
    auto *tile = new QVBoxLayout(advanced);
    tile->setContentsMargins(0, 8, 0, 0);
    tile->setSpacing(8);
    // A range is a part of a dataset, so these inputs need a selected one besides an editable
    // form.
    const bool ranged = editable && selected.has_value();
    // Both rows keep one line where they fit and wrap where larger text
    // makes them wider than the panel.
    auto *range = new WrapLayout(10, 8);
    // The new value is stored before rangeChanged runs, because that method reads all three range
    // texts from texts_.
    range->addWidget(new QuantUtcField(QStringLiteral("回测开始（UTC，含）"), texts_.rangeStart,
                                       [this](const QString &value) {
                                           texts_.rangeStart = value;
                                           rangeChanged();
                                       },
                                       ranged, QStringLiteral("replay-range-start"), advanced));
    range->addWidget(new QuantUtcField(QStringLiteral("回测结束（UTC，不含）"), texts_.rangeEnd,
                                       [this](const QString &value) {
                                           texts_.rangeEnd = value;
                                           rangeChanged();
                                       },
                                       ranged, QStringLiteral("replay-range-end"), advanced));
    auto *warmup = new QuantWorkbenchInput({QStringLiteral("预热 K 线根数"), {}, QStringLiteral("replay-warmup-bars"), ranged,
                                            {}, nullptr, QuantInputType::number},
                                           advanced);
    warmup->setFixedWidth(quantFieldWidth(150, advanced));
    // The text is set before the signal is connected, so filling the field is not reported to the
    // workflow as an edit. The cost inputs below keep the same order.
    warmup->edit()->setText(texts_.warmup);
    connect(warmup->edit(), &QLineEdit::textChanged, this, [this](const QString &value) {
        texts_.warmup = value;
        rangeChanged();
    });
    range->addWidget(warmup);
    // Aligned at the bottom so that items of different height in the row share a lower edge; the
    // button below is treated the same way.
    range->itemAt(range->count() - 1)->setAlignment(Qt::AlignBottom);
    QPushButton *full = setupButton(QStringLiteral("使用全部范围"), "outlined", QStringLiteral("replay-full-range"), advanced);
    full->setEnabled(ranged);
    connect(full, &QPushButton::clicked, this, [this] {
        // Looked up again at the click, since the selection may have changed after the form was
        // built.
        const std::optional<JsonObject> dataset = workflow_.service().datasets().selected();
        if (!dataset)
            return;
        texts_.rangeStart = text(*dataset, u"first_open");
        texts_.rangeEnd = text(*dataset, u"last_close");
        // The full range starts at the first bar, which leaves no earlier bars for a warm-up.
        texts_.warmup = QStringLiteral("0");
        rangeChanged();
        // The inputs still show the old texts, so the form is built again from texts_. The dataset
        // is the same, so rebuild leaves the range just set alone.
        rebuild();
    });
    range->addWidget(full);
    range->itemAt(range->count() - 1)->setAlignment(Qt::AlignBottom);
    tile->addLayout(range);
    tile->addWidget(setupText(fullDesktopText(QStringLiteral(
                                  "只运行所选本地行情范围。预热使用开始时间之前的行情，不计入回测绩效；历史回测保留独立数据快照。")),
                              palette.muted, advanced));
    auto *costs = new WrapLayout(10, 8);
    // Each target points into texts_, a member of the panel, so it stays valid for as long as the
    // connection made below, which ends with the panel.
    for (auto [label, key, target] :
         {std::tuple{QStringLiteral("买入费率（0.001 = 0.1%）"), QStringLiteral("replay-buy-fee"), &texts_.buyFee},
          {QStringLiteral("卖出费率"), QStringLiteral("replay-sell-fee"), &texts_.sellFee},
          {QStringLiteral("最低手续费"), QStringLiteral("replay-minimum-fee"), &texts_.minimumFee},
          {QStringLiteral("滑点（bps）"), QStringLiteral("replay-slippage"), &texts_.slippage}}) {
        auto *input = new QuantWorkbenchInput({label, {}, key, idle, {}, nullptr, QuantInputType::unsignedDecimal}, advanced);
        input->setFixedWidth(quantFieldWidth(145, advanced));
        input->edit()->setText(*target);
        connect(input->edit(), &QLineEdit::textChanged, this, [this, target = target](const QString &value) {
            *target = value;
            costsChanged();
        });
        costs->addWidget(input);
    }
    tile->addLayout(costs);
    column->addWidget(advanced);
    return view;
}

// Builds the row that stays below the scrolling form: import, history, environment, start and,
// during a run, stop, with the status line underneath. Slow actions are started as detached tasks,
// so a click returns at once.
QWidget *QuantReplaySetupPanel::buildActions(QWidget *parent)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QuantApplicationService &service = workflow_.service();
    QuantDatasetRepository &datasets = service.datasets();
    const bool editable = QuantReplaySetupState::editable(workflow_);
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    auto *divider = new QFrame(view);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addSpacing(10);
    auto *row = new QWidget(view);
    row->setObjectName(QStringLiteral("replay-setup-actions"));
    auto *actions = new WrapLayout(10, 10, row);
    QPushButton *import = setupButton(QStringLiteral("导入策略"), "outlined", QStringLiteral("replay-import-strategy"), view,
                                      Icon::upload);
    import->setEnabled(editable);
    connect(import, &QPushButton::clicked, this,
            [this] { startDetached(importStrategy(), QStringLiteral("importing a strategy")); });
    actions->addWidget(import);
    QPushButton *load = setupButton(QStringLiteral("加载历史回放"), "outlined", QStringLiteral("replay-load-history"), view,
                                    Icon::refresh);
    // Enabled just when at least one stored run passes historyRuns, the same filter that fills the
    // dialog.
    load->setEnabled(editable && !QuantReplaySetupState::historyRuns(service).isEmpty());
    connect(load, &QPushButton::clicked, this,
            [this] { startDetached(loadHistory(), QStringLiteral("loading a stored replay")); });
    actions->addWidget(load);
    QPushButton *environment =
        setupButton(service.environmentVerified() ? QStringLiteral("运行环境") : QStringLiteral("配置运行环境"), "outlined",
                    QStringLiteral("replay-configure-environment"), view, Icon::sensor);
    environment->setEnabled(editable);
    connect(environment, &QPushButton::clicked, this, [this] {
        // Passes shared ownership of the service, so the service stays alive for the dialog even
        // if the workflow lets go of it.
        startDetached(showQuantEnvironmentDialog(this, workflow_.service().shared_from_this()),
                      QStringLiteral("the replay's environment dialog"));
    });
    actions->addWidget(environment);
    const QString action = workflow_.playbackAction();
    QPushButton *start = setupButton(action, "filled", QStringLiteral("replay-start-backtest"), view,
                                     action == QLatin1String("暂停") ? Icon::sensor : Icon::refresh);
    start->setFixedHeight(31);
    // Two ways to be enabled: a playback that is ready, or a new run for which the form is
    // editable, nothing is missing and the datasets are not busy.
    start->setEnabled(workflow_.playbackReady() || (editable && !workflow_.missing() && !datasets.busy()));
    connect(start, &QPushButton::clicked, this,
            [this] { startDetached(workflow_.startPlayback(), QStringLiteral("starting a backtest")); });
    actions->addWidget(start);
    // Not offered while the run is still starting; the button appears with a rebuild once that
    // phase is over.
    if (workflow_.running() && !workflow_.starting()) {
        QPushButton *stop = setupButton(QStringLiteral("停止回测"), "outlined", QStringLiteral("replay-stop-backtest"), view,
                                        Icon::dataClose);
        stop->setFixedHeight(31);
        connect(stop, &QPushButton::clicked, this, [this] { startDetached(stopRun(), QStringLiteral("stopping a backtest")); });
        actions->addWidget(stop);
    }
    column->addWidget(row);
    column->addSpacing(8);
    // Asked for at each build, so the line follows the workflow through its notifications.
    const QuantReplaySetupState::Status status = QuantReplaySetupState::status(workflow_);
    QLabel *line = setupText(fullDesktopText(status.text), status.error ? palette.error : palette.muted, view);
    line->setObjectName(QStringLiteral("replay-status"));
    column->addWidget(line);
    return view;
}

// Sends all five costs together, so the workflow gets a complete set even when one field changed.
// The copies are trimmed while texts_ keeps the typing; the next rebuild then takes over the
// workflow's texts.
void QuantReplaySetupPanel::costsChanged()
{
    workflow_.setCosts(JsonObject{{QStringLiteral("initial_cash"), texts_.initialCash.trimmed()},
                                  {QStringLiteral("buy_fee_rate"), texts_.buyFee.trimmed()},
                                  {QStringLiteral("sell_fee_rate"), texts_.sellFee.trimmed()},
                                  {QStringLiteral("minimum_fee"), texts_.minimumFee.trimmed()},
                                  {QStringLiteral("slippage_bps"), texts_.slippage.trimmed()}});
}

// Passes the three texts as typed, without trimming or checking them here.
void QuantReplaySetupPanel::rangeChanged()
{
    workflow_.setRange(texts_.rangeStart, texts_.rangeEnd, texts_.warmup);
}

// Runs in steps: pick a file, read it, let the user edit the proposed fields, save, select. A
// cancelled step ends it quietly, and a failed read ends it with a message.
QCoro::Task<void> QuantReplaySetupPanel::importStrategy()
{
    const QPointer<QuantReplaySetupPanel> self(this);
    QCoro::Task<std::optional<QString>> picking = picker_->openFile(this, QStringLiteral("py"));
    const std::optional<QString> path = co_await std::move(picking);
    // The path is empty when the user cancelled. The panel is checked here because it may have
    // been destroyed while the picker was open.
    if (!path || !self)
        co_return;
    QString source;
    // The failure is carried out of the handler in a variable, since C++ does not allow co_await
    // inside a catch block.
    std::optional<QString> failure;
    try {
        QCoro::Task<QString> reading = readPythonSource(*path);
        source = co_await std::move(reading);
    } catch (const std::exception &error) {
        failure = exceptionText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        co_await showImportFailure(this, *failure);
        co_return;
    }
    const QString fileName = QFileInfo(*path).fileName();
    // Shared between the input callbacks, which write the fields, and the confirm check, which
    // reads them, so it lives as long as any of them.
    auto fields = std::make_shared<QuantReplaySetupState::ImportFields>(
        QuantReplaySetupState::importFields(fileName, source, workflow_.service().datasets().selected()));
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *body = new QWidget;
    QuantWorkbenchScope::applyToDialogBody(*body, this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Offers three of the five fields. The instrument and timeframe keep the values importFields
    // took from the selected dataset.
    for (auto [label, key, target] : {std::tuple{QStringLiteral("策略名称"), QStringLiteral("replay-import-name"), &fields->name},
                                      {QStringLiteral("策略类名"), QStringLiteral("replay-import-class"), &fields->className},
                                      {QStringLiteral("参数 JSON"), QStringLiteral("replay-import-parameters"),
                                       &fields->parameters}}) {
        auto *input = new QuantWorkbenchInput(
            {label, {}, key, true, [fields, target = target](const QString &value) { *target = value; }}, body);
        input->edit()->setText(*target);
        column->addWidget(input);
    }
    column->addWidget(setupText(fullDesktopText(QStringLiteral("使用 Tavrin Trader Python 策略；本次回测的产品和周期由所选行情确定。")),
                                palette.muted, body));
    // Built hidden and shown once the service or the decoder refuses the input.
    QLabel *error = setupText({}, palette.error, body);
    error->setObjectName(QStringLiteral("replay-import-error"));
    error->setVisible(false);
    column->addWidget(error);
    // Carries the new id from the confirm check, where the strategy is saved, to the function that
    // gives the dialog its result.
    auto saved = std::make_shared<QString>();
    FullDesktopDialogSpec spec;
    spec.title = QStringLiteral("导入策略");
    spec.subtitle = fileName;
    spec.maxWidth = 480;
    spec.body = body;
    spec.confirmLabel = QStringLiteral("导入并选中");
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmButtonKey = QStringLiteral("replay-import-save");
    QuantApplicationService *service = &workflow_.service();
    const QPointer<QLabel> errorLine(error);
    // Saves as part of the check: a refusal returns false with its reason in the dialog, and the
    // typed fields are kept for another try. The lambda copies what it needs and does not use the
    // panel.
    spec.canConfirm = [=] {
        try {
            *saved = QuantReplaySetupState::importStrategy(*service, *fields, source);
            return true;
        } catch (const std::exception &refusal) {
            if (errorLine) {
                errorLine->setText(fullDesktopText(exceptionText(refusal)));
                errorLine->setVisible(true);
            }
            return false;
        }
    };
    const FullDesktopDialog<QString> dialog(std::move(spec), [saved] { return *saved; });
    QCoro::Task<std::optional<QString>> shown = dialog.open(this);
    const std::optional<QString> strategyId = co_await std::move(shown);
    // The strategy is already saved at this point; if the panel is gone, it is simply not
    // selected.
    if (strategyId && self)
        workflow_.selectStrategy(*strategyId);
}

// Lets the user pick one of the stored runs and opens it in the workflow. The choice is kept in a
// shared text that the radio buttons write and the dialog's result function reads.
QCoro::Task<void> QuantReplaySetupPanel::loadHistory()
{
    const QPointer<QuantReplaySetupPanel> self(this);
    const QList<JsonObject> runs = QuantReplaySetupState::historyRuns(workflow_.service());
    if (runs.isEmpty())
        co_return;
    // Starts with the first run of the list, so confirming without a click still gives a valid id.
    auto chosen = std::make_shared<QString>(text(runs.first(), u"run_id"));
    // If the run the workflow holds is in the list, it is preselected instead.
    for (const JsonObject &run : runs)
        if (workflow_.runId() && text(run, u"run_id") == *workflow_.runId())
            *chosen = *workflow_.runId();
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *body = new QScrollArea;
    body->setFixedSize(570, 280);
    body->setWidgetResizable(true);
    body->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    // Makes the radio buttons exclusive and goes away with the list that owns it.
    auto *group = new QButtonGroup(list);
    for (const JsonObject &run : runs) {
        const JsonValue cash = run.value(u"cash_configuration");
        const JsonObject configuration = cash.isObject() ? cash.asObject() : JsonObject();
        const JsonValue instrument = configuration.value(u"instrument");
        const QString id = text(run, u"run_id");
        auto *radio = new QRadioButton(text(run, u"state") + QStringLiteral(" · ") + text(configuration, u"initial_cash") +
                                           QLatin1Char(' ') +
                                           (instrument.isObject() ? text(instrument.asObject(), u"quote_currency") : QString()),
                                       list);
        radio->setObjectName(QStringLiteral("replay-history-") + id);
        radio->setFont(quantWorkbenchFont(12));
        // Set before the signal is connected; chosen already holds this id.
        radio->setChecked(id == *chosen);
        group->addButton(radio);
        // The signal also comes from the button being switched off, so just the one switched on
        // may write its id.
        connect(radio, &QRadioButton::toggled, list, [chosen, id](bool on) {
            if (on)
                *chosen = id;
        });
        column->addWidget(radio);
        column->addWidget(setupText(text(run, u"name") + QStringLiteral(" · ") + id, palette.muted, list, 10));
    }
    column->addStretch(1);
    body->setWidget(list);
    FullDesktopDialogOptions options;
    options.maxWidth = 620;
    options.subtitle = QStringLiteral("读取记录的策略、账户、资金、成本和行情快照，不发起新回测。");
    options.confirmButtonKey = QStringLiteral("replay-history-load");
    QCoro::Task<std::optional<QString>> shown = showFullDesktopDialog<QString>(
        this, QStringLiteral("加载历史回放"), body, QStringLiteral("加载回放"), [chosen] { return *chosen; }, options);
    const std::optional<QString> runId = co_await std::move(shown);
    if (runId && self)
        co_await workflow_.openHistory(*runId);
}

// Asks first and then checks again, because the run goes on while the question is open.
QCoro::Task<void> QuantReplaySetupPanel::stopRun()
{
    const QPointer<QuantReplaySetupPanel> self(this);
    // Remembers which run the question is about.
    const std::optional<QString> runId = workflow_.runId();
    QCoro::Task<bool> asking = confirmQuantReplayStop(this, true);
    const bool confirmed = co_await std::move(asking);
    // The run may have ended, or another one begun, before the answer came; a yes meant for the
    // old run must not stop the new one. The panel is checked before workflow_ is read, as that is
    // its member.
    if (!confirmed || !self || !workflow_.running() || workflow_.runId() != runId)
        co_return;
    co_await workflow_.stop();
}

} // namespace tavrin
