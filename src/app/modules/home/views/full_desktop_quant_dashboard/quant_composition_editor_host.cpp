#include "app/modules/home/views/full_desktop_quant_dashboard/quant_composition_editor_host.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

namespace tavrin {

QWidget *makeQuantCompositionEditor(FullDesktopQuantDashboardState &state, const QString &stage,
                                    std::optional<QString> panelTitle, QWidget *parent, bool compactResearch)
{
    const QString name = state.strategy();
    VisualStrategyDocument *document = &state.documentFor(name);
    const QString id = state.strategyId(name);
    FullDesktopQuantDashboardState *dashboard = &state;
    QList<JsonObject> datasets;
    std::shared_ptr<QuantApplicationService> service;
    if (const std::shared_ptr<QuantScreenService> &bound = state.boundService()) {
        for (const JsonValue &item : bound->datasets().items())
            datasets << item.toObject();
        if (const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(bound.get()))
            service = source->applicationService();
    }
    return new QuantStrategyCompositionEditor(
        {.document = document,
         .stage = stage,
         .panelTitle = std::move(panelTitle),
         .compactResearch = compactResearch,
         .onSave = [dashboard, document, id] { return dashboard->saveDocument(document, id); },
         .onOpenBacktest = {},
         .onDataManagement = [dashboard] { dashboard->openSection(QuantDashboardSections::dataManagement); },
         .datasets = datasets,
         .service = service},
        parent);
}

} // namespace tavrin
