/*
 * Turns the state of a results controller into a panel of widgets: a header band with the run
 * picker, and a body for the section that the inputs name. Control runs in a circle: a click or a
 * choice goes to the controller or into a small view state such as the replay cursor, a rebuild is
 * queued, and rebuildNow replaces the whole content tree from the current state. What must outlive
 * a rebuild (table pages, opened blocks, the cursor, the terrain data) is therefore kept in the
 * panel, not in the widgets. Applying winner parameters is a coroutine that checks its ground
 * before and after the confirmation.
 */
#include "app/quant/ziv/results/ziv_composition_results.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/strategy/compile/native_optimization_parameter_application.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/controllers/result_backtest_terrain.h"
#include "app/quant/ziv/results/controllers/result_ranking.h"
#include "app/quant/ziv/results/controllers/result_summary_model.h"
#include "app/quant/ziv/results/result_metric_cards.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/quant/ziv/results/result_table.h"
#include "app/quant/ziv/results/ziv_equity_chart.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// The section builders return lists of widgets, which cannot hold layout spacing, so extra space
// is a widget of its own. It adds to the spacing of the column in scrolling: with 4 px on either
// side, gap(9) puts 17 px between its neighbours.
QWidget *gap(int height, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

// The line is the filled background of a frame 1 px high; without autoFillBackground the Window
// colour set below would not be painted.
QWidget *divider(const ResultPanelColors &colours, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colours.line);
    line->setPalette(palette);
    return line;
}

// A dense drop-down in the menu font: items of value and label.
QComboBox *dropDown(const QString &key, const QList<std::pair<QString, QString>> &items,
                    const std::optional<QString> &value, std::function<void(const QString &)> onChoose, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(key);
    QFont font = box->font();
    font.setFamily(FullDesktopMenuStyle::fontFamily());
    font.setPixelSize(11);
    box->setFont(font);
    box->setStyleSheet(resultDropDownStyle(ResultPanelColors::of(parent)));
    // Run and trial labels can be long. With this policy the width follows the minimum of eight
    // characters set next, instead of growing with the longest item.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    for (const auto &[id, label] : items)
        box->addItem(label, id);
    // findData gives -1 for a value that is not among the items, so a selection that has left the
    // list shows as no choice, just like an absent value.
    box->setCurrentIndex(value ? box->findData(*value) : -1);
    // activated fires when the user picks an item, not when code sets the index. Filling the box
    // and restoring its selection thus cannot call back into the controller and start another
    // rebuild.
    QObject::connect(box, &QComboBox::activated, box, [box, onChoose = std::move(onChoose)](int index) {
        const QVariant data = box->itemData(index);
        if (data.isValid() && onChoose)
            onChoose(data.toString());
    });
    return box;
}

QString failureText(const std::exception &error)
{
    return exceptionText(error);
}

} // namespace

// attach has to come before rebuildNow, which returns without building anything while there is no
// controller. The composition must be set: attach reads its project id when the host gives no
// controller, and buildHeader reads its revision.
ZivCompositionResults::ZivCompositionResults(Inputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"composition-native-results"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    attach();
    rebuildNow();
}

ZivCompositionResults::~ZivCompositionResults()
{
    detach();
}

// Uses the host's controller if there is one, otherwise makes one for the composition's project.
// Only the one made here goes into owned_, and that is what later tells detach whether there is
// something to dispose.
void ZivCompositionResults::attach()
{
    if (inputs_.controller) {
        controller_ = inputs_.controller;
    } else {
        owned_ = std::make_unique<ZivProjectResultsController>(inputs_.composition->projectId(),
                                                               ZivApplicationBinding::service());
        controller_ = owned_.get();
    }
    // A change queues a rebuild instead of building at once, because it often starts in a signal
    // handler of a widget that the rebuild would replace.
    listening_ = controller_->changes().subscribe([this] { scheduleRebuild(); });
    // The number marks this attachment. If setInputs attaches again before the queued call below
    // has run, the counter goes from, say, 1 to 2, the call holding 1 gives up, and the history is
    // loaded once, for the newer controller.
    const int generation = ++attachGeneration_;
    const AliveToken::Watch watch = alive_.watch();
    // Queued, so that the load and the changes it publishes start after the constructor or
    // setInputs has returned.
    QMetaObject::invokeMethod(
        this,
        [this, watch, generation] {
            if (watch.expired() || generation != attachGeneration_ || !controller_)
                return;
            // Loading is a coroutine and nobody waits for it here; what it finds comes back
            // through the controller's changes.
            startDetached(controller_->loadHistory(false), u"the results history"_s);
        },
        Qt::QueuedConnection);
}

// The subscription goes first, so nothing published while the controller is being disposed reaches
// this panel. A controller owned by the host is just let go. Afterwards controller_ is null until
// attach runs again, which rebuildNow, current and apply test for.
void ZivCompositionResults::detach()
{
    listening_ = Subscription();
    if (owned_) {
        owned_->dispose();
        owned_.reset();
    }
    controller_ = nullptr;
}

// Decides whether the current controller still fits the new inputs. It does when the host names
// the same controller as before, or again none, and both compositions belong to one project, so a
// new composition object of the same project keeps the loaded history. The previous composition is
// read for this comparison and must still exist at the call.
void ZivCompositionResults::setInputs(Inputs inputs)
{
    // Worked out before the move below, which overwrites the old inputs it compares with.
    const bool same = inputs.controller == inputs_.controller && inputs.composition
                      && inputs_.composition && inputs.composition->projectId() == inputs_.composition->projectId();
    inputs_ = std::move(inputs);
    if (!same) {
        detach();
        attach();
        // The cursor and the notice speak of a run of the former controller and mean nothing for
        // the new one.
        replayCursor_ = 0;
        applyNotice_.reset();
    }
    // Needed even when the controller stays, since the section or the callbacks may differ.
    scheduleRebuild();
}

