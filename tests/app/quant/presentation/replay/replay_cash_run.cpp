/*
 * Produces a replay record by driving the real cash book over generated one-minute bars, for tests
 * that need more than handwritten JSON. Operations go through Recorder, which stages each on the
 * book, takes over the resulting book and reports its new state under a rising sequence. The final
 * record joins the report's performance and replay parts with the book's state and a complete
 * flag.
 */
#include "replay_cash_run.h"

#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this global function. It registers
// resources that a static library would otherwise leave unregistered.
inline void initQuantContractResourcesForReplay()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin::replaytest {

using namespace Qt::StringLiterals;

namespace {

const QuantSchemaValidator &validator()
{
    // Built on the first call and shared afterwards. The resources must be registered before the
    // file is opened, or the schema path would not be found.
    static const QuantSchemaValidator instance = [] {
        initQuantContractResourcesForReplay();
        QFile file(u":/assets/quant_host/schema.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(u"contract schema missing"_s);
        return QuantSchemaValidator(decodeQuantJson(QString::fromUtf8(file.readAll())).asObject());
    }();
    return instance;
}

QString minute(int i)
{
    // The count starts at 2024-01-01T00:00:00Z, so minute(1) is 00:01:00Z. The format writes no
    // zone, so the Z is added by hand.
    return QDateTime::fromSecsSinceEpoch(1704067200 + qint64(i) * 60, QTimeZone::utc()).toString(u"yyyy-MM-ddTHH:mm:ss"_s)
           + u'Z';
}

JsonObject config()
{
    return Json::parse(QByteArrayView(R"({
        "run_id": "run:1:1",
        "instrument": {"instrument_id": "BTCUSDT", "quote_currency": "USDT", "price_step": "0.01",
                       "quantity_step": "1", "money_step": "0.01", "minimum_quantity": "1",
                       "minimum_notional": "0", "timezone": "UTC", "calendar_id": "crypto-24x7"},
        "timeframe": "1m", "initial_cash": "100000", "buy_fee_rate": "0.001", "sell_fee_rate": "0.001",
        "minimum_fee": "0", "slippage_bps": "0"})"))
        .asObject();
}

// Prices repeat every ten bars: bar 13 opens and closes at 103, with a high of 104 and a low of
// 102. A bar closes at the minute the next one opens, so there are no gaps, and bar 0 is the
// warm-up bar.
JsonObject bar(int i)
{
    const QString close = QString::number(100 + i % 10);
    JsonObject b;
    b.append(u"instrument_id"_s, "BTCUSDT");
    b.append(u"timeframe"_s, "1m");
    b.append(u"open_time"_s, minute(i));
    b.append(u"close_time"_s, minute(i + 1));
    b.append(u"open"_s, close);
    b.append(u"high"_s, QString::number(101 + i % 10));
    b.append(u"low"_s, QString::number(99 + i % 10));
    b.append(u"close"_s, close);
    b.append(u"volume"_s, "10");
    b.append(u"is_warmup"_s, i == 0);
    return b;
}

// Keeps the book, the report and the sequence in step. The constructor records the initial state
// as sequence 1, and each applied operation adds one record.
class Recorder {
public:
    Recorder() : book_(QuantCashBook::create(config(), validator()))
    {
        report_.record(book_.state(), book_.valuation(), JsonObject{{u"action"_s, "initial"}}, ++seq_, u"b0"_s);
    }

    void apply(const JsonObject &operation)
    {
        QuantCashStage staged = book_.stage(operation);
        // The staged book must be taken over before recording, since the report reads state and
        // valuation from book_. The last argument changes every 64 sequences: 63 gives b0 and 64
        // gives b1.
        book_ = staged.book;
        ++seq_;
        report_.record(book_.state(), book_.valuation(), staged.record.value(u"operation").toObject(), seq_,
                       u"b"_s + QString::number(seq_ / 64));
    }

    JsonObject result(bool finished) const
    {
        const JsonObject built = report_.build(book_.valuation());
        return JsonObject{{u"performance"_s, built.value(u"performance")},
                          {u"replay"_s, built.value(u"replay")},
                          {u"state"_s, book_.state()},
                          {u"complete"_s, finished}};
    }

private:
    QuantCashBook book_;
    QuantCashReport report_;
    qint64 seq_ = 0;
};

JsonObject order(int i, const char *side, const char *quantity)
{
    return JsonObject{{u"action"_s, "submit"},
                      {u"order"_s, JsonObject{{u"client_order_id"_s, u"c"_s + QString::number(i)},
                                              {u"side"_s, side},
                                              {u"kind"_s, "market"},
                                              {u"quantity"_s, quantity}}}};
}

} // namespace

JsonObject replayCashRun(int bars, bool finished, int cycle)
{
    Recorder recorder;
    for (int i = 0; i < bars; ++i) {
        recorder.apply(JsonObject{{u"action"_s, "bar"}, {u"bar"_s, bar(i)}});
        // The bar is already applied here, so skipping affects orders alone. With a cycle of 20,
        // bars 1 to 9 can trade and 10 to 19 stay quiet. cycle must not be zero once there is a
        // second bar.
        if (i == 0 || i % cycle >= 10)
            continue;
        // Each trading stretch of ten submits one buy of 2 and two sells of 1, so the quantities
        // balance. A cycle that is a multiple of ten keeps the buy ahead of its sells.
        if (i % 10 == 1)
            recorder.apply(order(i, "buy", "2"));
        else if (i % 10 == 5 || i % 10 == 8)
            recorder.apply(order(i, "sell", "1"));
    }
    if (finished)
        recorder.apply(JsonObject{{u"action"_s, "finish"}, {u"reason"_s, "END_OF_DATA"}});
    return recorder.result(finished);
}

} // namespace tavrin::replaytest
