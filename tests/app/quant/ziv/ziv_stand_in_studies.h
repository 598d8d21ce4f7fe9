#pragma once

#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "support/test_support.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace tavrin::test {

// The bundle's stand-in engine as the process's study calculator while it
// lives, with the running (session) form or, when told, the full
// calculation only; the previous calculator is put back after.
class ZivStandInStudies {
public:
    explicit ZivStandInStudies(bool session = true) : backend_(bundle_.standInChartBackend())
    {
        installation_.emplace(backend_);
        ChartStudyCalculator::Session running;
        if (session)
            running = [backend = backend_](ChartStudyCalculator::Request request) {
                return backend->calculateColumns(std::move(request));
            };
        ChartStudyCalculator::install(
            [backend = backend_](JsonArray bars, JsonArray studies, std::optional<QString> profile) {
                return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
            },
            std::move(running));
    }
    ~ZivStandInStudies()
    {
        runTask(backend_->close());
        installation_.reset();
        ChartStudyCalculator::restore(previous_);
    }
    ZivStandInStudies(const ZivStandInStudies &) = delete;
    ZivStandInStudies &operator=(const ZivStandInStudies &) = delete;

private:
    ChartStudyCalculator previous_ = ChartStudyCalculator::current();
    ZivBundleFixture bundle_;
    std::shared_ptr<ZivChartBackend> backend_;
    std::optional<ZivChartBackend::ScopedInstallation> installation_;
};

// Everything a calculation writes into a candle, to compare two candles'
// study values (references into the candle: nothing is copied).
inline auto chartStudyFields(const KLineEntity &c)
{
    static const std::map<QString, QString> noLabels;
    return std::tie(c.maValues, c.bollUpper, c.bollMiddle, c.bollLower, c.volumeMa5, c.volumeMa10, c.kdjK, c.kdjD,
                    c.kdjJ, c.rsi, c.rsiByPeriod, c.williamsR, c.cci, c.macdLine, c.macdSignal, c.macdHistogram,
                    c.studyLabels ? *c.studyLabels : noLabels, c.professionalValues, c.oscillatorValues,
                    c.macdValues);
}

} // namespace tavrin::test