// Merges requests: the first one queues a call and the flag swallows those that follow until the
// rebuild has begun. Five controller changes in one pass of the event loop give one rebuild.
void ZivCompositionResults::scheduleRebuild()
{
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If rebuildNow was called directly in the meantime, it has cleared the flag and this
            // call has nothing left to do.
            if (rebuildQueued_)
                rebuildNow();
        },
        Qt::QueuedConnection);
}

void ZivCompositionResults::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The views carry their texts and colours from when they were built:
    // a new language or scheme builds them again, after the event, as
    // Qt's restyle may still be walking over the old ones.
    const QEvent::Type type = event->type();
    // Palette and style events also arrive when the colours stay in the same scheme. Comparing
    // with the scheme of the last build keeps those from rebuilding; before the first build
    // builtDark_ is empty and they are ignored. A language change rebuilds in any case.
    if (type == QEvent::LanguageChange
        || ((type == QEvent::PaletteChange || type == QEvent::StyleChange) && builtDark_
            && *builtDark_ != FullDesktopPalette::isDark(this)))
        scheduleRebuild();
}

// Builds the whole content anew instead of updating it, so the builders need no code for partial
// changes. State they want to find again has to be stored outside content_.
void ZivCompositionResults::rebuildNow()
{
    // Cleared before the building starts, so that a change arriving during the build can queue the
    // next one and is not lost.
    rebuildQueued_ = false;
    if (!controller_)
        return;
    builtDark_ = FullDesktopPalette::isDark(this);
    // A cursor counts frames of one run; after a switch to another run it would point at an
    // unrelated frame, so the replay starts at frame 0 again.
    if (controller_->selectedRun() != lastSeenRun_) {
        replayCursor_ = 0;
        lastSeenRun_ = controller_->selectedRun();
    }
    // Deleted later, not here, because a signal handler of one of the old widgets may still be on
    // the stack.
    if (content_)
        content_->deleteLater();
    // The old tree lives on until the event loop deletes it; hidden, it takes no room in the
    // layout beside the new one.
    if (content_)
        content_->hide();
    // content_ must already be the new widget when buildHeader and buildBody run, since they use
    // it as the parent of what they create.
    content_ = new QWidget(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildBody(), 1);
    column_->addWidget(content_);
    content_->show();
}

QWidget *ZivCompositionResults::buildHeader()
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    auto *band = new QWidget(content_);
    band->setObjectName(u"result-header"_s);
    auto *outer = new QVBoxLayout(band);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QWidget(band);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(10, 5, 10, 5);
    column->setSpacing(3);
    auto *row = new QHBoxLayout();
    row->setSpacing(6);
    const std::vector<ZivRunSummary> &runs = controller_->runs();
    if (!runs.empty()) {
        // An item reads as kind, revision, phase and creation time, joined by dots, and carries
        // the run's id as its data; the id is what a choice passes on.
        QList<std::pair<QString, QString>> items;
        for (const ZivRunSummary &run : runs) {
            const ResultRunLabel label = resultRunLabel(run);
            items.append({run.id(), resultTr(label.kind) + u" · r"_s + label.revision + u" · "_s + resultTr(label.phase)
                                        + u" · "_s + label.created});
        }
        ZivProjectResultsController *controller = controller_;
        QComboBox *picker = dropDown(u"composition-native-history"_s, items, controller_->selectedRun(),
                                     [controller](const QString &id) {
                                         // A slot cannot wait for a coroutine, so the selection
                                         // runs detached. The picker is not changed here: the
                                         // rebuild that follows the controller's change shows the
                                         // new run.
                                         startDetached(controller->selectRun(id), u"a run selection"_s);
                                     },
                                     inner);
        // The items were added in the order of runs, so index i means the same run in both.
        for (int i = 0; i < int(runs.size()); ++i)
            picker->setItemData(i, runs[std::size_t(i)].created(), Qt::ToolTipRole);
        row->addWidget(picker, 1);
    } else {
        QLabel *label = resultMuted(u"本项目运行记录"_s, inner);
        label->setObjectName(u"result-history-label"_s);
        row->addWidget(label, 1);
    }
    if (controller_->loading()) {
        auto *ring = new QProgressBar(inner);
        ring->setObjectName(u"result-loading"_s);
        // An empty range of 0 to 0 makes a progress bar show a busy indicator instead of a
        // percentage.
        ring->setRange(0, 0);
        ring->setTextVisible(false);
        ring->setFixedSize(12, 12);
        row->addWidget(ring);
    }
    auto *refresh = new QToolButton(inner);
    refresh->setObjectName(u"result-refresh"_s);
    refresh->setAutoRaise(true);
    refresh->setFixedSize(24, 24);
    refresh->setIcon(boxIcon(Icon::refresh, colours.text, 14));
    refresh->setIconSize(QSize(14, 14));
    QString tip = resultTr(u"刷新历史"_s);
    // The controller's notice is added on a second line of the tooltip, which makes it reachable
    // in the sections whose body does not show it.
    if (controller_->notice())
        tip += u'\n' + resultTr(*controller_->notice());
    refresh->setToolTip(tip);
    ZivProjectResultsController *controller = controller_;
    connect(refresh, &QToolButton::clicked, this,
            [controller] { startDetached(controller->loadHistory(true), u"the results history"_s); });
    row->addWidget(refresh);
    column->addLayout(row);
    const std::optional<ZivResultReport> &report = controller_->report();
    const QString draft = QString::number(inputs_.composition->revision());
    // The two revisions are compared as text, since the one in the request is a JSON value. A run
    // made from revision 7 while the draft is at 9 gets a line with r7 and r9; with equal
    // revisions, or without a report, there is no line.
    if (report && resultText(report->request().value(u"revision")) != draft) {
        QLabel *line = resultMuted(resultTr(u"固定修订 r"_s) + resultText(report->request().value(u"revision"))
                                       + resultTr(u" · 当前草稿 r"_s) + draft,
                                   inner, false);
        line->setObjectName(u"result-revision-line"_s);
        column->addWidget(line);
    }
    outer->addWidget(inner);
    outer->addWidget(divider(colours, band));
    return band;
}

