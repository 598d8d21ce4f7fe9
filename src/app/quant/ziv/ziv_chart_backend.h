#pragma once

#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/utils/async/serial_turns.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/utils/indicator_catalogue.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class PipeClient;

// The one process-wide bridge between the charts and the native quant
// engine: every indicator study of every chart is computed by the engine
// through `calculate`, which start-up installs as the chart's study
// calculator. The engine peer is started and checked on first use, asked
// once for its catalogue of indicator definitions, fed one calculation at
// a time, and closed 30 s after the last calculation; the next use starts
// a fresh, freshly checked peer.
//
// UI thread only. Instances live behind shared pointers: a running call
// keeps its backend alive.
class ZivChartBackend final : public IndicatorCatalogue, public std::enable_shared_from_this<ZivChartBackend> {
public:
    static constexpr auto idleClose = std::chrono::seconds(30);

    // A backend over the bundle's peer, with the manifest read at start-up
    // (empty when it could not be read).
    static std::shared_ptr<ZivChartBackend> create(ZivBundleLayout layout, JsonObject manifest);

    // Creates the backend of the process once, from the bundle around the
    // running executable, sets the chart's study calculator to its
    // `calculate` and registers it as the indicator catalogue. A second
    // call does nothing.
    static void install();
    // The same around a given executable path (resolved, absolute).
    static void installFrom(const QString &executablePath);
    // The installed backend, or none.
    static std::shared_ptr<ZivChartBackend> installed();

    // The engine's catalogue of indicator definitions ("definitions",
    // "max_bars", "profile", "professional_profile"), starting the engine
    // when it is not up. Fails with "ZIV 指标引擎未就绪" before install.
    static QCoro::Task<JsonObject> describeIndicators();

    // The installed backend's catalogue, as above, for this backend.
    QCoro::Task<JsonObject> describe();
    // One "chart.calculate", queued behind every earlier one.
    QCoro::Task<JsonObject> calculate(JsonArray bars, JsonArray studies, std::optional<QString> profile = {});
    // Stops the idle timer and ends the peer; the catalogue stays.
    QCoro::Task<void> close();

    QCoro::Task<std::optional<qint64>> maxBars() override;

    const ZivBundleLayout &layout() const noexcept { return layout_; }
    const JsonObject &manifest() const noexcept { return manifest_; }
    // Whether a live engine client is held (for tests and diagnostics).
    bool hasLiveClient() const;

    // Replaces the installed backend and the study calculator for its own
    // lifetime and puts the previous ones back (tests).
    class ScopedInstallation {
    public:
        explicit ScopedInstallation(std::shared_ptr<ZivChartBackend> backend);
        ~ScopedInstallation();
        ScopedInstallation(const ScopedInstallation &) = delete;
        ScopedInstallation &operator=(const ScopedInstallation &) = delete;

    private:
        struct Previous;
        std::unique_ptr<Previous> previous_;
    };

private:
    ZivChartBackend(ZivBundleLayout layout, JsonObject manifest);

    QCoro::Task<void> connect();
    QCoro::Task<void> open();
    QCoro::Task<JsonObject> calculateInTurn(JsonArray bars, JsonArray studies, std::optional<QString> profile);
    JsonValue profileFor(const JsonArray &studies, const std::optional<QString> &profile) const;
    void armIdleClose();

    ZivBundleLayout layout_;
    JsonObject manifest_;
    std::shared_ptr<PipeClient> client_;
    std::optional<SharedOperation<void>> connecting_;
    SerialTurns queue_;
    Timer idleTimer_;
    std::optional<JsonObject> catalogue_;
};

} // namespace tavrin
