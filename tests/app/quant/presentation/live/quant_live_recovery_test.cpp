#include "app/quant/presentation/live/quant_live_recovery.h"

#include "app/quant/presentation/live/quant_model_order_store.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QString kModel = QString(64, u'a');

class FakeAccount : public QuantLiveAccountMonitorView {
public:
    bool isReady = true;
    std::optional<QString> wallet = QStringLiteral("W1");
    std::optional<qint64> selectedCoin = 100;
    bool loading = false;
    std::optional<QString> error;

    bool ready() const override { return isReady; }
    std::optional<QString> walletNumber() const override { return wallet; }
    std::optional<qint64> coin() const override { return selectedCoin; }
    bool ordersLoading() const override { return loading; }
    std::optional<QString> ordersError() const override { return error; }
};

// The positions monitor as recovery sees it, its records in a real model
// order file.
class FakePositions : public QuantLivePositionsView {
public:
    explicit FakePositions(QuantModelOrderStore &store) : store_(store) {}

    FakeAccount account;
    std::optional<QString> project = QStringLiteral("P1");
    QList<OrderItemDTO> held;
    QList<QuantLiveExecutionRecord> records;
    std::optional<QString> error;
    int recordCalls = 0;

    const QuantLiveAccountMonitorView &accountMonitor() const override { return account; }
    std::optional<QString> projectId() const override { return project; }
    QList<OrderItemDTO> positions() const override { return held; }
    QList<QuantLiveExecutionRecord> recentExecutions() const override { return records; }
    std::optional<QString> recordsError() const override { return error; }

    QCoro::Task<void> recordExecution(OrderItemDTO item, std::optional<Quantity> closed, QString key) override
    {
        ++recordCalls;
        if (keys_.contains(key))
            co_return;
        keys_.append(key);
        records.append({item, closed ? QStringLiteral("closed") : QStringLiteral("holding")});
        QList<JsonObject> saved;
        for (qsizetype i = 0; i < records.size(); ++i)
            saved.append(JsonObject{{QStringLiteral("item"), records.at(i).item.toJson()},
                                    {QStringLiteral("state"), records.at(i).state},
                                    {QStringLiteral("confirmedAt"), qint64(1)},
                                    {QStringLiteral("executionKey"), keys_.value(i)}});
        const QuantModelOrderScope scope{QStringLiteral("W1"), 100, *project};
        QCoro::Task<void> saving = store_.save(scope, saved);
        co_await std::move(saving);
    }

    QStringList keys() const { return keys_; }

private:
    QuantModelOrderStore &store_;
    QStringList keys_;
};

OrderItemDTO position(const QString &id, const QString &quantity = QStringLiteral("2"), qint64 side = 1)
{
    return OrderItemDTO::fromJson(test::livePosition(id, quantity, side));
}

class QuantLiveRecoveryTest : public ::testing::Test {
public:
    QTemporaryDir dir;
    QuantModelOrderStore orders{dir.path()};
    const QuantLiveJournalStore &journals = orders.liveJournal();
    FakePositions monitor{orders};

    QuantLiveRecovery recovery(const QString &model = kModel, const QString &project = QStringLiteral("P1"))
    {
        return QuantLiveRecovery(journals, {QStringLiteral("W1"), 100, project, MarketTypeEnum::crypto, QStringLiteral("BTCUSDT"), model});
    }
    QuantLiveJournal journal() { return test::runTask(journals.load(QStringLiteral("W1"), 100)); }
    void seed(const std::function<void(QuantLiveJournal &)> &mutation)
    {
        test::runTask(journals.update(QStringLiteral("W1"), 100, mutation));
    }
    void own(const QString &orderId, const QString &quantity = QStringLiteral("2"), const QString &model = kModel,
             const QString &project = QStringLiteral("P1"))
    {
        seed([=](QuantLiveJournal &j) {
            JsonObject record = test::liveIdentity(QStringLiteral("n1"), project);
            record.insert(QStringLiteral("model"), model);
            record.append(QStringLiteral("item"), test::livePosition(orderId, quantity));
            j.owned.insert(OrderId(orderId), test::readOwned(orderId, record));
        });
    }
    template <typename T>
    QString failure(QCoro::Task<T> task)
    {
        try {
            test::runTask(std::move(task));
        } catch (const StateError &error) {
            return error.message();
        }
        return {};
    }
    QuantLivePendingIntent beginEntry(QuantLiveRecovery &r)
    {
        return test::runTask(r.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"),
                                     1'700'000'000'000, {OrderId(QStringLiteral("o0"))}));
    }
};