// The order of the tests is the order of precedence: parameters, then a failure, then a missing
// report, then the surface, and last the sections made of a list of views. Moving one changes what
// the user sees when several apply.
QWidget *ZivCompositionResults::buildBody()
{
    // Comes before the tests for an error and a missing report because the sizing editor has to be
    // there without any run; parametersSection deals with both cases itself.
    if (inputs_.section == u"parameters")
        return parametersSection();
    // Tested before the report, so that a report still held by the controller is not shown as if
    // it were the result of the failed read.
    if (controller_->error()) {
        QWidget *empty = resultEmpty(u"结果无法读取"_s,
                                     resultTr(*controller_->error()) + u'\n'
                                         + resultTr(u"不会重新执行策略或显示旧的成功结果。"_s),
                                     content_);
        empty->setObjectName(u"result-failure"_s);
        return empty;
    }
    const std::optional<ZivResultReport> &report = controller_->report();
    if (!report) {
        const QString title = controller_->loading() ? u"正在读取结果"_s : u"尚无本项目的回测结果"_s;
        // A notice of the controller, if there is one, takes the place of the general hint on how
        // to get results.
        return resultEmpty(title,
                           controller_->notice().value_or(
                               u"到回测回放执行当前策略，完成后可查看彩色时间地形；参数优化完成后可查看实测参数曲面与试验排行。"_s),
                           content_);
    }
    // The surface arranges its own height and scrolling, so it is returned as it is and not put
    // into the scrolling column. The notices below are therefore not added to it.
    if (inputs_.section == u"surface")
        return surface(*report);
    QList<QWidget *> views;
    if (inputs_.section == u"summary" && controller_->notice()) {
        QWidget *notice = resultNotice(u"部分本地历史记录待核验，可点击刷新历史"_s, content_);
        notice->setToolTip(resultTr(*controller_->notice()));
        views.append(notice);
    }
    // Any status other than completed gets this warning, above whichever list of views follows.
    if (report->replay().status() != u"completed")
        views.append(resultNotice(resultTr(u"部分结果："_s) + resultPhaseText(report->replay().status())
                                      + resultTr(u"，不能当作完整回测或优化。"_s),
                                  content_));
    if (applyNotice_) {
        QWidget *notice = resultNotice(*applyNotice_, content_);
        notice->setObjectName(u"result-apply-notice"_s);
        views.append(notice);
    }
    const QString &section = inputs_.section;
    // The names rank and optimization lead to the same view, and a name that matches none of the
    // tests ends in version, so an unknown section still shows something.
    if (section == u"summary")
        views += summary(*report);
    else if (section == u"rank" || section == u"optimization")
        views += ranking(*report);
    else if (section == u"trades")
        views += trades(*report);
    else if (section == u"logs")
        views += logs(*report);
    else if (section == u"compare")
        views += compare(*report);
    else
        views += version(*report);
    return scrolling(views);
}

