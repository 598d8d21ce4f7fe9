#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_setup_body.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_editor_sources.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/quant_dataset_catalog_status.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/setup/quant_utc_field.h"
#include "app/widgets/theme/text_scale.h"

#include <QVBoxLayout>

namespace tavrin {

QuantReplaySetupBody::QuantReplaySetupBody(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                           Inputs inputs, QWidget *parent)
    : QWidget(parent), state_(state), players_(players), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("replay-setup-body"));
    if (inputs_.opener)
        carryTextScale(*this, inputs_.opener);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    pickerHolder_ = new QWidget(this);
    new QVBoxLayout(pickerHolder_);
    pickerHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(pickerHolder_);
    column_->addWidget(new QuantDatasetCatalogStatus(state.bootstrap(), this));
    if (QuantReplayWorkflow *workflow = state.replayWorkflow())
        watch_ = workflow->subscribe([this] { rebuildPicker(); });
    if (!inputs_.staged) {
        sourceWatch_ = players_.changes().subscribe([this] {
            rebuildLower();
            rebuildPicker();
        });
        // A model chosen or imported elsewhere, or the service bound anew.
        refreshWatch_ = state.setupRefresh().subscribe([this](int) {
            rebuildLower();
            rebuildPicker();
        });
    }
    rebuildLower();
    rebuildPicker();
}

// The project the body edits: the staged one, else the section's source
// while the list holds it.
std::optional<QString> QuantReplaySetupBody::projectName() const
{
    if (inputs_.staged)
        return inputs_.projectName;
    const std::optional<QString> &source = players_.source();
    if (source && state_.strategies().names().contains(*source))
        return source;
    return std::nullopt;
}

void QuantReplaySetupBody::rebuildLower()
{
    const std::optional<QString> name = projectName();
    if (lowerBuilt_ && name == lowerFor_)
        return;
    lowerBuilt_ = true;
    lowerFor_ = name;
    delete lower_;
    if (name) {
        VisualStrategyDocument *document = inputs_.staged && inputs_.draft ? inputs_.draft : &state_.documentFor(*name);
        std::function<QCoro::Task<void>()> save;
        if (inputs_.staged) {
            // The copy is written only by the setup's own save.
            save = []() -> QCoro::Task<void> { co_return; };
        } else {
            FullDesktopQuantDashboardState *state = &state_;
            const QString id = state_.strategyId(*name);
            save = [state, document, id] { return state->saveDocument(document, id); };
        }
        QuantEditorSources sources = QuantEditorSources::of(state_.boundService().get());
        lower_ = new QuantStrategyCompositionEditor({.document = document,
                                                     .stage = QStringLiteral("回测配置"),
                                                     .panelTitle = std::nullopt,
                                                     .compactResearch = true,
                                                     .onSave = std::move(save),
                                                     .onOpenBacktest = {},
                                                     .onDataManagement = inputs_.onDataManagement,
                                                     .datasets = std::move(sources.datasets),
                                                     .service = std::move(sources.service)},
                                                    this);
    } else if (QuantReplayWorkflow *workflow = state_.replayWorkflow()) {
        // It scrolls its form itself and keeps its actions below it.
        lower_ = new QuantReplaySetupPanel(*workflow, inputs_.onDataManagement, nullptr, this);
    } else {
        lower_ = new QuantBootstrapPanel(state_.bootstrap(), inputs_.onDataManagement, this);
    }
    column_->addWidget(lower_, 1);
}

void QuantReplaySetupBody::resetPicker()
{
    signature_.clear();
    rebuildPicker();
}

void QuantReplaySetupBody::rebuildPicker()
{
    QuantReplayWorkflow *workflow = state_.replayWorkflow();
    const QString language = TranslationLocale::languageCode();
    QList<std::pair<QString, QString>> choices;
    for (const QString &name : state_.strategies().names())
        choices.append({QStringLiteral("project:") + state_.strategyId(name),
                        desktopTextForLanguage(QStringLiteral("模型 · "), language) + name});
    choices.append({QStringLiteral("python:"), desktopTextForLanguage(QStringLiteral("Python 策略（选择或导入）"), language)});
    if (workflow) {
        for (const JsonValue &record : workflow->service().strategies()) {
            const JsonObject strategy = record.toObject();
            choices.append({QStringLiteral("python:") + strategy.value(u"id").toString(),
                            QStringLiteral("Python · ") + strategy.value(u"name").toString()});
        }
    }
    const std::optional<QString> name = projectName();
    const QString value = name ? QStringLiteral("project:") + state_.strategyId(*name)
                               : QStringLiteral("python:") + (workflow ? workflow->strategyId().value_or(QString()) : QString());
    const bool locked = workflow && (workflow->running() || workflow->loadingResult());
    const bool importable = !locked && !state_.busy();
    QStringList signature{value};
    for (const auto &[key, label] : choices)
        signature << key << label;
    signature << QString::number(locked) << QString::number(importable);
    if (signature == signature_)
        return;
    signature_ = signature;
    delete picker_;
    std::function<void(const QString &)> choose;
    std::function<void()> import;
    if (!locked) {
        if (inputs_.selectModel) {
            choose = inputs_.selectModel;
        } else {
            QuantReplayPlayers *players = &players_;
            // A choice makes the picker again, and with it this action and
            // the text it was given: nothing of either is read after it.
            choose = [players](const QString &chosen) {
                const QString choice = chosen;
                players->selectModel(choice);
            };
        }
        if (importable)
            import = inputs_.onImportModel ? inputs_.onImportModel : inputs_.importReplayModel;
    }
    picker_ = new QuantReplayModelPicker(value, locked ? QList<std::pair<QString, QString>>{} : choices, std::move(choose),
                                         std::move(import), pickerHolder_);
    picker_->setObjectName(QStringLiteral("replay-model-picker"));
    pickerHolder_->layout()->addWidget(picker_);
}

} // namespace tavrin
