#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"

#include "app/utils/async/later_deleter.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/json/json_writer.h"
#include "app/widgets/chart/view_models/financial_chart_calculation.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <utility>

namespace tavrin {

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;
constexpr qint64 kWeek = 604800;

JsonObject study(const QString &id, const QString &kind, const IndicatorTextMap &parameters)
{
    return JsonObject{{QStringLiteral("id"), id},
                      {QStringLiteral("kind"), kind},
                      {QStringLiteral("parameters"), parameters.toJson()}};
}

QString settingsSignature(const QList<int> &maPeriods, const FinancialIndicatorParameters &parameters,
                          const FinancialIndicatorParameters &shown)
{
    JsonArray periods;
    for (int period : maPeriods)
        periods.append(period);
    JsonObject values;
    for (const auto &entry : parameters.values())
        values.append(entry.kind, entry.parameters.toJson());
    JsonArray rsi;
    for (int period : parameters.rsiPeriods())
        rsi.append(period);
    JsonArray macd;
    for (const auto &instance : shown.macdInstances())
        macd.append(study(instance.id(), QStringLiteral("macd"), instance.parameters()));
    JsonArray oscillators;
    for (const auto &instance : shown.oscillators())
        oscillators.append(study(instance.id(), instance.kind(), instance.parameters()));
    JsonArray professional;
    for (const auto &instance : shown.professionalInstances())
        professional.append(study(instance.id(), instance.kind(), instance.parameters()));
    const JsonArray signature{std::move(periods), std::move(values),      std::move(rsi),
                              std::move(macd),    std::move(oscillators), std::move(professional)};
    return QString::fromUtf8(Json::compact(signature));
}

// Bit for bit: a figure that reads the same but is another double (0 and
// -0) counts as changed, which only costs a calculation.
bool sameFigure(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

bool sameFigure(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || sameFigure(*a, *b));
}

// Whether the prepared copy holds the source candle's market data.
bool sameMarketData(const KLineEntity &source, const KLineEntity &copy)
{
    return source.time == copy.time && sameFigure(source.open, copy.open) && sameFigure(source.high, copy.high) &&
           sameFigure(source.low, copy.low) && sameFigure(source.close, copy.close) &&
           sameFigure(source.vol, copy.vol) && sameFigure(source.amount, copy.amount) &&
           (source.extras == copy.extras || (source.extras && copy.extras && *source.extras == *copy.extras));
}

// A prepared list: a long one takes long to free, so its last holder
// (mostly the screen) lets it go on a worker.
KLineListPtr preparedList(size_t count)
{
    return sharedReleasedOnWorker(new KLineList(count), +[](const KLineList &held) { return held.size() >= 10000; });
}

void copyMarketData(const KLineEntity &from, KLineEntity &to)
{
    to.open = from.open;
    to.high = from.high;
    to.low = from.low;
    to.close = from.close;
    to.vol = from.vol;
    to.amount = from.amount;
    to.time = from.time;
    to.extras = from.extras;
}

} // namespace

FinancialChartIndicatorData::FinancialChartIndicatorData()
    : updates_(DataUtil::changes().subscribe([this](const KLineListPtr &list) {
        if (!disposed_ && list == candles_)
            listeners_.notify();
    }))
{
}

FinancialChartIndicatorData::~FinancialChartIndicatorData()
{
    cancelAside();
}

std::optional<QString> FinancialChartIndicatorData::timeframeOfSpacing(qint64 seconds)
{
    if (seconds == 0)
        return std::nullopt;
    if (seconds < kMinute)
        return QStringLiteral("rt");
    if (seconds < kHour)
        return QString::number(seconds / kMinute) + u'm';
    if (seconds < kDay)
        return QString::number(seconds / kHour) + u'h';
    if (seconds == kDay)
        return QStringLiteral("1d");
    if (seconds == kWeek)
        return QStringLiteral("1w");
    return QStringLiteral("1mo");
}

struct FinancialChartIndicatorData::Settings {
    FinancialIndicatorParameters::Ptr shown;
    QString signature;
    quint64 calculator = 0;
    // What the shown set stamps and asks, worked out with it.
    std::shared_ptr<const FinancialChartRequest> request;
};