// Moves the given views into a new scroll area. They were created as children of content_, and
// setParent hands their ownership to the inner widget, so a view must not be placed anywhere else
// as well.
QWidget *ZivCompositionResults::scrolling(const QList<QWidget *> &views)
{
    auto *scroll = new QScrollArea(content_);
    scroll->setObjectName(u"result-body"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With a resizable inner widget the views are fitted to the width of the area, so scrolling is
    // vertical.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(4);
    for (QWidget *view : views) {
        view->setParent(inner);
        column->addWidget(view);
    }
    // Takes up the spare height; without it a short list would be spread over the whole panel.
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

// The page number lives in pages_ under the table's key and is shared with the view. The next
// build passes the same number to the new ResultTable, so the table does not fall back to the
// first page. Two tables shown together need different keys.
QWidget *ZivCompositionResults::table(const QString &key, ResultTableRows rows, std::optional<QString> selected,
                                      std::function<void(const QString &)> onSelect)
{
    std::shared_ptr<qsizetype> &page = pages_[key];
    if (!page)
        page = std::make_shared<qsizetype>(0);
    auto *view = new ResultTable(std::move(rows), std::move(selected), std::move(onSelect), page, content_);
    view->setProperty("tableKey", key);
    return view;
}

QList<QWidget *> ZivCompositionResults::summary(const ZivResultReport &report)
{
    QList<QWidget *> views;
    const std::optional<QString> &trial = controller_->selectedTrial();
    const bool validation = controller_->validation();
    // An optimisation is recognised by an object under this key in the report; the other sections
    // use the same test.
    const bool optimization = report.report().value(u"optimization").isObject();
    views.append(resultTitle(report.replay().status() != u"completed" ? u"回测部分结果"_s : u"回测已完成"_s, content_));
    if (optimization) {
        views.append(trialPicker(report));
        const bool winner = report.isWinner(trial);
        // The choice between training and validation is offered for the winner alone, since other
        // trials are shown with their training metrics.
        if (winner)
            views.append(segments(report));
        const QString line = winner ? resultTr(validation ? u"独立验证结果 · 不参与选参"_s : u"训练优胜结果"_s)
                                    : resultTr(u"试验 #"_s) + trial.value_or(u"—"_s) + resultTr(u" · 训练指标"_s);
        QLabel *label = resultMuted(line, content_, false);
        label->setObjectName(u"result-trial-line"_s);
        views.append(label);
    }
    views.append(gap(9, content_));
    views.append(new ResultMetricCards(resultMetricCards(report.selectedMetrics(trial, validation)), content_));
    views.append(gap(10, content_));
    // An empty object means that just metrics were kept for this trial. The cards above still have
    // their values, while the curve and the counts give way to a notice.
    const JsonObject selected = report.selectedReport(trial, validation);
    if (selected.size() > 0) {
        views.append(resultTitle(u"权益曲线"_s, content_));
        auto *chart = new ZivEquityChart(resultRows(selected.value(u"equity_curve")), content_);
        chart->setFixedHeight(200);
        views.append(chart);
        views.append(gap(8, content_));
        QLabel *counts = resultMuted(resultTr(u"成交 %1 笔 · 订单 %2 笔"_s)
                                         .arg(resultRows(selected.value(u"fills")).size())
                                         .arg(resultRows(selected.value(u"orders")).size()),
                                     content_, false);
        counts->setObjectName(u"result-counts"_s);
        views.append(counts);
    } else {
        views.append(resultNotice(u"此试验仅保存原生指标；权益曲线、成交和回放只提供训练优胜及独立验证结果。"_s, content_));
    }
    views.append(gap(10, content_));
    // A plain backtest has no winner, hence nothing to apply.
    if (optimization)
        views.append(applyButton(report));
    views.append(replayBlock(report));
    return views;
}

// Shows the recorded frames of the run one at a time. The cursor and the open state belong to the
// panel; the widgets built here just display them and ask for a rebuild when they change.
QWidget *ZivCompositionResults::replayBlock(const ZivResultReport &report)
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    const QString key = u"result-replay-"_s + report.runId();
    const bool optimization = report.report().value(u"optimization").isObject();
    // try_emplace sets the first state and leaves an existing one alone. A backtest thus starts
    // open and an optimisation closed, and after that the user's own toggle holds through every
    // rebuild of this run.
    const auto [it, fresh] = expanded_.try_emplace(key, !optimization);
    auto *block = new QWidget(content_);
    block->setObjectName(key);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *title = new QToolButton(block);
    title->setObjectName(u"result-replay-title"_s);
    title->setAutoRaise(true);
    title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title->setText(resultTr(u"只读回放 · "_s) + resultTr(resultReplayLabel(report)) + resultTr(u" · 不重新执行策略"_s));
    title->setIcon(boxIcon(it->second ? Icon::expandLess : Icon::expandMore, colours.text, 14));
    title->setStyleSheet(resultToggleStyle(colours));
    column->addWidget(title);
    // The handler keeps a pointer into the map. It stays good as long as adding other entries does
    // not move this one and the entry is not erased while the button exists, so the container type
    // of expanded_ matters here.
    bool *open = &it->second;
    connect(title, &QToolButton::clicked, this, [this, open] {
        *open = !*open;
        scheduleRebuild();
    });
    const qsizetype frames = report.replay().frames().size();
    // A replay without frames has nothing to step through.
    if (!*open || frames == 0)
        return block;
    const qsizetype cursor = resultFrameCursor(report, replayCursor_);
    // A slider over a single frame could not move. For 5 frames its range is 0 to 4, the indices
    // of the frames.
    if (frames > 1) {
        auto *slider = new QSlider(Qt::Horizontal, block);
        slider->setObjectName(u"native-replay-cursor"_s);
        slider->setRange(0, int(frames - 1));
        // The position is restored before valueChanged is connected. The other way round, each
        // build with a cursor above 0 would report a change, queue a rebuild, and so go on without
        // end.
        slider->setValue(int(cursor));
        connect(slider, &QSlider::valueChanged, this, [this](int value) {
            replayCursor_ = value;
            scheduleRebuild();
        });
        column->addWidget(slider);
    }
    QLabel *line = resultMuted(resultFrameLine(report, cursor, resultTr(u"帧"_s)), block, false);
    line->setObjectName(u"result-frame-line"_s);
    column->addWidget(line);
    // A copy of the frame's account, so the view never shares the report's maps.
    JsonObject account;
    // The account is written out as compact JSON and parsed again to get the copy. If reading the
    // frame or parsing it fails, the account stays empty, and the slider and the frame line remain
    // usable.
    try {
        account = zivJson(QString::fromUtf8(Json::compact(resultMap(report.replay().frames().at(cursor)).value(u"account"))));
    } catch (const std::exception &) {
        account = JsonObject();
    }
    auto *items = new QWidget(block);
    items->setObjectName(u"result-account"_s);
    auto *flow = new QHBoxLayout(items);
    flow->setContentsMargins(8, 8, 8, 8);
    flow->setSpacing(18);
    for (const auto &[label, value] : resultAccountItems(account))
        flow->addWidget(resultValue(resultTr(label) + u' ' + value, 11, colours.text, items));
    flow->addStretch(1);
    column->addWidget(items);
    return block;
}

// Lists the trials by their own ids and marks the winner's label with a word. Several sections use
// it, and because the selection is held by the controller, a trial picked in one of them is also
// the selected trial in the others.
QWidget *ZivCompositionResults::trialPicker(const ZivResultReport &report)
{
    // Absent when the report names no winner; the test below then marks no trial.
    const std::optional<ZivResultTrial> winner = report.winnerTrial();
    const ResultLabelledTexts labels = report.parameterLabels();
    const QString word = resultTr(u"训练优胜"_s);
    QList<std::pair<QString, QString>> items;
    // The parameters' labels read as the ranking's cells read them.
    for (const ZivResultTrial &trial : report.trials())
        items.append(
            {trial.trial(), resultTr(resultTrialLabel(trial, winner && winner->trial() == trial.trial(), labels, word))});
    ZivProjectResultsController *controller = controller_;
    return dropDown(u"native-trial-selector"_s, items, controller_->selectedTrial(),
                    [controller](const QString &id) { controller->selectTrial(id); }, content_);
}

// Two checkable chips that act as a switch. Which one is checked comes from the controller at each
// build, not from the click itself, so the chips follow validation() once its change has led to a
// rebuild.
QWidget *ZivCompositionResults::segments(const ZivResultReport &report)
{
    auto *row = new QWidget(content_);
    row->setObjectName(u"result-segments"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    ZivProjectResultsController *controller = controller_;
    const auto chip = [&](const QString &label, const QString &key, bool on, bool value) {
        auto *button = new QPushButton(resultTr(label), row);
        button->setObjectName(key);
        button->setCheckable(true);
        button->setChecked(on);
        button->setStyleSheet(resultChipStyle(ResultPanelColors::of(row)));
        connect(button, &QPushButton::clicked, row, [controller, value] { controller->setValidation(value); });
        line->addWidget(button);
    };
    chip(u"训练集"_s, u"result-training"_s, !controller_->validation(), false);
    // Without validation data the second chip is left out, so the view cannot be switched to an
    // empty result.
    if (report.validation().size() > 0)
        chip(u"独立验证"_s, u"result-validation"_s, controller_->validation(), true);
    line->addStretch(1);
    return row;
}

QList<QWidget *> ZivCompositionResults::trades(const ZivResultReport &report)
{
    const JsonObject selected = report.selectedReport(controller_->selectedTrial(), controller_->validation());
    // A trial with metrics alone has no fills or orders, so two empty tables would mislead; the
    // notice says which trial to choose.
    if (selected.size() == 0)
        return {resultNotice(u"此训练试验仅保存指标。请选择训练优胜试验，查看其成交与订单。"_s, content_)};
    QList<QWidget *> views;
    if (report.report().value(u"optimization").isObject()) {
        views.append(trialPicker(report));
        if (report.isWinner(controller_->selectedTrial()))
            views.append(segments(report));
    }
    // The rows are prepared before the titles because each title states their number, and the call
    // to table then moves them away.
    ResultTableRows fills = resultFillRows(selected, report.request());
    ResultTableRows orders = resultOrderRows(selected);
    views.append(resultValue(resultTr(u"成交记录 · %1 笔"_s).arg(fills.rows.size()), 12,
                             ResultPanelColors::of(this).text, content_));
    ZivProjectResultsController *controller = controller_;
    views.append(table(u"fills"_s, std::move(fills), controller_->selectedFill(),
                       [controller](const QString &id) { controller->selectFill(id); }));
    views.append(gap(9, content_));
    views.append(resultValue(resultTr(u"订单记录 · %1 笔"_s).arg(orders.rows.size()), 12,
                             ResultPanelColors::of(this).text, content_));
    // Without a selected id and with an empty callback, the orders table has nothing to mark or
    // report, unlike the fills table above.
    views.append(table(u"orders"_s, std::move(orders), std::nullopt, {}));
    return views;
}

QList<QWidget *> ZivCompositionResults::logs(const ZivResultReport &report)
{
    ResultTableRows rows = resultLogRows(report.selectedReport(controller_->selectedTrial(), controller_->validation()));
    QList<QWidget *> views;
    views.append(resultValue(resultTr(u"原生运行日志 · "_s) + QString::number(rows.rows.size()) + resultTr(u" 条"_s), 12,
                             ResultPanelColors::of(this).text, content_));
    // In an optimisation the table may be empty because the chosen trial kept no events; the line
    // explains that instead of leaving the section blank.
    if (report.report().value(u"optimization").isObject())
        views.append(resultMuted(u"仅训练优胜或独立验证保存完整事件；未选优胜时没有事件明细。"_s, content_));
    views.append(table(u"logs"_s, std::move(rows), std::nullopt, {}));
    return views;
}

QList<QWidget *> ZivCompositionResults::compare(const ZivResultReport &report)
{
    QList<QWidget *> views;
    ResultTableRows pair = resultValidationComparison(report);
    // No rows means that there is no pair to compare, so the title and the remark are left out
    // too. The history of the project below does not depend on it.
    if (!pair.rows.isEmpty()) {
        views.append(resultTitle(u"训练优胜与独立验证"_s, content_));
        views.append(table(u"validation"_s, std::move(pair), std::nullopt, {}));
        views.append(resultMuted(u"两组数据范围与长度可能不同，收益不作年化推断；验证集不参与选参。"_s, content_));
    }
    views.append(gap(10, content_));
    views.append(resultTitle(u"本项目历史运行对比"_s, content_));
    ZivProjectResultsController *controller = controller_;
    // Choosing a row switches the run just as the picker in the header does, through the same
    // controller call.
    views.append(table(u"history"_s, resultHistoryRows(controller_->runs(), &resultTr), controller_->selectedRun(),
                       [controller](const QString &id) { startDetached(controller->selectRun(id), u"a run selection"_s); }));
    return views;
}

QList<QWidget *> ZivCompositionResults::version(const ZivResultReport &report)
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    QList<QWidget *> views;
    views.append(resultTitle(u"策略与运行快照"_s, content_));
    for (const auto &[label, value] : resultSnapshotRows(report, resultTr)) {
        auto *line = new QWidget(content_);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 8);
        QLabel *name = resultMuted(label, line);
        name->setFixedWidth(90);
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(resultValue(value, 11, colours.text, line, true), 1);
        views.append(line);
    }
    auto *frozen = new QToolButton(content_);
    frozen->setObjectName(u"result-frozen-config"_s);
    frozen->setAutoRaise(true);
    frozen->setCheckable(true);
    // The replay blocks keep their state in the same map, so the prefix keeps the two keys of one
    // run apart.
    const QString key = u"frozen-"_s + report.runId();
    // Closed at first; later builds find the stored state.
    const auto [it, fresh] = expanded_.try_emplace(key, false);
    frozen->setChecked(it->second);
    frozen->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    frozen->setIcon(boxIcon(it->second ? Icon::expandLess : Icon::expandMore, colours.text, 14));
    frozen->setText(resultTr(u"冻结策略与数据配置"_s));
    frozen->setStyleSheet(resultToggleStyle(colours));
    bool *open = &it->second;
    connect(frozen, &QToolButton::clicked, this, [this, open] {
        *open = !*open;
        scheduleRebuild();
    });
    views.append(frozen);
    // The configuration is turned into text only while the block is open, which spares every other
    // rebuild that work.
    if (it->second) {
        QLabel *json = resultValue(QString::fromUtf8(Json::pretty(report.request().value(u"desk_strategy"))), 10,
                                   colours.muted, content_, true);
        json->setObjectName(u"result-frozen-json"_s);
        views.append(json);
    }
    return views;
}