TEST_F(QuantLiveRecoveryTest, BeginRefusesWhatCouldTradeTwice)
{
    QuantLiveRecovery r = recovery();
    own(QStringLiteral("x1"), QStringLiteral("2"), kModel, QStringLiteral("P2")); // another project: no block
    const QuantLivePendingIntent intent = beginEntry(r);
    EXPECT_EQ(intent.toJson().value(u"id").toString().size(), 48);
    EXPECT_EQ(journal().pending->toJson().value(u"id"), intent.toJson().value(u"id"));
    EXPECT_EQ(failure(r.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"1"), 0, {})),
              QStringLiteral("账户存在尚未核验的订单，禁止下单"));
    test::runTask(r.rejected(intent));
    EXPECT_FALSE(journal().pending);

    own(QStringLiteral("o1"), QStringLiteral("2"), QString(64, u'b')); // the run's product, another model
    EXPECT_EQ(failure(r.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"1"), 0, {})),
              QStringLiteral("本策略已有持久化持仓，请先刷新核对，禁止重复开仓"));

    const struct {
        const char *orderId;
        const char *quantity;
        qint64 side;
        QString model;
        const char *expected;
    } exits[] = {
        {"o1", "1", 1, kModel, "平仓订单不属于当前策略，禁止提交"}, // o1 carries another model
        {"x1", "1", 1, kModel, "平仓订单不属于当前策略，禁止提交"},           // another project
        {"o9", "1", 1, kModel, "平仓订单不属于当前策略，禁止提交"},
        {"o2", "3", 1, kModel, "平仓意图与持久化持仓数量或方向不符"},
        {"o2", "1", 0, kModel, "平仓意图与持久化持仓数量或方向不符"},
        {"o2", "2", 1, kModel, ""},
    };
    own(QStringLiteral("o2"));
    for (const auto &c : exits) {
        QuantLiveRecovery run = recovery(c.model);
        EXPECT_EQ(failure(run.begin(QuantLiveIntentKind::exit, QStringLiteral("n1"), WireEnum<OrderSideEnum>(c.side), Quantity(Decimal::parse(QByteArrayView(c.quantity))),
                                    0, {}, OrderId(QString::fromUtf8(c.orderId)))),
                  QString::fromUtf8(c.expected))
            << c.orderId << " " << c.quantity;
    }
}

TEST_F(QuantLiveRecoveryTest, ConfirmedOpeningIsOwnedJournalledAndArchivedOnce)
{
    QuantLiveRecovery r = recovery();
    const JsonObject rules{{QStringLiteral("stopLossMode"), "percent"}, {QStringLiteral("stopLossValue"), "2"},
                           {QStringLiteral("takeProfitMode"), "none"}};
    const JsonObject protection{{QStringLiteral("stop"), "90"}, {QStringLiteral("take"), nullptr}, {QStringLiteral("state"), "quoted"}};
    const QuantLivePendingIntent intent = test::runTask(r.begin(QuantLiveIntentKind::entry, QStringLiteral("n7"), OrderSideEnum::buy, Quantity::parse(u"2"), 5,
                                                    {}, std::nullopt, QuantLiveProtectionRecord::read(protection),
                                                    QuantLiveProtectionRules::read(rules)));
    JsonObject otherJson = intent.toJson();
    otherJson.insert(QStringLiteral("id"), QString(48, u'f'));
    const QuantLivePendingIntent other = QuantLivePendingIntent::read(otherJson);
    EXPECT_EQ(failure(r.mark(other, QuantLiveIntentState::accepted)), QStringLiteral("策略订单恢复记录不一致，停止下单"));
    test::runTask(r.mark(intent, QuantLiveIntentState::accepted));
    EXPECT_EQ(journal().pending->toJson().value(u"state").toString(), QStringLiteral("accepted"));
    test::runTask(r.opened(intent, position(QStringLiteral("o1"))));

    const QuantLiveJournal opened = journal();
    EXPECT_FALSE(opened.pending);
    const JsonObject record = test::storedOwned(opened.owned, QStringLiteral("o1"));
    EXPECT_EQ(record.value(u"node").toString(), QStringLiteral("n7"));
    EXPECT_EQ(record.value(u"protectionRules").toObject(), rules);
    ASSERT_EQ(opened.events.size(), 1);
    EXPECT_EQ(opened.events.at(0).toJson().value(u"state").toString(), QStringLiteral("prepared")); // the executor's copy

    test::runTask(r.flushEvents(monitor));
    test::runTask(r.flushEvents(monitor));
    EXPECT_EQ(monitor.keys(), QStringList{QStringLiteral("live-") + intent.toJson().value(u"id").toString()});
    EXPECT_EQ(test::runTask(orders.load({QStringLiteral("W1"), 100, QStringLiteral("P1")})).size(), 1);
    EXPECT_TRUE(journal().events.isEmpty());

    const QuantLivePendingIntent again = test::runTask(recovery(kModel, QStringLiteral("P3"))
                                               .begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"1"), 0, {}));
    EXPECT_EQ(failure(recovery(kModel, QStringLiteral("P3")).opened(again, position(QStringLiteral("o1")))),
              QStringLiteral("订单已归属其他执行，禁止重复接管"));
}