// A long list being prepared on a worker.
struct FinancialChartIndicatorData::Aside {
    struct Made {
        KLineListPtr candles;
        // The source candles, held so that an address seen again is the
        // same candle.
        KLineList listed;
        std::shared_ptr<ChartStudyBarCache> records;
    };
    KLineListPtr source;
    Settings settings;
    QList<int> maPeriods;
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    QFuture<Made> work;
    // Handed to the event loop: it may be let go inside its own signal.
    LaterOwned<QFutureWatcher<Made>> watcher{new QFutureWatcher<Made>};

    Aside() = default;
    Aside(const Aside &) = delete;
    Aside &operator=(const Aside &) = delete;
    // Work let go is heard no more, even if its end is already queued.
    ~Aside() { watcher->disconnect(); }

    static Made make(const KLineListPtr &source, const FinancialChartMetadata &metadata, const std::atomic_bool &cancelled)
    {
        Made made;
        const KLineList &from = *source;
        made.candles = preparedList(from.size());
        KLineList &list = *made.candles;
        inParts(from.size(), 4, [&](size_t first, size_t end) {
            fillWithNewCandles(std::span(list).subspan(first, end - first));
            for (size_t j = first; j < end && !cancelled; ++j) {
                copyMarketData(*from[j], *list[j]);
                stampFinancialChartMetadata(*list[j], metadata);
            }
        });
        if (cancelled)
            return {};
        made.records = std::make_shared<ChartStudyBarCache>();
        made.records->update(list);
        if (cancelled)
            return {};
        made.listed = from;
        return made;
    }
};

FinancialChartIndicatorData::Settings FinancialChartIndicatorData::settingsOf(
    const KLineList &source, const FinancialIndicatorParameters &parameters, const QList<int> &maPeriods)
{
    const qint64 spacing = source.size() >= 2 ? (source[1]->time - source[0]->time) / 1000 : 0;
    if (!shownSettings_ || shownSettings_->parameters != parameters.identity() || shownSettings_->spacing != spacing
        || shownSettings_->maPeriods != maPeriods) {
        const auto interval = spacing > 0 && spacing <= std::numeric_limits<int>::max() ? std::optional(int(spacing))
                                                                                         : std::optional<int>();
        FinancialIndicatorParameters::Ptr shown = financialChartParameters(parameters, interval, timeframeOfSpacing(spacing));
        QString signature = settingsSignature(maPeriods, parameters, *shown);
        auto request = std::make_shared<const FinancialChartRequest>(financialChartRequest(*shown, maPeriods));
        shownSettings_ = ShownSettings{parameters.identity(), maPeriods, spacing, std::move(shown), std::move(signature),
                                       std::move(request)};
    }
    return {shownSettings_->shown, shownSettings_->signature, ChartStudyCalculator::current().installation(),
            shownSettings_->request};
}

void FinancialChartIndicatorData::rebuild(const KLineList &source, const Settings &settings, size_t from, bool fresh)
{
    const bool reuse =
        !fresh && calculated_ && settings.signature == settingsSignature_ && settings.calculator == calculator_;
    if (!reuse)
        from = 0;
    ++generation_;
    calculated_ = true;
    settingsSignature_ = settings.signature;
    calculator_ = settings.calculator;

    if (reuse) {
        // The candles before `from` stay as they are; the list changes in
        // place from there on, reusing its candle objects.
        KLineList &list = *candles_;
        if (list.size() > source.size())
            list.resize(source.size());
        for (std::size_t j = std::min(from, list.size()); j < source.size(); ++j) {
            if (j == list.size())
                list.push_back(std::make_shared<KLineEntity>());
            copyMarketData(*source[j], *list[j]);
        }
    } else {
        // A long list is copied in parts side by side, each into blocks
        // of its own.
        auto next = preparedList(source.size());
        inParts(source.size(), 4, [&](size_t first, size_t end) {
            fillWithNewCandles(std::span(*next).subspan(first, end - first));
            for (size_t j = first; j < end; ++j)
                copyMarketData(*source[j], *(*next)[j]);
        });
        candles_ = std::move(next);
    }
    // Reused candles before `from` were stamped and sent with these
    // settings last time and have not changed since.
    calculateFinancialChart(candles_, *settings.request, from);
}