QList<QWidget *> ZivCompositionResults::ranking(const ZivResultReport &report)
{
    if (!report.report().value(u"optimization").isObject())
        return {resultNotice(u"此记录是普通回测，没有参数优化试验。"_s, content_)};
    QList<QWidget *> views;
    const OptimizationMetric metric = controller_->metric();
    // The trials are read once, for the ranking and its winner alike.
    ResultTableRows ranked = resultRankingRows(report, metric);
    // The number of trials has to be read here, before the rows are moved into the table below.
    views.append(resultTitle(resultTr(u"训练试验排行 · "_s) + QString::number(ranked.size()) + resultTr(u" 项"_s), content_));
    const JsonObject optimization = report.optimization();
    // One sentence per language: glued fragments cannot follow each
    // language's word order and punctuation.
    const QString orderLine = fillDesktopTemplate(
        resultTr(u"按 {0} {1}显示；引擎选参目标为 {2} / {3}。"_s),
        {resultTr(optimizationMetricLabel(metric)),
         resultTr(metric == OptimizationMetric::maxDrawdown ? u"从小到大"_s : u"从大到小"_s),
         resultText(optimization.value(u"objective")), resultText(optimization.value(u"direction"))});
    // The line names two orders because they can differ: the table follows the metric chosen in
    // the panel, with drawdown sorted from small to large, while the engine picked its winner by
    // its own objective and direction.
    views.append(resultMuted(orderLine, content_, false));
    ZivProjectResultsController *controller = controller_;
    // The run id in the key gives each run its own page; a long ranking left on page 4 does not
    // open another run's ranking there.
    views.append(table(u"rank-"_s + report.runId(), std::move(ranked), controller_->selectedTrial(),
                       [controller](const QString &id) { controller->selectTrial(id); }));
    views.append(applyButton(report));
    return views;
}