TEST_F(QuantLiveRecoveryTest, RestoreFinishesAnExitWhosePositionIsGone)
{
    own(QStringLiteral("o1"));
    QuantLiveRecovery r = recovery();
    const QuantLivePendingIntent intent = test::runTask(
        r.begin(QuantLiveIntentKind::exit, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"), 0, {OrderId(QStringLiteral("o1"))}, OrderId(QStringLiteral("o1"))));
    test::runTask(r.mark(intent, QuantLiveIntentState::accepted));
    // The program stopped here; on the next start the position is gone.
    const QMap<OrderId, QString> owned = test::runTask(recovery().restore(monitor));
    EXPECT_TRUE(owned.isEmpty());
    const QuantLiveJournal after = journal();
    EXPECT_FALSE(after.pending);
    EXPECT_TRUE(after.owned.isEmpty());
    EXPECT_TRUE(after.events.isEmpty()); // archived
    ASSERT_EQ(monitor.records.size(), 1);
    EXPECT_EQ(monitor.records.at(0).state, QStringLiteral("closed"));
}

TEST_F(QuantLiveRecoveryTest, RestoreDecisionTable)
{
    const QString stillOpen = QStringLiteral("上一笔平仓结果尚未确认：o1，禁止重复提交");
    const struct {
        const char *name;
        std::function<void(QuantLiveRecoveryTest &)> setUp;
        const char *expected;
        QStringList expectedOwned;
        const char *expectedQuantity; // of o1's record after the pass, "" when gone or untouched
    } cases[] = {
        {"pending entry", [](QuantLiveRecoveryTest &t) { auto r = t.recovery(); t.beginEntry(r); },
         "上一笔开仓结果尚未确认（模型 P1，请求 ", {}, ""},
        {"pending exit above the remainder",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("3"));
             t.monitor.held = {position(QStringLiteral("o1"), QStringLiteral("2"))};
             test::runTask(t.recovery().begin(QuantLiveIntentKind::exit, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"), 0, {}, OrderId(QStringLiteral("o1"))));
         },
         "上一笔平仓结果尚未确认：o1，禁止重复提交", {}, "3"},
        {"pending exit at the remainder",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("3"));
             t.monitor.held = {position(QStringLiteral("o1"), QStringLiteral("1"))};
             test::runTask(t.recovery().begin(QuantLiveIntentKind::exit, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"), 0, {}, OrderId(QStringLiteral("o1"))));
         },
         "", {QStringLiteral("o1")}, "1"},
        {"owned record, position partly closed by hand",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("3"));
             t.monitor.held = {position(QStringLiteral("o1"), QStringLiteral("1"))};
         },
         "", {QStringLiteral("o1")}, "1"},
        {"owned record, position grew",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("1"));
             t.monitor.held = {position(QStringLiteral("o1"), QStringLiteral("2"))};
         },
         "策略持仓 o1 与保存的归属不一致，禁止接管", {}, "1"},
        {"owned record, other side",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"));
             t.monitor.held = {position(QStringLiteral("o1"), QStringLiteral("2"), 0)};
         },
         "策略持仓 o1 与保存的归属不一致，禁止接管", {}, "2"},
        {"owned record of another model",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("2"), QString(64, u'c'));
             t.monitor.held = {position(QStringLiteral("o1"))};
         },
         "现有持仓对应的策略参数已修改，请恢复原策略版本或先处理持仓", {}, "2"},
        {"owned record, position gone", [](QuantLiveRecoveryTest &t) { t.own(QStringLiteral("o1")); }, "", {}, ""},
        {"holding execution record without an owned record",
         [](QuantLiveRecoveryTest &t) {
             t.monitor.held = {position(QStringLiteral("o5"))};
             t.monitor.records = {{position(QStringLiteral("o5")), QStringLiteral("holding")}};
         },
         "旧版策略持仓 o5 缺少可验证的执行归属，请先处理该持仓；不会将其当成空仓重新开仓", {}, ""},
        {"snapshot still loading", [](QuantLiveRecoveryTest &t) { t.monitor.account.loading = true; },
         "账户持仓快照尚未完整核验，禁止恢复策略", {}, ""},
        {"another wallet selected", [](QuantLiveRecoveryTest &t) { t.monitor.account.wallet = QStringLiteral("W2"); },
         "账户持仓快照尚未完整核验，禁止恢复策略", {}, ""},
        {"model order records failed", [](QuantLiveRecoveryTest &t) { t.monitor.error = QStringLiteral("模型订单本地保存失败：disk"); },
         "模型订单本地保存失败：disk", {}, ""},
        {"owned record of another project is kept, not taken",
         [](QuantLiveRecoveryTest &t) {
             t.own(QStringLiteral("o1"), QStringLiteral("2"), kModel, QStringLiteral("P9"));
             t.monitor.held = {position(QStringLiteral("o1"))};
         },
         "", {}, "2"},
    };
    for (const auto &c : cases) {
        // Every case in folders of its own.
        struct Scope : QuantLiveRecoveryTest {
            void TestBody() override {}
        };
        Scope t;
        c.setUp(t);
        QString error;
        QMap<OrderId, QString> owned;
        try {
            owned = test::runTask(t.recovery().restore(t.monitor));
        } catch (const StateError &e) {
            error = e.message();
        }
        EXPECT_TRUE(*c.expected ? error.startsWith(QString::fromUtf8(c.expected)) : error.isEmpty())
            << c.name << ": " << error.toStdString();
        QStringList ownedIds;
        for (const OrderId &id : owned.keys())
            ownedIds.append(id.text());
        EXPECT_EQ(ownedIds, c.expectedOwned) << c.name;
        const QuantLiveJournal after = t.journal();
        EXPECT_EQ(test::storedOwned(after.owned, QStringLiteral("o1")).value(u"item").toObject().value(u"qty").toString(),
                  QString::fromUtf8(c.expectedQuantity))
            << c.name;
        // A refused pass keeps refusing on the next snapshot.
        if (!error.isEmpty()) {
            EXPECT_EQ(t.failure(t.recovery().restore(t.monitor)), error) << c.name;
        }
    }
}

