#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/utils/candle_list_broadcast.h"
#include "candlegraph/utils/configured_study_set.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ChartStudyBarCache;

// A list whose first `count` candles another list's job owns: the very
// candle objects of `list`, which holds their bar records and receives
// their values (a chart that shows a long prepared list's prefix and
// one candle of its own). A request for the list never clears or
// writes those candles, takes their records from that job rather than
// making them, and asks the calculator only for the rows after them.
// The studies are taken to read each bar's past alone, as a running
// calculation does: the prefix's values are those of the longer list.
struct SharedStudyPrefix {
    KLineListPtr list;
    qsizetype count = 0;
};

// The chart's study hand-off. The chart computes no indicator itself: for
// each candle list this service sends the bars and the wanted studies to
// the process's study calculator (ChartStudyCalculator), checks the reply,
// writes the values into the candles and announces the list on `changes`.
//
// One job per candle list, keyed by the list object's identity: a job never
// keeps its list alive and ends with it. At most one calculation per list
// is in flight; a request made meanwhile only updates the job, and the
// running calculation picks it up when its reply is in. A job keeps its
// list's bar records: a request compares the candles' numbers with them and
// rebuilds only the records of changed candles, so callers may repeat it
// freely, and a live candle costs its own record.
//
// A failed job is tried again by an identical request once a back-off has
// passed (1 s, doubling with each further failure up to 60 s, reset by a
// success), so that one engine time-out does not leave a quiet chart empty.
// A job asked while no calculator is installed fails with that text once;
// while none is installed, further requests for the same studies leave it
// as it is (nothing cleared, nothing announced) until one is.
//
// Static only; UI thread only.
class DataUtil {
public:
    DataUtil() = delete;

    static constexpr std::chrono::milliseconds firstRetryDelay{1000};
    static constexpr std::chrono::milliseconds longestRetryDelay{60000};

    // The fixed study set for the MA periods (ChartStudyRecords::legacy).
    static void calculate(const KLineListPtr &candles, const std::vector<int> &maPeriods);

    // The studies of a desktop chart's indicator setup (ConfiguredStudySet):
    // The configured set of a desktop chart: MA periods, RSI periods, then
    // the MACD, oscillator and overlay or pane instances.
    static void calculateConfigured(const KLineListPtr &candles, const QStringList &maPeriods,
                                    const std::vector<int> &rsiPeriods, const std::vector<MacdConfiguration> &macds,
                                    const std::vector<OscillatorConfiguration> &oscillators,
                                    const std::vector<ProfessionalConfiguration> &professionals,
                                    qsizetype unchangedBefore = 0, const SharedStudyPrefix &prefix = {});

    // Exactly these study records. An empty or null list asks for nothing.
    // A caller that knows its first `unchangedBefore` candles hold the
    // market data of its last request for the list may say so: they are
    // then not compared again (a long list's tick costs its changed tail).
    static void calculateStudies(const KLineListPtr &candles, JsonArray studies, qsizetype unchangedBefore = 0,
                                 const SharedStudyPrefix &prefix = {});

    // Takes bar records made aside (ChartStudyBarCache::update over these
    // very candles, on a worker) as the list's own, so that its next
    // request makes none: for a new long list whose candles hold no study
    // values yet, which that request then need not clear either (a
    // replay's million fresh copies). Replaces any job the list had.
    static void adoptBarRecords(const KLineListPtr &candles, std::shared_ptr<ChartStudyBarCache> records);

    // Removes every value a reply writes; keeps the market data, the
    // extras, the configurations and the strategy's own values.
    static void clear(KLineEntity &candle);

    // The text of the failure that ended the list's last calculation, or
    // nothing.
    static std::optional<QString> failureFor(const KLineListPtr &candles);

    // Completes once the list's job has no calculation running (at once
    // when there is none, or when the list is gone).
    static QCoro::Task<void> settled(const KLineListPtr &candles);

    // Lists whose candles just received values, lost them after a failure,
    // or received the values of their unchanged leading candles early.
    static CandleListBroadcast &changes();
};

} // namespace tavrin