QWidget *ZivCompositionResults::applyButton(const ZivResultReport &report)
{
    auto *button = new QPushButton(resultTr(u"应用训练优胜参数"_s), content_);
    button->setObjectName(u"result-apply-winner"_s);
    button->setFlat(true);
    button->setStyleSheet(resultToggleStyle(ResultPanelColors::of(this)));
    button->setIcon(quantDashboardIcon(Icon::check, ResultPanelColors::of(this).accent, 15));
    // Needs a completed run with a winner. While applying_ is set the button is off, so a second
    // confirmation cannot be opened over the first.
    button->setEnabled(report.completed() && !report.winner().empty() && !applying_);
    connect(button, &QPushButton::clicked, this, [this] { startApply(); });
    // The stretch in this row keeps the button at its own width on the left; placed directly in
    // the column it would be as wide as the panel.
    auto *row = new QWidget(content_);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(button);
    line->addStretch(1);
    row->setObjectName(u"result-apply-row"_s);
    return row;
}

void ZivCompositionResults::startApply()
{
    startDetached(apply(), u"applying winner parameters"_s);
}

// Tells whether the composition and run that apply started with are still the ones on show and
// still match the report. The pointer comparison stands before resultApplyMatches on purpose:
// captured is not read unless it is the panel's present composition.
bool ZivCompositionResults::current(const StrategyComposition *captured, const std::optional<QString> &run) const
{
    // With no controller this is an empty optional, which makes the answer false. Mixing the two
    // branches yields a copy, kept alive by the reference until the function returns.
    const std::optional<ZivResultReport> &report = controller_ ? controller_->report() : std::nullopt;
    return report && inputs_.composition == captured && controller_->selectedRun() == run
           && resultApplyMatches(*captured, *report);
}

// Asks for confirmation and then writes the winner's values into the composition. The dialog can
// stay open for any length of time, so what was true before the wait is captured first and tested
// again after it.
QCoro::Task<void> ZivCompositionResults::apply()
{
    StrategyComposition *composition = inputs_.composition;
    if (!controller_ || !controller_->report() || !composition)
        co_return;
    // Taken before the dialog opens. An edit made meanwhile raises the revision of the same
    // composition object, which a comparison of pointers would not notice.
    const qint64 revision = composition->revision();
    const std::optional<QString> run = controller_->selectedRun();
    // The first test, made before anything is asked: if the draft or run no longer fits, the user
    // gets the reason in a notice instead of a dialog that could not succeed.
    if (!current(composition, run)) {
        applyNotice_ = u"草稿或所选运行已改变，不能覆盖参数；请恢复原修订后再应用。"_s;
        scheduleRebuild();
        co_return;
    }
    // Set before the rebuild, which reads it to disable the apply button while the question is
    // open.
    applying_ = true;
    applyNotice_.reset();
    scheduleRebuild();
    // The panel can be destroyed while the coroutine waits. After each wait these two are tested
    // before any member is touched.
    const AliveToken::Watch watch = alive_.watch();
    const QPointer<ZivCompositionResults> self(this);
    // A copy, because the controller may replace its report during the wait. The values written
    // later are then exactly those the dialog listed.
    ZivResultReport shown = *controller_->report();
    try {
        const QString body = resultApplyBody(shown, resultTr(u"将训练集选出的优胜参数应用到当前策略并生成新草稿。"_s),
                                             resultTr(u"独立验证结果不会重新选参。"_s));
        bool confirmed = false;
        if (inputs_.confirm) {
            QCoro::Task<bool> asked = inputs_.confirm(this, body);
            confirmed = co_await std::move(asked);
        } else {
            auto *text = new QLabel(body);
            // The body carries text from the report, which a label left to detect the format
            // itself might take for markup.
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
            QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(
                this, resultTr(u"应用参数"_s), text, resultTr(u"应用优化参数"_s), [] { return true; });
            // Closing the dialog without an answer gives no value and counts as a refusal.
            confirmed = (co_await std::move(dialog)).value_or(false);
        }
        if (watch.expired() || !self)
            co_return;
        if (confirmed) {
            // Tested again now that the wait is over. If the draft was at revision 9 when the
            // dialog opened and is at 10 now, this throws, the catch below turns the message into
            // the notice, and the composition is left as it is.
            if (!current(composition, run) || composition->revision() != revision)
                throw StateError(u"确认期间策略或所选运行已改变，请重新选择"_s);
            CompositionTextMap values;
            for (const auto &[id, value] : shown.winner())
                values.insert(id, value);
            NativeOptimizationParameterApplication::applyNativeParameters(*composition, values);
            // The revision is read after the values have been applied, so the notice names the new
            // draft and not the one the user confirmed on.
            applyNotice_ = resultTr(u"已应用训练优胜参数，生成新草稿 r"_s) + QString::number(composition->revision())
                           + resultTr(u"；历史结果保持不变。"_s);
        }
    } catch (const std::exception &error) {
        // An exception can also arrive from the wait itself, when the panel may be gone, so the
        // test is repeated before the notice is written.
        if (watch.expired() || !self)
            co_return;
        applyNotice_ = resultTr(failureText(error));
    }
    if (watch.expired() || !self)
        co_return;
    // Reached after success, refusal and failure alike, so the button becomes usable again in each
    // of these cases. A refusal leaves no notice.
    applying_ = false;
    scheduleRebuild();
}