TEST_F(QuantLiveRecoveryTest, UnchangedProtectionWritesNothing)
{
    own(QStringLiteral("o1"));
    QuantLiveRecovery r = recovery();
    const JsonObject protection{{QStringLiteral("stop"), "90"}, {QStringLiteral("take"), "120"}, {QStringLiteral("state"), "confirmed"}};
    const JsonObject rules{{QStringLiteral("stopLossMode"), "price"}, {QStringLiteral("stopLossValue"), "90"},
                           {QStringLiteral("takeProfitMode"), "none"}};
    test::runTask(r.setProtection(OrderId(QStringLiteral("o1")), *QuantLiveProtectionRecord::read(protection),
                                  QuantLiveProtectionRules::read(rules)));
    const QString path = journals.file(QStringLiteral("W1"), 100);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Back-date the file so that a rewrite would show.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(1'600'000'000'000), QFileDevice::FileModificationTime));
    file.close();
    test::runTask(r.setProtection(OrderId(QStringLiteral("o1")), *QuantLiveProtectionRecord::read(protection),
                                  QuantLiveProtectionRules::read(rules)));
    test::runTask(r.setProtection(OrderId(QStringLiteral("o1")), *QuantLiveProtectionRecord::read(protection)));
    EXPECT_EQ(QFileInfo(path).lastModified().toMSecsSinceEpoch(), 1'600'000'000'000);
    JsonObject moved = protection;
    moved.insert(QStringLiteral("stop"), "91");
    test::runTask(r.setProtection(OrderId(QStringLiteral("o1")), *QuantLiveProtectionRecord::read(moved)));
    EXPECT_EQ(test::storedOwned(journal().owned, QStringLiteral("o1")).value(u"protection").toObject(), moved);
    EXPECT_EQ(test::storedOwned(journal().owned, QStringLiteral("o1")).value(u"protectionRules").toObject(), rules);
    EXPECT_NE(QFileInfo(path).lastModified().toMSecsSinceEpoch(), 1'600'000'000'000);
    EXPECT_EQ(failure(recovery(QString(64, u'd')).setProtection(OrderId(QStringLiteral("o1")), *QuantLiveProtectionRecord::read(protection))),
              QStringLiteral("保护设置的订单归属已变化，停止执行"));
    EXPECT_NE(bytes, QByteArray());
}

