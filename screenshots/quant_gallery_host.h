#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class QuantApplicationHost;
class QuantApplicationService;
class ZivApplicationService;
struct ScreenContext;

// The demo account's quant application service as the terminal composes
// it: the account's host over a support folder of the run, with the
// bundle's built-in Python runtime, installed for the signed-in demo user.
// The quant galleries share it, as the terminal's screens do.
std::shared_ptr<QuantApplicationHost> quantGalleryHost(const ScreenContext &context);
// The bundled engine over that account's folder and datasets, published
// when the host was made (nullptr without a service). Other pages publish
// engines of their own later, so a page that runs on this one publishes it
// again.
std::shared_ptr<ZivApplicationService> quantGalleryEngine(const ScreenContext &context);
// The support folder below which the host keeps the account's folder.
QString quantGallerySupport();

// The hourly BTCUSDT bars the galleries import, as a CSV file in the
// support folder (written once), and the dataset imported from it through
// the CSV form's simple settings (once per run; nullopt without a service
// or when the import fails).
QString quantGalleryCsvPath();
// The same bars as the maps a run's history hands the replay.
std::vector<JsonObject> quantGalleryBars();
std::optional<QString> quantGalleryCsvDataset(const ScreenContext &context);
// Imports a CSV file of hourly bars as the galleries' import does; the new
// dataset's id, or nullopt.
std::optional<QString> quantGalleryImport(const ScreenContext &context, const QString &path);

} // namespace tavrin
