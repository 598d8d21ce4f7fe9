/*
 * Copies a bound service's dataset items into a list and looks for the application service behind
 * it.
 */
#include "app/quant/presentation/controllers/quant_editor_sources.h"

#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

namespace tavrin {

QuantEditorSources QuantEditorSources::of(const QuantScreenService *bound)
{
    QuantEditorSources sources;
    if (!bound)
        return sources;
    for (const JsonValue &item : bound->datasets().items())
        sources.datasets << item.toObject();
    // A bound service that is not such a source leaves service empty, while the datasets are
    // filled all the same.
    if (const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(bound))
        sources.service = source->applicationService();
    return sources;
}

} // namespace tavrin