TEST_F(QuantLiveRecoveryTest, FlushKeepsEventsWhenTheAccountOrModelSwitched)
{
    QuantLiveRecovery r = recovery();
    const QuantLivePendingIntent intent = beginEntry(r);
    test::runTask(r.opened(intent, position(QStringLiteral("o1"))));
    monitor.project = QStringLiteral("P2");
    EXPECT_EQ(failure(r.flushEvents(monitor)), QStringLiteral("归档期间账户或模型已切换，保留待归档执行"));
    EXPECT_EQ(journal().events.size(), 1);
    EXPECT_EQ(monitor.recordCalls, 0);
}

TEST_F(QuantLiveRecoveryTest, ResolvePendingSettlesOnlyWhatTheAccountShows)
{
    const qint64 sentAt = 1'700'000'000'000;
    const auto opening = [](const char *id, const char *quantity, qint64 openMs) {
        JsonObject json = test::livePosition(QString::fromUtf8(id), QString::fromUtf8(quantity));
        json.insert(QStringLiteral("gmtOpen"), openMs);
        return OrderItemDTO::fromJson(json);
    };
    const struct {
        const char *name;
        bool exit;
        QList<OrderItemDTO> held;
        QuantLiveRecovery::Resolution expected;
        bool pendingAfter;
        QStringList ownedAfter;
    } cases[] = {
        {"entry with one new matching position", false, {opening("o0", "2", sentAt - 60'000), opening("o1", "2", sentAt + 500)},
         QuantLiveRecovery::Resolution::opened, false, {QStringLiteral("o1")}},
        {"entry with no matching position", false, {opening("o1", "3", sentAt), opening("o2", "2", sentAt - 2'001)},
         QuantLiveRecovery::Resolution::cleared, false, {}},
        {"entry with two matching positions", false, {opening("o1", "2", sentAt), opening("o2", "2", sentAt)},
         QuantLiveRecovery::Resolution::kept, true, {}},
        {"exit with the position unchanged", true, {position(QStringLiteral("o1"))}, QuantLiveRecovery::Resolution::cleared, false,
         {QStringLiteral("o1")}},
        {"exit with the position partly closed", true, {position(QStringLiteral("o1"), QStringLiteral("1"))},
         QuantLiveRecovery::Resolution::kept, true, {QStringLiteral("o1")}},
    };
    for (const auto &c : cases) {
        QTemporaryDir caseDir;
        QuantModelOrderStore caseOrders(caseDir.path());
        FakePositions caseMonitor(caseOrders);
        const QuantLiveRecovery r(caseOrders.liveJournal(), {QStringLiteral("W1"), 100, QStringLiteral("P1"), MarketTypeEnum::crypto, QStringLiteral("BTCUSDT"), kModel});
        if (c.exit) {
            test::runTask(caseOrders.liveJournal().update(QStringLiteral("W1"), 100, [](QuantLiveJournal &j) {
                JsonObject record = test::liveIdentity();
                record.append(QStringLiteral("item"), test::livePosition(QStringLiteral("o1")));
                j.owned.insert(OrderId(QStringLiteral("o1")), test::readOwned(QStringLiteral("o1"), record));
            }));
            test::runTask(r.begin(QuantLiveIntentKind::exit, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"), sentAt, {}, OrderId(QStringLiteral("o1"))));
        } else {
            test::runTask(r.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy, Quantity::parse(u"2"), sentAt, {OrderId(QStringLiteral("o0"))}));
        }
        caseMonitor.held = c.held;
        QStringList logged;
        EXPECT_EQ(test::runTask(r.resolvePending(caseMonitor, [&](QString line) { logged.append(line); })), c.expected) << c.name;
        EXPECT_EQ(logged.size(), 1) << c.name;
        const QuantLiveJournal after = test::runTask(caseOrders.liveJournal().load(QStringLiteral("W1"), 100));
        EXPECT_EQ(bool(after.pending), c.pendingAfter) << c.name;
        EXPECT_EQ(after.owned.keys(), c.ownedAfter) << c.name;
    }
}

} // namespace
} // namespace tavrin
