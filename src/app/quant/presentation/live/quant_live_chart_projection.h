#pragma once

#include "app/quant/presentation/live/quant_live_chart_values.h"
#include "app/quant/ziv/native_study_projection.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// How the engine's values for one live chart source reach the candles the
// chart draws: which value of a sample each drawn field (RSI, MACD, bands,
// moving averages, the native studies) takes. The places are worked out
// once per column announcement, so that writing a candle is a few copies;
// the chart writes thousands of candles a frame.
class QuantLiveChartProjection {
public:
    using Captions = std::map<QString, QString>;

    // The columns whose node depends on the source alone, in column order,
    // and the moving-average periods the chart draws.
    QuantLiveChartProjection(const std::vector<JsonObject> &columns, const QList<int> &maPeriods,
                             std::shared_ptr<Captions> captions);

    // The legend captions of these columns ("RSI(14)", "MACD(12,26,9)").
    static Captions captions(const std::vector<JsonObject> &columns);
    // A column's setting as text.
    static QString setting(const JsonObject &column, QStringView name);

    // Writes a candle's values from its sample. Without a sample its RSI,
    // MACD and bands are emptied; a sample without values leaves them.
    void write(KLineEntity &candle, const QuantLiveChartSample *sample);

    // Asks the processor early for the memory that writing a candle
    // touches: the fields of a candle `fetchFar` steps ahead, and the value
    // buffers of a candle and a sample `fetchNear` steps ahead (whose fields
    // came in meanwhile). Any of them may be none.
    static constexpr std::size_t fetchFar = 12;
    static constexpr std::size_t fetchNear = 6;
    static void fetch(const KLineEntity *far, const KLineEntity *near, const QuantLiveChartSample *nearSample);
    // The same for a candle that is only looked at: its captions.
    static void fetchCaptions(const KLineEntity *far);

    // Whether a candle this plan wrote keeps those values until another
    // writer of study values gives it other captions. Not with native
    // studies: the chart's settings stamp their configurations again.
    bool lastsUntilRewritten() const noexcept { return native_.empty(); }

private:
    using Member = std::optional<double> KLineEntity::*;
    // A drawn field and the value keys it takes, the first present winning.
    struct Field {
        Member member;
        std::vector<QString> keys;
        qsizetype place = -1;
    };
    // A study's fields, written only when its leading key is announced.
    struct Study {
        QString lead;
        qsizetype leadPlace = -1;
        std::vector<Field> fields;
    };

    void resolve(const QuantLiveChartColumns *columns);

    std::shared_ptr<Captions> captions_;
    std::vector<Study> studies_;
    bool anySma_ = false;
    std::vector<QString> maKeys_;
    std::vector<qsizetype> maPlaces_;
    NativeStudyPlan native_;
    std::vector<qsizetype> nativePlaces_;
    std::vector<std::optional<double>> nativeValues_;
    const QuantLiveChartColumns *resolvedFor_ = nullptr;
};

} // namespace tavrin