KLineListPtr FinancialChartIndicatorData::prepare(const KLineList &source,
                                                  const FinancialIndicatorParameters &parameters,
                                                  const QList<int> &maPeriods)
{
    cancelAside();
    stopSharing();
    const Settings settings = settingsOf(source, parameters, maPeriods);
    listed_ = false;
    listedSource_.clear();
    // A live feed changes its newest candle many times a second: only the
    // candles from the first changed one on are copied again and asked of
    // the engine, which then steps its running studies by that bar alone.
    const bool settled = preparedByData_ && calculated_ && settings.signature == settingsSignature_ &&
                         settings.calculator == calculator_;
    const KLineList &prepared = *candles_;
    std::size_t same = 0;
    if (settled) {
        const std::size_t common = std::min(source.size(), prepared.size());
        while (same < common && sameMarketData(*source[same], *prepared[same]))
            ++same;
    }
    if (!settled || same != source.size() || prepared.size() != source.size()) {
        preparedByData_ = true;
        rebuild(source, settings, same, false);
    }
    applyFinancialChartMetadata(*candles_, settings.request->metadata);
    return candles_;
}

std::pair<size_t, bool> FinancialChartIndicatorData::listedPrefix(const KLineList &source, const Settings &settings) const
{
    const bool settled = calculated_ && settings.signature == settingsSignature_ && settings.calculator == calculator_;
    if (!listed_ || !settled)
        return {0, false};
    size_t same = 0;
    const size_t common = std::min(source.size(), listedSource_.size());
    while (same < common && source[same] == listedSource_[same])
        ++same;
    return {same, same == source.size() && same == listedSource_.size()};
}

KLineListPtr FinancialChartIndicatorData::prepareListed(const KLineList &source,
                                                        const FinancialIndicatorParameters &parameters,
                                                        const QList<int> &maPeriods)
{
    cancelAside();
    stopSharing();
    const Settings settings = settingsOf(source, parameters, maPeriods);
    // The leading candles that are the very objects prepared last time.
    const auto [same, unchanged] = listedPrefix(source, settings);
    if (unchanged)
        return candles_;
    // The listed candles are named by identity, not by a signature.
    preparedByData_ = false;
    listed_ = true;
    // A long list that shares no candle with the last one is made afresh,
    // in parts: the last list's candle objects would be copied into and
    // compared one by one, and the rest of them freed here.
    const bool fresh = same == 0 && std::max(source.size(), listedSource_.size()) >= asideFrom;
    rebuild(source, settings, same, fresh);
    if (same == 0 && listedSource_.size() >= asideFrom)
        releaseOnWorker(std::move(listedSource_));
    listedSource_.resize(std::min(same, listedSource_.size()));
    listedSource_.insert(listedSource_.end(), source.begin() + qsizetype(listedSource_.size()), source.end());
    return candles_;
}

KLineListPtr FinancialChartIndicatorData::prepareListedAside(const KLineListPtr &source,
                                                             const FinancialIndicatorParameters &parameters,
                                                             const QList<int> &maPeriods)
{
    stopSharing();
    Settings settings = settingsOf(*source, parameters, maPeriods);
    if (aside_ && aside_->source == source && aside_->settings.signature == settings.signature
        && aside_->settings.calculator == settings.calculator && aside_->maPeriods == maPeriods) {
        if (!aside_->work.isFinished())
            return nullptr;
        // Done before its landing was heard: taken in now, for this caller.
        land();
        return candles_;
    }
    const auto [same, unchanged] = listedPrefix(*source, settings);
    if (unchanged) {
        cancelAside();
        return candles_;
    }
    if (source->size() - same < asideFrom)
        return prepareListed(*source, parameters, maPeriods);
    startAside(source, std::move(settings), maPeriods);
    return nullptr;
}