QList<QWidget *> ZivCompositionResults::parameters(const ZivResultReport &report)
{
    QList<QWidget *> views;
    views.append(resultTitle(u"固定运行参数"_s, content_));
    const std::optional<QString> &trial = controller_->selectedTrial();
    if (report.report().value(u"optimization").isObject())
        views.append(trialPicker(report));
    // Leverage and share of capital are shown when the selected report yields them; a trial
    // without a stored report simply lacks this line.
    if (const auto margin = resultMargin(report.selectedReport(trial, controller_->validation()))) {
        views.append(resultMuted(resultTr(u"本次杠杆 "_s) + margin->first + resultTr(u" 倍 · 单次资金比例 "_s)
                                     + margin->second + u'%',
                                 content_, false));
    }
    views.append(table(u"parameters"_s, resultParameterRows(report, trial, *inputs_.composition), std::nullopt, {}));
    return views;
}

QWidget *ZivCompositionResults::parametersSection()
{
    QList<QWidget *> views;
    // A failed read is reported as one line here and does not replace the section, so the sizing
    // can still be edited.
    if (controller_->error())
        views.append(resultNotice(*controller_->error(), content_));
    if (const std::optional<ZivResultReport> &report = controller_->report()) {
        views += parameters(*report);
        views.append(divider(ResultPanelColors::of(this), content_));
    }
    StrategyComposition *composition = inputs_.composition;
    const std::optional<QuantBacktestAccount> account =
        CompositionContextConfiguration::backtestAccount(composition->settings());
    QuantStrategySizingEditor::Inputs editor;
    editor.composition = composition;
    // A composition without a stored cash amount starts the editor at 0, and one without a
    // backtest account uses USD as its currency.
    editor.initialCash = composition->settings().value(u"initialCash", u"0"_s);
    editor.currency = account ? account->currency() : u"USD"_s;
    editor.onApplied = inputs_.onSaved;
    const std::shared_ptr<ZivApplicationService> service = controller_->service();
    // A live run of this project or a connection under way locks the sizing.
    const bool live = service && service->liveActive()
                      && resultMap(service->liveRun().value_or(JsonObject()).value(u"project")).value(u"project_id")
                             == JsonValue(composition->projectId());
    // Without a service no run can be seen, so the editor stays enabled. With one, it is locked
    // during a connection or while the live run has this composition's project id; a live run of
    // another project does not lock it.
    editor.enabled = !service || (!service->connecting() && !live);
    auto *sizing = new QuantStrategySizingEditor(std::move(editor), content_);
    sizing->setObjectName(composition->projectId());
    views.append(sizing);
    return scrolling(views);
}

