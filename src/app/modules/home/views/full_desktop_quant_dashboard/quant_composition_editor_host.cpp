/*
 * Gathers what the composition editor needs from the dashboard state and wires its save and data
 * management actions back to that state. The strategy is fixed when the editor is made, so a later
 * selection needs a new editor.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_composition_editor_host.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/quant/presentation/controllers/quant_editor_sources.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

namespace tavrin {

QWidget *makeQuantCompositionEditor(FullDesktopQuantDashboardState &state, const QString &stage,
                                    std::optional<QString> panelTitle, QWidget *parent, bool compactResearch)
{
    const QString name = state.strategy();
    // The editor and its save handler both keep this address, so the document has to stay in place
    // for as long as the editor is used.
    VisualStrategyDocument *document = &state.documentFor(name);
    // Captured by value in onSave, so a save goes to the strategy selected now even if the
    // selection has moved on. The handlers also hold the state by pointer, which must outlive
    // them.
    const QString id = state.strategyId(name);
    FullDesktopQuantDashboardState *dashboard = &state;
    QuantEditorSources sources = QuantEditorSources::of(state.boundService().get());
    return new QuantStrategyCompositionEditor(
        {.document = document,
         .stage = stage,
         .panelTitle = std::move(panelTitle),
         .compactResearch = compactResearch,
         .onSave = [dashboard, document, id] { return dashboard->saveDocument(document, id); },
         .onOpenBacktest = {},
         .onDataManagement = [dashboard] { dashboard->openSection(QuantDashboardSections::dataManagement); },
         .datasets = std::move(sources.datasets),
         .service = std::move(sources.service)},
        parent);
}

} // namespace tavrin
