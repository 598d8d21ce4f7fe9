/*
 * Checks CSV records against an import specification and collects the bars' JSON texts in one
 * growing buffer. The constructor opens the array; take appends a bar's text and notes its place
 * in the slot of the expected bar it matches; finish requires each slot to be filled and closes
 * the array. When the bars arrived in order the buffer is handed over as it is, otherwise the
 * texts are copied slot by slot into a new one.
 */
#include "app/quant/market/quant_bar_gathering.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/market/quant_bar_canonical.h"
#include "app/quant/market/quant_base64.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_dataset_identity.h"
#include "app/quant/market/quant_decimal_multiple.h"
#include "app/quant/market/quant_import_specification.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/market/quant_plain_bar_check.h"
#include "app/quant/persistence/quant_encoding.h"

#include <optional>

namespace tavrin {

namespace {

[[noreturn]] void fail(const char *code, const char *message, std::optional<int> row = std::nullopt)
{
    throw QuantDataError(QString::fromLatin1(code), QString::fromLatin1(message), row);
}

// A bar's canonical text is the record's texts and about this much more.
constexpr qsizetype kBarTextOverhead = 176;

JsonObject barOf(const QuantCsvRecordText &record)
{
    JsonObject bar;
    bar.reserve(11);
    // The first nine columns go in as strings, while is_closed becomes a JSON boolean because take
    // has already required the text to be true. is_warmup is a placeholder that take replaces
    // before writing the bar.
    for (int column = 0; column < 9; ++column)
        bar.append(QuantBarGathering::columns().at(column), record.field(column).toString());
    bar.append(QStringLiteral("is_closed"), true);
    bar.append(QStringLiteral("is_warmup"), false);
    return bar;
}

} // namespace

// spec and validator are kept as references, so both must outlive this object.
QuantBarGathering::QuantBarGathering(const QuantImportSpecification &spec, const QuantSchemaValidator &validator,
                                     bool plainChecks, qsizetype records, qsizetype sourceSize)
    : spec_(spec)
    , validator_(validator)
    , plainChecks_(plainChecks)
    , slots_(spec.expectedBars.size())
{
    // Also reserves room for the base64 form of the source that the stored document carries, so
    // the buffer rarely has to be moved as it grows.
    document_.reserve(QuantDatasetIdentity::kStoredStart.size() + 2 + sourceSize + records * kBarTextOverhead
                      + QuantBase64::encodedSize(sourceSize) + 65536);
    document_.append(QuantDatasetIdentity::kStoredStart);
    document_.append('[');
}

const QStringList &QuantBarGathering::columns()
{
    static const QStringList columns{
        QStringLiteral("instrument_id"), QStringLiteral("timeframe"), QStringLiteral("open_time"),
        QStringLiteral("close_time"),    QStringLiteral("open"),      QStringLiteral("high"),
        QStringLiteral("low"),           QStringLiteral("close"),     QStringLiteral("volume"),
        QStringLiteral("is_closed"),
    };
    return columns;
}

// lastIndex_ starts at -1, so the first record is tried against expected bar 0. A miss, such as a
// duplicate or a bar out of order, goes to the specification's own lookup.
qsizetype QuantBarGathering::expectedIndex(qint64 open)
{
    // Files list their bars in order, so the next bar is nearly always
    // the one after the last.
    const qsizetype next = lastIndex_ + 1;
    if (next < qsizetype(spec_.expectedBars.size()) && spec_.expectedBars[size_t(next)].open == open)
        return next;
    return spec_.expectedIndex(open);
}

void QuantBarGathering::take(const QuantCsvTable &table, qsizetype record)
{
    // Record 0 is the header, so the first bar, record 1, is reported as row 2.
    const int row = static_cast<int>(record + 1);
    if (table.fieldCount(record) != 10)
        fail("DATA_CSV", "Incorrect column count", row);
    record_.read(table, record);
    const auto field = [this](int column) { return record_.field(column); };
    if (field(9) != u"true")
        fail("DATA_NOT_CLOSED", "Only explicit closed bars are accepted", row);

    // An empty result does not reject the record: the bar is then built as an object and the
    // schema validator decides.
    std::optional<QuantPlainBarCheck::Instants> plain;
    if (plainChecks_)
        plain = QuantPlainBarCheck::check(field(0), field(1), field(2), field(3), field(4), field(5), field(6),
                                          field(7), field(8));
    JsonObject bar;
    if (!plain) {
        bar = barOf(record_);
        try {
            validator_.validate(u"Bar", bar);
        } catch (const QuantContractViolation &violation) {
            throw QuantDataError(QStringLiteral("DATA_BAR"), violation.message(), row);
        }
    }
    if (field(0) != spec_.instrumentId || field(1) != spec_.timeframe)
        fail("DATA_BINDING", "Product or timeframe differs from import binding", row);
    const std::optional<qint64> open = plain ? plain->open : QuantMarketTime::instant(field(2));
    const std::optional<qint64> close = plain ? plain->close : QuantMarketTime::instant(field(3));
    const qsizetype index = open ? expectedIndex(*open) : -1;
    // The index is tested first because it guards the access to expectedBars. Both open and close
    // must match, so a bar with the right start but the wrong length is refused.
    if (index < 0 || !close || spec_.expectedBars[size_t(index)].close != *close)
        fail("DATA_INTERVAL", "Bar lies outside declared sessions or has incorrect duration", row);
    // Columns 4 to 7 are open, high, low and close; volume in column 8 is not tied to the price
    // step.
    for (int column = 4; column < 8; ++column)
        if (!isQuantDecimalMultiple(field(column), spec_.priceStep))
            fail("DATA_PRICE_STEP", "Price is not aligned to the declared product step", row);
    // A bar that closes exactly at performanceStart still belongs to the warm-up.
    const bool warmup = *close <= spec_.performanceStart;

    // mark lies before the separating comma and at behind it, so cutting a duplicate back to mark
    // leaves no stray comma.
    const qsizetype mark = document_.size();
    if (filled_ > 0)
        document_.append(',');
    const qsizetype at = document_.size();
    const QuantBarTexts texts{field(0), field(1), *open, *close, field(4), field(5), field(6), field(7), field(8),
                              warmup};
    if (!QuantBarCanonical::append(document_, texts)) {
        // The object is still empty when the plain check accepted the record.
        if (bar.isEmpty())
            bar = barOf(record_);
        bar.insert(QStringLiteral("open_time"), QuantMarketTime::normalised(*open));
        bar.insert(QStringLiteral("close_time"), QuantMarketTime::normalised(*close));
        bar.insert(QStringLiteral("is_warmup"), warmup);
        document_.append(quantCanonicalUtf8(bar));
    }
    const qsizetype size = document_.size() - at;
    Slot &slot = slots_[size_t(index)];
    if (slot.at >= 0) {
        // Compares the written texts, whose times come from the instants, so two spellings of the
        // same instant do not make a conflict. This has to happen before the truncate removes the
        // new text.
        const bool same = QByteArrayView(document_).sliced(at, size) == QByteArrayView(document_).sliced(slot.at, slot.size);
        document_.truncate(mark);
        if (!same)
            fail("DATA_CONFLICT", "Conflicting duplicate bar", row);
        ++duplicates_;
        return;
    }
    slot = Slot{at, size};
    ++filled_;
    // Slots filled as 0, 2, 1 clear the flag at 1, because lastIndex_ is then 2, and it stays
    // cleared. Duplicates return earlier and do not affect it.
    inOrder_ = inOrder_ && index > lastIndex_;
    lastIndex_ = index;
}

QuantBarGathering::Gathered QuantBarGathering::finish() &&
{
    // filled_ counts distinct bars only, so a smaller number than there are slots means that at
    // least one slot is empty.
    if (filled_ < qsizetype(slots_.size())) {
        for (size_t index = 0; index < slots_.size(); ++index)
            if (slots_[index].at < 0)
                throw QuantDataError(QStringLiteral("DATA_GAP"),
                                     QStringLiteral("Missing expected bar at ")
                                         + QuantMarketTime::normalised(spec_.expectedBars[index].open));
    }
    Gathered gathered;
    if (inOrder_) {
        document_.append(']');
        gathered.document = std::move(document_);
    } else {
        gathered.document.reserve(document_.capacity());
        gathered.document.append(QuantDatasetIdentity::kStoredStart);
        gathered.document.append('[');
        for (const Slot &slot : slots_) {
            // Anything beyond the start and the bracket means a bar has already been copied, so a
            // comma is due.
            if (gathered.document.size() > QuantDatasetIdentity::kStoredStart.size() + 1)
                gathered.document.append(',');
            gathered.document.append(QByteArrayView(document_).sliced(slot.at, slot.size));
        }
        gathered.document.append(']');
    }
    gathered.times.reserve(spec_.expectedBars.size());
    for (const QuantExpectedBar &expected : spec_.expectedBars)
        gathered.times.push_back({expected.open, expected.close});
    gathered.duplicates = duplicates_;
    return gathered;
}

} // namespace tavrin
