/*
 * Holds a dataset as canonical text and decodes it on demand. One constructor gets the bars as
 * JSON and fills the bar list at once; the other gets finished bytes and leaves the list empty
 * until bars() first needs it. Bar times are kept apart from the bars, so counts and times never
 * cause a decode, while single members such as the source digest are cut out of the text directly.
 */
#include "app/quant/market/quant_dataset_snapshot.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <mutex>

namespace tavrin {

namespace {

JsonObject decodedObject(const QString &text)
{
    return decodeQuantJson(text).toObject();
}

// The members of a bar in the order the import builds them.
JsonObject inImportOrder(const JsonObject &bar)
{
    // Canonical text has its keys sorted, so a decoded bar would begin with "close"; this list
    // puts "instrument_id" first again. A member that is not listed here is dropped.
    static const QString keys[] = {
        QStringLiteral("instrument_id"), QStringLiteral("timeframe"), QStringLiteral("open_time"),
        QStringLiteral("close_time"),    QStringLiteral("open"),      QStringLiteral("high"),
        QStringLiteral("low"),           QStringLiteral("close"),     QStringLiteral("volume"),
        QStringLiteral("is_closed"),     QStringLiteral("is_warmup"),
    };
    JsonObject ordered;
    ordered.reserve(std::size(keys));
    for (const QString &key : keys)
        ordered.append(key, bar.value(key));
    return ordered;
}

} // namespace

struct QuantDatasetSnapshot::Bars {
    // Fixed at construction, one entry a bar in the order of the maps; the flag and the maps may
    // change later, inside bars().
    std::vector<BarTimes> times;
    mutable std::once_flag read;
    mutable QList<JsonObject> maps;
};

// The digest reads storedUtf8_, and members are initialised in the order the class declares them,
// so storedUtf8_ has to be declared before storedSha256_.
QuantDatasetSnapshot::QuantDatasetSnapshot(QString stored, const JsonArray &bars, const JsonObject &dataset,
                                           const JsonObject &specification)
    : storedUtf8_(stored.toUtf8())
    , datasetJson_(quantCanonical(dataset))
    , specificationJson_(quantCanonical(specification))
    , storedSha256_(quantSha256(storedUtf8_))
{
    auto shared = std::make_shared<Bars>();
    shared->times.reserve(size_t(bars.size()));
    shared->maps.reserve(bars.size());
    for (const JsonValue &bar : bars) {
        JsonObject copy = quantJsonClone(bar).toObject();
        shared->times.push_back({QuantMarketTime::instant(copy.value(u"open_time").toString()).value_or(0),
                                 QuantMarketTime::instant(copy.value(u"close_time").toString()).value_or(0)});
        shared->maps.append(std::move(copy));
    }
    // Uses up the flag, since the maps are already filled. Otherwise the first bars() call would
    // decode the document and append every bar again, turning 3 bars into 6.
    std::call_once(shared->read, [] {});
    bars_ = std::move(shared);
}

// Takes the digest and the times as given, without checking them against the bytes: the times must
// be those of the document's bars, in the same order.
QuantDatasetSnapshot::QuantDatasetSnapshot(QByteArray storedUtf8, QString storedSha256, std::vector<BarTimes> times,
                                           const JsonObject &dataset, const JsonObject &specification)
    : storedUtf8_(std::move(storedUtf8))
    , datasetJson_(quantCanonical(dataset))
    , specificationJson_(quantCanonical(specification))
    , storedSha256_(std::move(storedSha256))
{
    auto shared = std::make_shared<Bars>();
    shared->times = std::move(times);
    bars_ = std::move(shared);
}

const QList<JsonObject> &QuantDatasetSnapshot::bars() const
{
    // Threads that arrive together wait for one decode. It parses the whole document, base64
    // source included, so the first call is the costly one; if the parse throws, the flag stays
    // unset and the next call tries again.
    std::call_once(bars_->read, [this] {
        const JsonArray bars = toJson().value(u"bars").toArray();
        bars_->maps.reserve(bars.size());
        for (const JsonValue &bar : bars)
            bars_->maps.append(inImportOrder(bar.asObject()));
    });
    return bars_->maps;
}

qsizetype QuantDatasetSnapshot::barCount() const noexcept
{
    return qsizetype(bars_->times.size());
}

QuantDatasetSnapshot::BarTimes QuantDatasetSnapshot::barTimes(qsizetype index) const
{
    // A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
    return bars_->times.at(size_t(index));
}

QString QuantDatasetSnapshot::id() const
{
    return dataset().value(u"dataset_id").toString();
}

JsonObject QuantDatasetSnapshot::dataset() const
{
    return decodedObject(datasetJson_);
}

JsonObject QuantDatasetSnapshot::specification() const
{
    return decodedObject(specificationJson_);
}

QByteArrayView QuantDatasetSnapshot::memberText(QByteArrayView key) const
{
    // Canonical JSON writes every quote inside a text as \", so a key's
    // quoted form with its colon occurs only as that key; the stored
    // document has no nested member of the names asked for here.
    const QByteArray marker = '"' + key.toByteArray() + "\":";
    // The search starts at the front and passes over all the bars, so its cost grows with the
    // dataset.
    const qsizetype at = QByteArrayView(storedUtf8_).indexOf(marker);
    if (at < 0)
        return {};
    qsizetype end = at + marker.size();
    const bool quoted = end < storedUtf8_.size() && storedUtf8_.at(end) == '"';
    // The text is returned as it stands up to the next quote, with no unescaping, which suits
    // values such as hex digests.
    if (quoted) {
        const qsizetype close = storedUtf8_.indexOf('"', end + 1);
        return close < 0 ? QByteArrayView() : QByteArrayView(storedUtf8_).sliced(end + 1, close - end - 1);
    }
    // For "duplicate_rows":12 followed by a comma this yields 12; a value that is neither quoted
    // nor starts with a digit yields an empty view.
    const qsizetype start = end;
    while (end < storedUtf8_.size() && storedUtf8_.at(end) >= '0' && storedUtf8_.at(end) <= '9')
        ++end;
    return QByteArrayView(storedUtf8_).sliced(start, end - start);
}

qint64 QuantDatasetSnapshot::duplicateRows() const
{
    // An absent member gives an empty text, which converts to 0.
    return memberText("duplicate_rows").toByteArray().toLongLong();
}

QString QuantDatasetSnapshot::sourceSha256() const
{
    return QString::fromLatin1(memberText("source_sha256"));
}

JsonObject QuantDatasetSnapshot::toJson() const
{
    return decodedObject(stored());
}

JsonObject QuantDatasetSnapshot::barAt(qsizetype index) const
{
    // Checked against the times, so a bad index is refused without decoding the bars: with 3 bars,
    // index 3 reports "not in 0..2".
    if (index < 0 || index >= barCount())
        throw ArgumentError(QStringLiteral("RangeError: index %1 not in 0..%2").arg(index).arg(barCount() - 1),
                            QStringLiteral("index"));
    return bars().at(index);
}

} // namespace tavrin