// Draws the training trials over one or two chosen parameters, with the others held at the values
// of the slice. The choices, the plot and the trial picker all write to the controller, so they
// agree again after the next rebuild.
QWidget *ZivCompositionResults::surface(const ZivResultReport &report)
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    // A plain backtest has no parameters to span a surface and gets its terrain over time instead.
    if (!report.report().value(u"optimization").isObject())
        return backtestSurface(report);
    const std::vector<ZivResultTrial> trials = report.trials();
    if (trials.empty() || !controller_->xAxis())
        return resultEmpty(u"尚无已完成的优化试验"_s,
                           u"此优化记录没有可绘制的训练试验。请检查运行状态和日志，或选择其他优化记录。"_s, content_);
    std::shared_ptr<const OptimizationResults> results;
    // Building the points can throw. The failure then replaces this section alone; its text refers
    // the user to the ranking, which does not depend on the surface.
    try {
        results = std::make_shared<const OptimizationResults>(
            report.surface(*controller_->xAxis(), controller_->yAxis(), controller_->slice()));
    } catch (const std::exception &error) {
        QWidget *empty = resultEmpty(u"曲面无法展示"_s,
                                     resultTr(failureText(error)) + resultTr(u"；试验排行仍保留精确结果。"_s), content_);
        empty->setObjectName(u"result-surface-failure"_s);
        return empty;
    }
    const QStringList dimensions = report.dimensions();
    const ResultLabelledTexts labels = report.parameterLabels();
    // Falls back to the id itself, so a parameter without a label still has a name in the choices.
    const auto labelOf = [&](const QString &id) {
        for (const auto &[key, label] : labels) {
            if (key == id)
                return label;
        }
        return id;
    };
    auto *header = new QWidget(content_);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(10, 6, 10, 4);
    // The title sets the points drawn against all trials. If three parameters with 4, 5 and 3
    // values were all combined, there are 60 trials, and fixing the third leaves at most 20
    // points, shown as 20/60.
    QLabel *title = resultValue(resultTr(u"训练参数"_s) + resultTr(dimensions.size() == 1 ? u"结果线"_s : u"响应曲面"_s)
                                    + u" · "_s + QString::number(results->points().size()) + u'/'
                                    + QString::number(trials.size()) + resultTr(u" 个实测组合"_s),
                                11, colours.text, header);
    title->setObjectName(u"result-surface-title"_s);
    headerColumn->addWidget(title);
    auto *choices = new QHBoxLayout();
    choices->setSpacing(10);
    ZivProjectResultsController *controller = controller_;
    const auto choice = [&](const QString &label, const std::optional<QString> &value,
                            const QList<std::pair<QString, QString>> &items, std::function<void(const QString &)> onChoose) {
        auto *row = new QWidget(header);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        line->addWidget(resultMuted(resultTr(label) + u' ', row, false));
        line->addWidget(dropDown(u"result-choice-"_s + label, items, value, std::move(onChoose), row));
        choices->addWidget(row);
    };
    QList<std::pair<QString, QString>> axes;
    for (const QString &id : dimensions)
        axes.append({id, resultTr(labelOf(id))});
    choice(u"X 轴"_s, controller_->xAxis(), axes, [controller](const QString &id) { controller->setAxis(true, id); });
    // With a single parameter there is no second axis, and the result is a line, as the title
    // says.
    if (dimensions.size() >= 2)
        choice(u"Y 轴"_s, controller_->yAxis(), axes, [controller](const QString &id) { controller->setAxis(false, id); });
    for (const QString &id : dimensions) {
        // Parameters on an axis are not held fixed. With three of them and two on the axes, one
        // slice choice remains. An unset Y axis equals no id, so it skips nothing.
        if (id == controller_->xAxis() || id == controller_->yAxis())
            continue;
        QList<std::pair<QString, QString>> values;
        // The raw text is what the choice returns to setSlice; the decimal form is for display.
        for (const QString &value : report.choices(id))
            values.append({value, resultDecimalText(value)});
        // Stays empty when the slice says nothing about this parameter, and the box then shows no
        // current item.
        std::optional<QString> at;
        for (const auto &[key, value] : controller_->slice()) {
            if (key == id)
                at = value;
        }
        choice(labelOf(id), at, values, [controller, id](const QString &value) { controller->setSlice(id, value); });
    }
    choices->addStretch(1);
    headerColumn->addLayout(choices);

    OptimizationSurface3DParameters parameters;
    // Points, metric and selected trial come from the controller at this build; the two callbacks
    // below lead back to it. A click on a point is therefore the same act as choosing that trial
    // in the picker or the ranking.
    parameters.results = results;
    parameters.metric = controller_->metric();
    parameters.metrics = {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown};
    parameters.selectedPointId = controller_->selectedTrial();
    parameters.onMetricChanged = [controller](OptimizationMetric metric) { controller->setMetric(metric); };
    parameters.onPointSelected = [controller](const OptimizationResultPoint &point) { controller->selectTrial(point.id()); };
    auto *plot = new OptimizationSurface3D(std::move(parameters), content_);
    plot->setObjectName(u"native-optimization-surface"_s);

    auto *footer = new QWidget(content_);
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(10, 4, 10, 8);
    QWidget *picker = trialPicker(report);
    picker->setParent(footer);
    footerColumn->addWidget(picker);
    footerColumn->addWidget(resultMuted(u"拖动旋转 · 滚轮缩放 · 点击实测点联动排行与指标"_s, footer));
    footerColumn->addWidget(resultMuted(u"只绘制已完成训练试验；网格之间为视觉插值，空缺不补值。验证集不参与曲面选参。"_s, footer));
    if (report.replay().status() != u"completed")
        footerColumn->addWidget(resultNotice(u"优化已取消：仅显示已完成训练试验，无可应用优胜参数。"_s, footer));

    // 370 px or more: the surface fills the height; less: it scrolls at 245 px.
    auto *section = new QWidget(content_);
    section->setObjectName(u"result-surface"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    // Taken from the panel's height at the time of the build. A panel of 410 px leaves 370 and
    // fills; one of 409 px leaves 369 and scrolls.
    const int available = height() - 40;
    if (available >= 370) {
        column->addWidget(header);
        column->addWidget(plot, 1);
        column->addWidget(footer);
        section->setProperty("surfaceLayout", u"fill"_s);
        return section;
    }
    // Inside a scroll area there is no given height to share out, so the plot needs one of its
    // own.
    plot->setFixedHeight(245);
    auto *scroll = new QScrollArea(section);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    // The cast gives the list one element type, as plot is declared with its own class. setParent
    // takes the parts from content_ into the scrolled widget, which owns them from then on.
    for (QWidget *part : {header, static_cast<QWidget *>(plot), footer}) {
        part->setParent(inner);
        innerColumn->addWidget(part);
    }
    scroll->setWidget(inner);
    column->addWidget(scroll);
    section->setProperty("surfaceLayout", u"scroll"_s);
    return section;
}

// Shows a plain backtest as a finished replay: the data of the whole run is handed over at once,
// with the bar position at the end.
QWidget *ZivCompositionResults::backtestSurface(const ZivResultReport &report)
{
    try {
        // The playback data is kept for one run at a time, by its id. A rebuild for another metric
        // or language reuses it; a different run replaces it.
        if (!terrainData_ || terrainRun_ != report.runId()) {
            // A failed build leaves the cache as it was; the next build tries again.
            auto built = std::make_shared<const ZivPlaybackData>(ZivPlaybackData::fromReport(report));
            // The data and its run id are stored together, after the build has succeeded, so the
            // id always belongs to the data held.
            terrainData_ = std::move(built);
            terrainRun_ = report.runId();
        }
        const int count = int(terrainData_->bars().size());
        ReplayTerrainInputs shown = resultBacktestTerrain(terrainData_->performance(), count);
        QuantReplaySurface::Inputs inputs;
        inputs.samples = std::move(shown.samples);
        inputs.performance = std::move(shown.performance);
        // The whole run is revealed and stands still.
        inputs.currentBar = count;
        // Position and total are the same count, so for 500 bars it stands at 500 of 500.
        inputs.totalBars = count;
        inputs.animate = false;
        inputs.metric = controller_->metric();
        ZivProjectResultsController *controller = controller_;
        inputs.onMetricChanged = [controller](OptimizationMetric metric) { controller->setMetric(metric); };
        inputs.key = u"native-backtest-terrain-"_s + report.runId();
        auto *terrain = new QuantReplaySurface(std::move(inputs), content_);
        return terrain;
    } catch (const std::exception &error) {
        // Covers the reading of the report as well as the shaping of the terrain; either way the
        // reason appears in place of the plot.
        QWidget *empty = resultEmpty(u"地形数据无法读取"_s, resultTr(failureText(error)), content_);
        empty->setObjectName(u"result-terrain-failure"_s);
        return empty;
    }
}

} // namespace tavrin
