/*
 * Shows one stage of the draft at a time under a bar of stage buttons. rebuild draws everything
 * from the current stage, error, service and document, so the other methods change one of these
 * and then call it. Loading the datasets and saving are coroutines that may resume after the
 * widget has gone; each takes a watch on the alive token before it waits and touches no member
 * once that has expired.
 */
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/presentation/controllers/quant_editor_sources.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/utils/async/detached_task.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

using namespace Qt::StringLiterals;

ZivOfflineResearchWorkspace::ZivOfflineResearchWorkspace(VisualStrategyDocument *document, OnSave onSave,
                                                         std::shared_ptr<QuantScreenService> service, QWidget *parent)
    : QWidget(parent)
    , document_(document)
    , onSave_(std::move(onSave))
    , service_(std::move(service))
    , stage_(ZivOfflineResearchDraft::stages.front())
{
    setObjectName(u"offline-research-workspace"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    if (service_) {
        // The dataset panel follows the repository itself; the editor's
        // dataset list is made afresh.
        datasetWatch_ = connect(&service_->datasets(), &QuantDatasetRepository::changed, this, [this] {
            if (stage_ != ZivOfflineResearchDraft::dataStage)
                rebuild();
        });
        // The layout has to exist by now: the task runs at once up to its first wait, and a
        // failure in that stretch already calls rebuild.
        startDetached(loadDatasets(), u"the research datasets' load"_s);
    }
    rebuild();
}

ZivOfflineResearchWorkspace::~ZivOfflineResearchWorkspace()
{
    // Ended before the members go. QObject would drop the connection only after they are
    // destroyed, too late for a change signalled in between.
    disconnect(datasetWatch_);
}

QCoro::Task<void> ZivOfflineResearchWorkspace::loadDatasets()
{
    const AliveToken::Watch watch = alive_.watch();
    // A reference of its own keeps the service alive through the wait, even when the workspace is
    // deleted meanwhile. Success draws nothing here; the connection to the repository's change
    // signal does that.
    const std::shared_ptr<QuantScreenService> service = service_;
    try {
        co_await service->datasets().initialize();
    } catch (const std::exception &) {
        if (watch.expired())
            co_return;
        // The error is kept in a member, so the line stays in view when the user moves to another
        // stage.
        error_ = u"本地数据读取失败："_s + quantFailureText(std::current_exception());
        rebuild();
    }
}

// The name is taken as given: whatever is not the data stage opens the composition editor with
// that name.
void ZivOfflineResearchWorkspace::select(const QString &stage)
{
    stage_ = stage;
    rebuild();
}

QCoro::Task<void> ZivOfflineResearchWorkspace::save()
{
    const AliveToken::Watch watch = alive_.watch();
    // The snapshot fixes what is written. finish gets the same snapshot, so it can tell the
    // written state from later edits. If the write throws, finish is not reached and the exception
    // goes to the caller.
    const ZivOfflineResearchDraft::Save noted = ZivOfflineResearchDraft::begin(*document_);
    VisualStrategyDocument *document = document_;
    co_await onSave_(noted.json);
    if (watch.expired())
        co_return;
    ZivOfflineResearchDraft::finish(*document, noted);
}

void ZivOfflineResearchWorkspace::rebuild()
{
    // Everything below the stage bar is made afresh; the old content goes
    // after this turn, so that a control pressed in it finishes first.
    while (QLayoutItem *item = column_->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, so each is disposed of separately.
        // Hiding comes first, since a widget awaiting deletion would otherwise stay visible beside
        // the new content.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const ResultPanelColors colours = ResultPanelColors::of(this);
    auto *bar = new QWidget(this);
    bar->setObjectName(u"offline-stage-bar"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const QString &stage : ZivOfflineResearchDraft::stages) {
        auto *button = new QPushButton(fullDesktopText(stage), bar);
        // The untranslated stage is the key for names and comparisons; only the label is
        // translated.
        button->setObjectName(u"offline-stage-"_s + stage);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        QFont font = button->font();
        font.setPixelSize(13);
        font.setWeight(stage == stage_ ? QFont::Bold : QFont::Normal);
        button->setFont(font);
        button->setStyleSheet(u"QPushButton { color: %1; padding: 4px 10px; }"_s.arg(
            (stage == stage_ ? colours.accent : colours.text).name(QColor::HexArgb)));
        // The stage is captured by value because the connection outlives the loop. select receives
        // a reference to that copy, which remains valid through rebuild since the pressed button
        // is deleted later.
        connect(button, &QPushButton::clicked, this, [this, stage] { select(stage); });
        row->addWidget(button);
    }
    row->addStretch(1);
    column_->addWidget(bar);
    if (error_) {
        QLabel *line = resultValue(resultTr(*error_), 11, colours.negative, this, true);
        line->setObjectName(u"offline-research-error"_s);
        column_->addWidget(line);
    }
    QWidget *content = nullptr;
    if (stage_ == ZivOfflineResearchDraft::dataStage) {
        if (!service_) {
            QLabel *missing = resultMuted(u"本地数据服务不可用，请重新启动 Zodu 后重试。"_s, this);
            missing->setAlignment(Qt::AlignCenter);
            content = missing;
        } else {
            content = new QuantDatasetPanel(
                {.service = service_, .onUse = [this] { select(ZivOfflineResearchDraft::backtestStage); }}, this);
        }
    } else {
        // The service may be null here: unlike the data stage, the editing stages open without
        // one.
        QuantEditorSources sources = QuantEditorSources::of(service_.get());
        content = new QuantStrategyCompositionEditor(
            {.document = document_,
             .stage = stage_,
             .panelTitle = std::nullopt,
             .compactResearch = false,
             .onSave = [this] { return save(); },
             .onOpenBacktest = [this] { select(ZivOfflineResearchDraft::backtestStage); },
             .onDataManagement = [this] { select(ZivOfflineResearchDraft::dataStage); },
             .datasets = std::move(sources.datasets),
             .service = std::move(sources.service)},
            this);
    }
    content_ = content;
    column_->addWidget(content, 1);
}

} // namespace tavrin