KLineListPtr FinancialChartIndicatorData::prepareListedAfter(const FinancialChartIndicatorData &whole, size_t shared,
                                                            const KLineList &source,
                                                            const FinancialIndicatorParameters &parameters,
                                                            const QList<int> &maPeriods)
{
    const Settings settings = settingsOf(source, parameters, maPeriods);
    const KLineList &prepared = *whole.candles_;
    shared = std::min({shared, source.size(), prepared.size()});
    // Whole's prepared candles stand for the candles it was given, with
    // these settings and engine; the ends of the shared run are checked.
    const bool sharable = shared > 0 && whole.listed_ && !whole.aside_ && whole.calculated_
                          && prepared.size() == whole.listedSource_.size()
                          && whole.settingsSignature_ == settings.signature && whole.calculator_ == settings.calculator
                          && source.front() == whole.listedSource_.front()
                          && source[shared - 1] == whole.listedSource_[shared - 1];
    if (!sharable)
        return prepareListed(source, parameters, maPeriods);
    cancelAside();
    if (sharedList_ != whole.candles_ || sharedGeneration_ != whole.generation_ || settingsSignature_ != settings.signature
        || calculator_ != settings.calculator) {
        // Whatever this held before is let go: the shared candles must
        // never be taken for candles of its own.
        candles_ = preparedList(0);
        sharedList_ = whole.candles_;
        sharedGeneration_ = whole.generation_;
        sharedCount_ = 0;
        requestedShared_ = 0;
        listed_ = false;
        listedSource_.clear();
        preparedByData_ = false;
        calculated_ = true;
        settingsSignature_ = settings.signature;
        calculator_ = settings.calculator;
    }
    KLineList &list = *candles_;
    // The copies after the shared candles are kept, to be written again.
    const KLineList own(list.begin() + qsizetype(sharedCount_), list.end());
    const size_t kept = std::min(sharedCount_, shared);
    list.resize(kept);
    list.insert(list.end(), prepared.begin() + qsizetype(kept), prepared.begin() + qsizetype(shared));
    for (size_t j = shared; j < source.size(); ++j) {
        const size_t k = j - shared;
        std::shared_ptr<KLineEntity> copy = k < own.size() ? own[k] : std::make_shared<KLineEntity>();
        copyMarketData(*source[j], *copy);
        list.push_back(std::move(copy));
    }
    sharedCount_ = shared;
    // With nothing after the shared candles there is nothing to compute.
    // The engine last saw the shared candles then led the list: those
    // still leading it are the same.
    if (shared < source.size()) {
        calculateFinancialChart(candles_, *settings.request, std::min(requestedShared_, shared),
                                SharedStudyPrefix{sharedList_, qsizetype(shared)});
        requestedShared_ = shared;
    }
    return candles_;
}

void FinancialChartIndicatorData::stopSharing()
{
    if (!sharedList_)
        return;
    sharedList_.reset();
    sharedCount_ = 0;
    requestedShared_ = 0;
    candles_ = std::make_shared<KLineList>();
    calculated_ = false;
    listed_ = false;
    listedSource_.clear();
    preparedByData_ = false;
}

void FinancialChartIndicatorData::startAside(const KLineListPtr &source, Settings settings, const QList<int> &maPeriods)
{
    cancelAside();
    auto aside = std::make_unique<Aside>();
    aside->source = source;
    aside->maPeriods = maPeriods;
    const FinancialChartMetadata metadata = settings.request->metadata;
    aside->settings = std::move(settings);
    aside->work = QtConcurrent::run([source, metadata, cancelled = aside->cancelled] {
        return Aside::make(source, metadata, *cancelled);
    });
    QFutureWatcher<Aside::Made> &watcher = *aside->watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &watcher, [this, self = aside.get()] {
        if (aside_.get() != self)
            return;
        land();
        if (!disposed_)
            listeners_.notify();
    });
    watcher.setFuture(aside->work);
    aside_ = std::move(aside);
}

void FinancialChartIndicatorData::land()
{
    if (!aside_)
        return;
    const std::unique_ptr<Aside> aside = std::move(aside_);
    Aside::Made made = aside->work.takeResult();
    if (!made.candles)
        return;
    ++generation_;
    calculated_ = true;
    listed_ = true;
    preparedByData_ = false;
    settingsSignature_ = aside->settings.signature;
    calculator_ = aside->settings.calculator;
    // The last list's candles are let go on a worker.
    if (listedSource_.size() >= asideFrom)
        releaseOnWorker(std::move(listedSource_));
    listedSource_ = std::move(made.listed);
    candles_ = std::move(made.candles);
    DataUtil::adoptBarRecords(candles_, std::move(made.records));
    calculateFinancialChart(candles_, *aside->settings.request, candles_->size());
}

void FinancialChartIndicatorData::cancelAside()
{
    if (!aside_)
        return;
    *aside_->cancelled = true;
    // The worker's work is let go where it ends.
    aside_.reset();
}

std::optional<QString> FinancialChartIndicatorData::failure() const
{
    if (sharedList_ && sharedCount_ == candles_->size())
        return DataUtil::failureFor(sharedList_);
    if (std::optional<QString> own = DataUtil::failureFor(candles_))
        return own;
    return sharedList_ ? DataUtil::failureFor(sharedList_) : std::nullopt;
}

Subscription FinancialChartIndicatorData::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void FinancialChartIndicatorData::dispose()
{
    disposed_ = true;
    cancelAside();
    updates_.cancel();
}

} // namespace tavrin
