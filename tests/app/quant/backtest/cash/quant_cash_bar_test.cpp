#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/persistence/quant_encoding.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

constexpr qint64 kSecond = 1000000;
// 2024-01-01T00:00:00Z
constexpr qint64 kStart = qint64(1704067200) * kSecond;

QuantDecimal price(const char *text)
{
    return QuantDecimal::parse(QString::fromLatin1(text));
}

// Bar number i (from 0) at one price, as the fixture's bars are timed.
QuantCashBar typedAt(int i, const char *open, const char *high, const char *low, const char *close)
{
    return {.instrumentId = QStringLiteral("BTCUSDT"),
            .timeframe = QStringLiteral("1m"),
            .openTime = kStart + qint64(i) * 60 * kSecond,
            .closeTime = kStart + qint64(i + 1) * 60 * kSecond,
            .open = price(open),
            .high = price(high),
            .low = price(low),
            .close = price(close),
            .warmup = false};
}

TEST(QuantCashBar, WritesTheContractsMapWithCanonicalTexts)
{
    const QuantCashBar bar = typedAt(1, "100.50", "101", "99.25", "100.0");
    EXPECT_EQ(quantCanonicalUtf8(bar.toJson()).toStdString(),
              R"({"close":"100","close_time":"2024-01-01T00:02:00Z","high":"101","instrument_id":"BTCUSDT",)"
              R"("is_warmup":false,"low":"99.25","open":"100.5","open_time":"2024-01-01T00:01:00Z","timeframe":"1m"})");
    // In the order the contract's check by fields reads.
    EXPECT_EQ(bar.toJson().keys().join(u','),
              QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,is_warmup"));

    QuantCashBar outside = bar;
    outside.closeTime = qint64(253402300800) * kSecond; // 10000-01-01
    EXPECT_TRUE(outside.toJson().value(u"close_time").asString().isEmpty());
}

// A typed bar stages as its written map in every case: the ones its fields
// pass, and the ones left to the contract's check of the map (then with
// the map's refusal and message).
TEST(QuantCashBar, StagesAsItsWrittenMapWhetherItsFieldsPassOrNot)
{
    const auto changed = [](QuantCashBar bar, const std::function<void(QuantCashBar &)> &change) {
        change(bar);
        return bar;
    };
    const QuantCashBar good = typedAt(1, "100", "101", "99", "100.5");
    const struct {
        const char *name;
        QuantCashBar bar;
        const char *outcome; // how the stage begins
    } cases[] = {
        {"passes", good, "ok"},
        {"a fraction of a second", changed(good, [](QuantCashBar &b) { b.openTime += 500; }), "ok"},
        {"past the calendar", changed(good, [](QuantCashBar &b) { b.closeTime = qint64(253402300800) * kSecond; }),
         "violation"},
        {"closes as it opens", changed(good, [](QuantCashBar &b) { b.closeTime = b.openTime; }), "violation"},
        {"a zero low", changed(good, [](QuantCashBar &b) { b.low = QuantDecimal::zero; }), "violation"},
        {"a negative low", changed(good, [](QuantCashBar &b) { b.low = price("-1"); }), "violation"},
        {"a low above the open", changed(good, [](QuantCashBar &b) { b.low = price("100.25"); }), "violation"},
        {"a close above the high", changed(good, [](QuantCashBar &b) { b.close = price("101.01"); }), "violation"},
        {"a price of 37 characters",
         changed(good, [](QuantCashBar &b) { b.low = price("0.00000000000000000000000000000000001"); }), "ok"},
        {"another instrument", changed(good, [](QuantCashBar &b) { b.instrumentId = QStringLiteral("ETHUSDT"); }),
         "INVALID_ARGUMENT"},
        {"another timeframe", changed(good, [](QuantCashBar &b) { b.timeframe = QStringLiteral("5m"); }),
         "INVALID_ARGUMENT"},
        {"not an id", changed(good, [](QuantCashBar &b) { b.timeframe = QStringLiteral("1 m"); }), "violation"},
        {"a warm-up bar after a live one", changed(good, [](QuantCashBar &b) { b.warmup = true; }),
         "INVALID_ARGUMENT"},
        {"opens before the last bar closed", typedAt(-1, "100", "101", "99", "100"), "INVALID_ARGUMENT"},
    };
    // One book of each model after a bar, with orders waiting: a limit buy
    // that the good bar fills, a protected buy whose legs it may reach.
    CashRun market;
    market.flat("100");
    market.submit(cashtest::market(QStringLiteral("m"), kBuy, QStringLiteral("2")));
    CashRun limits(config(QStringLiteral("tavrin.quant.cash-limit/1")));
    limits.flat("100");
    limits.submit(limit(QStringLiteral("l"), kBuy, QStringLiteral("1"), QStringLiteral("99.5")));
    CashRun protection(config(QStringLiteral("tavrin.quant.cash-protection/1")));
    protection.flat("100");
    protection.submit(protectedBuy(QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("0.5"),
                                   QStringLiteral("0.4")));
    protection.flat("100");
    for (const CashRun *run : {&market, &limits, &protection}) {
        for (const auto &c : cases) {
            QuantCashBar bar = c.bar;
            if (run == &protection) { // one bar later
                bar.openTime += 60 * kSecond;
                bar.closeTime += 60 * kSecond;
            }
            const std::string byFields = stagedText(run->book, [&] { return run->book.stage(bar); });
            EXPECT_EQ(byFields, stagedText(run->book, [&] { return run->book.stage(barOp(bar.toJson())); }))
                << c.name;
            EXPECT_EQ(byFields.rfind(c.outcome, 0), 0u) << c.name << ": " << byFields.substr(0, 80);
        }
    }
}

TEST(QuantCashBar, StagesAsItsWrittenMapOnAFreshOrFinishedBookAndUnderAnotherBarContract)
{
    const QuantCashBar first = typedAt(0, "100", "101", "99", "100.5");
    CashRun fresh;
    EXPECT_EQ(stagedText(fresh.book, [&] { return fresh.book.stage(first); }),
              stagedText(fresh.book, [&] { return fresh.book.stage(barOp(first.toJson())); }));

    CashRun finished;
    finished.flat("100");
    finished.step(finishOp(QStringLiteral("END_OF_DATA")));
    const QuantCashBar next = typedAt(1, "100", "101", "99", "100.5");
    const std::string stopped = stagedText(finished.book, [&] { return finished.book.stage(next); });
    EXPECT_EQ(stopped, stagedText(finished.book, [&] { return finished.book.stage(barOp(next.toJson())); }));
    EXPECT_EQ(stopped.rfind("STOPPING", 0), 0u) << stopped;

    // Under a bar contract other than the shipped one the map is checked
    // by it: here one that asks for a volume, which a typed bar lacks.
    JsonObject schema = validator().schema();
    JsonObject definitions = schema.value(u"$defs").asObject();
    definitions.insert(QStringLiteral("Bar"), json(R"({"type": "object", "required": ["volume"]})"));
    schema.insert(QStringLiteral("$defs"), definitions);
    const QuantSchemaValidator other(schema);
    const QuantCashBook book = QuantCashBook::create(config(), other);
    const std::string staged = stagedText(book, [&] { return book.stage(first); });
    EXPECT_EQ(staged, stagedText(book, [&] { return book.stage(barOp(first.toJson())); }));
    EXPECT_EQ(staged.rfind("violation", 0), 0u) << staged.substr(0, 80);
}

// States made of typed bars and never read until the end (as a backtest
// runs) read as those of the bars' maps: the state, its digest, the last
// record and the views, after fills, a refusal and a finish.
TEST(QuantCashBar, ARunOfTypedBarsReadOnlyAtItsEndGivesTheStatesOfItsMaps)
{
    for (const QString &model : {QString(), QStringLiteral("tavrin.quant.cash-protection/1")}) {
        QuantCashBook typed = QuantCashBook::create(config(model), validator());
        QuantCashBook mapped = typed;
        std::optional<QuantCashStageRecord> typedRecord;
        std::optional<QuantCashStageRecord> mappedRecord;
        const auto both = [&](const auto &typedStep, const JsonObject &operation) {
            QuantCashStage t = typedStep(typed);
            QuantCashStage m = mapped.stage(operation);
            typed = t.book;
            mapped = m.book;
            typedRecord.emplace(std::move(t.record));
            mappedRecord.emplace(std::move(m.record));
        };
        for (int i = 0; i < 40; ++i) {
            QuantCashBar bar = typedAt(i, "100", "103", "98.5", "100");
            bar.close = QuantDecimal::fromScaled(QuantU128(10000 + (i % 7) * 35 - (i % 3) * 50), 2);
            both([&](const QuantCashBook &b) { return b.stage(bar); }, barOp(bar.toJson()));
            if (i % 9 == 4) {
                JsonObject order = model.isEmpty() ? market(QStringLiteral("m%1").arg(i), kBuy, QStringLiteral("1"))
                                                   : protectedBuy(QStringLiteral("p%1").arg(i), QStringLiteral("1"),
                                                                  QStringLiteral("1"), QStringLiteral("2"));
                both([&](const QuantCashBook &b) { return b.stage(submitOp(order)); }, submitOp(order));
            }
        }
        EXPECT_EQ(outcome([&] { typed.stage(submitOp(market(QStringLiteral("x"), kSell, QStringLiteral("999")))); }),
                  outcome([&] { mapped.stage(submitOp(market(QStringLiteral("x"), kSell, QStringLiteral("999")))); }));
        both([&](const QuantCashBook &b) { return b.stage(finishOp(QStringLiteral("END_OF_DATA"))); },
             finishOp(QStringLiteral("END_OF_DATA")));
        EXPECT_EQ(quantCanonicalUtf8(typed.state()), quantCanonicalUtf8(mapped.state())) << model.toStdString();
        EXPECT_EQ(typed.stateDigest(), mapped.stateDigest());
        EXPECT_EQ(quantCanonicalUtf8(*typedRecord), quantCanonicalUtf8(*mappedRecord));
        EXPECT_EQ(quantCanonicalUtf8(typed.valuation()), quantCanonicalUtf8(mapped.valuation()));
        EXPECT_FALSE(typed.state().value(u"fills").asArray().isEmpty());
    }
}

// A map is read as a typed bar only when it is exactly the map that bar
// writes: its members in toJson's order, canonical prices, times to the
// second in UTC with "Z". Anything else is left to the map's own reading.
TEST(QuantCashBar, ReadsAMapAsATypedBarOnlyWhenItIsTheMapThatBarWrites)
{
    const JsonObject written = typedAt(3, "100.5", "101", "0.05", "100").toJson();
    const auto with = [&](const QString &key, const JsonValue &value) {
        JsonObject map = written;
        map.insert(key, value);
        return map;
    };
    JsonObject reordered;
    for (auto member = written.end(); member != written.begin();) {
        --member;
        reordered.append(member->key, member->value);
    }
    JsonObject extra = written;
    extra.append(QStringLiteral("volume"), "1");
    const struct {
        const char *name;
        JsonObject map;
        bool typed;
    } cases[] = {
        {"as written", written, true},
        {"zero", with(QStringLiteral("low"), "0"), true},
        {"a warm-up bar", with(QStringLiteral("is_warmup"), true), true},
        {"18 digits", with(QStringLiteral("high"), "123456789.123456789"), true},
        {"19 digits", with(QStringLiteral("high"), "1234567890.123456789"), false},
        {"a trailing zero", with(QStringLiteral("open"), "100.50"), false},
        {"a trailing point", with(QStringLiteral("open"), "100."), false},
        {"a leading point", with(QStringLiteral("open"), ".5"), false},
        {"a leading zero", with(QStringLiteral("open"), "0100"), false},
        {"two points", with(QStringLiteral("open"), "1.0.5"), false},
        {"an exponent", with(QStringLiteral("open"), "1e2"), false},
        {"negative", with(QStringLiteral("open"), "-1"), false},
        {"empty", with(QStringLiteral("open"), ""), false},
        {"a price as a number", with(QStringLiteral("open"), 100), false},
        {"a time with an offset", with(QStringLiteral("open_time"), "2024-01-01T03:00:00+00:00"), false},
        {"a time with a fraction", with(QStringLiteral("open_time"), "2024-01-01T00:03:00.5Z"), false},
        {"a time with a small z", with(QStringLiteral("open_time"), "2024-01-01T00:03:00z"), false},
        {"an impossible date", with(QStringLiteral("open_time"), "2024-02-30T00:03:00Z"), false},
        {"the warm-up flag as a text", with(QStringLiteral("is_warmup"), "false"), false},
        {"an id as a number", with(QStringLiteral("timeframe"), 1), false},
        {"members reversed", reordered, false},
        {"a tenth member", extra, false},
    };
    for (const auto &c : cases) {
        const std::optional<QuantCashBar> bar = QuantCashBar::ofMap(c.map);
        EXPECT_EQ(bar.has_value(), c.typed) << c.name;
        if (!bar)
            continue;
        const JsonObject again = bar->toJson();
        EXPECT_TRUE(again.keys() == c.map.keys()) << c.name;
        EXPECT_EQ(quantCanonicalUtf8(again).toStdString(), quantCanonicalUtf8(c.map).toStdString()) << c.name;
    }
}

// A feed's map whose prices carry zeros after the point reads as a typed
// bar of those prices, and a book stages it with the map kept: its last
// bar and mark price are the given texts. Texts that are no plain decimal
// still read as nothing.
TEST(QuantCashBar, ReadsAGivenMapWithTrailingZerosAndKeepsItsTexts)
{
    const JsonObject written = typedAt(1, "100.5", "101", "99", "100").toJson();
    const auto with = [&](const QString &key, const char *text) {
        JsonObject map = written;
        map.insert(key, text);
        return map;
    };
    const struct {
        const char *name;
        JsonObject map;
        const char *close; // the close as read, or nothing
    } cases[] = {
        {"as written", written, "100"},
        {"a trailing zero", with(QStringLiteral("close"), "100.50"), "100.50"},
        {"only zeros after the point", with(QStringLiteral("close"), "100.000"), "100.000"},
        {"a zero before the point", with(QStringLiteral("close"), "99.10"), "99.10"},
        {"a trailing point", with(QStringLiteral("close"), "100."), nullptr},
        {"a leading zero", with(QStringLiteral("close"), "0100.50"), nullptr},
        {"a leading point", with(QStringLiteral("close"), ".50"), nullptr},
        {"19 digits", with(QStringLiteral("close"), "100.0000000000000000"), nullptr},
        {"an exponent", with(QStringLiteral("close"), "1.0e2"), nullptr},
        {"two points", with(QStringLiteral("close"), "100.5.0"), nullptr},
        {"18 digits", with(QStringLiteral("close"), "100.000000000000050"), "100.000000000000050"},
        {"a sign", with(QStringLiteral("close"), "-100"), nullptr},
        {"no digit", with(QStringLiteral("close"), ""), nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QuantCashBar> bar = QuantCashBar::ofGivenMap(c.map);
        ASSERT_EQ(bar.has_value(), c.close != nullptr) << c.name;
        if (!bar)
            continue;
        EXPECT_EQ(bar->close, QuantDecimal::parse(QString::fromLatin1(c.close))) << c.name;

        CashRun run;
        const QuantCashStage staged = run.book.stage(barOp(c.map));
        EXPECT_EQ(quantCanonicalUtf8(staged.book.state().value(u"last_bar")), quantCanonicalUtf8(c.map)) << c.name;
        EXPECT_EQ(staged.book.valuation().value(u"mark_price").toString(), QString::fromLatin1(c.close)) << c.name;
    }
}

// A bar read told the last close's time text: an open time of that very
// text is the last close's instant; any other open time (or a told text
// that differs by a unit) is read from its own text. Told a wrong instant
// for a text the map does not hold, the bar is the one read alone.
TEST(QuantCashBar, AnOpenTimeAtTheLastCloseIsThatClosesInstant)
{
    const JsonObject written = typedAt(1, "100.5", "101", "99", "100").toJson();
    const QString openText = written.value(u"open_time").toString();
    const qint64 openInstant = kStart + 60 * kSecond;
    const struct {
        const char *name;
        QString toldText;
        qint64 toldInstant;
        qint64 openTime; // as read
    } cases[] = {
        {"told the open's text", openText, openInstant, openInstant},
        {"told another second's text", QStringLiteral("2024-01-01T00:00:59Z"), openInstant - kSecond, openInstant},
        {"told a text one unit off, with a wrong instant", QStringLiteral("2024-01-01T00:01:01Z"), 0, openInstant},
        {"told a shorter text", openText.chopped(1), 0, openInstant},
    };
    for (const auto &c : cases) {
        const std::optional<QuantCashBar> told = QuantCashBar::ofGivenMap(written, {c.toldText, c.toldInstant});
        ASSERT_TRUE(told.has_value()) << c.name;
        EXPECT_EQ(told->openTime, c.openTime) << c.name;
        EXPECT_EQ(quantCanonicalUtf8(told->toJson()), quantCanonicalUtf8(written)) << c.name;
    }
}

// A map read after the last one it repeats reads as it does alone: the
// same bar, or nothing, whatever it shares of the last map's texts (their
// storage or only their characters) and wherever its close time falls.
TEST(QuantCashBar, AMapReadAfterTheLastOneReadsAsItDoesAlone)
{
    JsonObject last = typedAt(0, "100", "100.7", "99.9", "100.50").toJson();
    last.insert(QStringLiteral("close"), "100.50");
    const std::optional<QuantCashBar> lastBar = QuantCashBar::ofGivenMap(last);
    ASSERT_TRUE(lastBar.has_value());
    const QuantCashBar::LastMap told{last, lastBar->closeTime, lastBar->close};

    // The next bar, opening at the last close's very texts.
    const auto next = [&last](const QString &closeTime) {
        JsonObject map = typedAt(1, "100", "101", "99", "100.25").toJson();
        map.insert(QStringLiteral("open_time"), last.value(u"close_time"));
        map.insert(QStringLiteral("open"), last.value(u"close"));
        map.insert(QStringLiteral("close_time"), closeTime);
        return map;
    };
    const auto with = [](JsonObject map, const char *key, const JsonValue &value) {
        map.insert(QString::fromLatin1(key), value);
        return map;
    };
    // The same members under keys of storage of their own.
    const auto ownKeys = [](const JsonObject &map) {
        JsonObject copy;
        for (const JsonMember &member : map)
            copy.append(QString(member.key.constData(), member.key.size()), member.value);
        return copy;
    };
    const QString sameDay = QStringLiteral("2024-01-01T00:02:00Z");
    const struct {
        const char *name;
        JsonObject map;
    } cases[] = {
        {"the same day", next(sameDay)},
        {"the day's last second", next(QStringLiteral("2024-01-01T23:59:59Z"))},
        {"the next day", next(QStringLiteral("2024-01-02T00:00:00Z"))},
        {"hour 24", next(QStringLiteral("2024-01-01T24:00:00Z"))},
        {"minute 60", next(QStringLiteral("2024-01-01T00:60:00Z"))},
        {"second 60", next(QStringLiteral("2024-01-01T00:02:60Z"))},
        {"a lower-case zone", next(QStringLiteral("2024-01-01T00:02:00z"))},
        {"a space for T", next(QStringLiteral("2024-01-01 00:02:00Z"))},
        {"a letter for a digit", next(QStringLiteral("2024-01-01T0a:02:00Z"))},
        {"another separator", next(QStringLiteral("2024-01-01T00.02:00Z"))},
        {"a fraction of a second", next(QStringLiteral("2024-01-01T00:02:00.5Z"))},
        {"no zone", next(QStringLiteral("2024-01-01T00:02:00"))},
        {"before the open", next(QStringLiteral("2024-01-01T00:00:30Z"))},
        {"keys of their own", ownKeys(next(sameDay))},
        {"a key off by a letter", with(next(sameDay), "Close", "100.25")},
        {"an open of the close's characters", with(next(sameDay), "open", QStringLiteral("100.50"))},
        {"an open of other zeros", with(next(sameDay), "open", "100.5")},
        {"another open", with(next(sameDay), "open", "99.5")},
        {"an open time of the close's characters",
         with(next(sameDay), "open_time", QStringLiteral("2024-01-01T00:01:00Z"))},
        {"another open time", with(next(sameDay), "open_time", "2024-01-01T00:00:59Z")},
        {"an open that is no text", with(next(sameDay), "open", 100)},
        {"a close time that is no text", with(next(sameDay), "close_time", 5)},
    };
    for (const auto &c : cases) {
        const std::optional<QuantCashBar> alone = QuantCashBar::ofGivenMap(c.map);
        const std::optional<QuantCashBar> after = QuantCashBar::ofGivenMap(c.map, told);
        ASSERT_EQ(after.has_value(), alone.has_value()) << c.name;
        if (!alone)
            continue;
        EXPECT_EQ(after->instrumentId, alone->instrumentId) << c.name;
        EXPECT_EQ(after->timeframe, alone->timeframe) << c.name;
        EXPECT_EQ(after->openTime, alone->openTime) << c.name;
        EXPECT_EQ(after->closeTime, alone->closeTime) << c.name;
        // Decimals equal by their digits and exponents, as the texts the
        // book writes of them.
        EXPECT_EQ(after->open, alone->open) << c.name;
        EXPECT_EQ(after->high, alone->high) << c.name;
        EXPECT_EQ(after->low, alone->low) << c.name;
        EXPECT_EQ(after->close, alone->close) << c.name;
        EXPECT_EQ(after->warmup, alone->warmup) << c.name;
    }
    // The cases read as the book's feed gives them, so most read as bars.
    EXPECT_TRUE(QuantCashBar::ofGivenMap(next(sameDay), told).has_value());
    EXPECT_EQ(QuantCashBar::ofGivenMap(next(sameDay), told)->closeTime, kStart + 120 * kSecond);
    EXPECT_EQ(QuantCashBar::ofGivenMap(next(QStringLiteral("2024-01-02T00:00:00Z")), told)->closeTime,
              kStart + 86400 * kSecond);
}

} // namespace
} // namespace tavrin
