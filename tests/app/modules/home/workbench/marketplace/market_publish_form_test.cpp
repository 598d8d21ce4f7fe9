#include "marketplace_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/market_publish_form.h"
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/utils/errors/exceptions.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"

namespace tavrin::test {
namespace {

using MarketPublishFormTest = MarketplaceFixture;

// A template's project as the demo listings carry it (each new draft has
// an identity of its own, so only this text is the record's).
QString demoText(int index)
{
    return Json::parse(marketplaceDemoProjects()).toObject().value(StrategyTemplate::all().at(index).id).toString();
}

// The demo record the back end's build made for the first template's
// project text: a real engine run over its fixed bars.
JsonObject demoRecord()
{
    return Json::parse(marketplaceDemoBacktests()).toObject().value(StrategyTemplate::all().first().id).toObject();
}

TEST_F(MarketPublishFormTest, AFirstPublicationStartsFromTheDefaults)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    runTask(store->refresh());
    const MarketPublishForm form(*store, {.contents = demoText(0), .title = QStringLiteral("Mine"), .sourceId = QStringLiteral("local-9")});
    const QStringList expected{QStringLiteral("Mine"), {}, {}, QStringLiteral("趋势"), QStringLiteral("多资产"),
                               fullDesktopText(QStringLiteral("不限")), {}, {}, fullDesktopText(QStringLiteral("首次发布")), {}};
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(form.text(MarketPublishForm::fieldKeys().at(i)), expected.at(i)) << MarketPublishForm::fieldKeys().at(i).toStdString();
    EXPECT_FALSE(form.listingId());
    EXPECT_EQ(form.values().keys().size(), 13);
    EXPECT_FALSE(form.values().contains(u"backtest"));
    EXPECT_EQ(form.runNote(false), QStringLiteral("请从我的策略打开发布，以选择本机回测记录。"));
    EXPECT_EQ(form.runOptions(QStringLiteral("none")).size(), 1);
}

TEST_F(MarketPublishFormTest, ARepublicationRestoresItsListingAndADraftComesFirst)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    const QString contents = demoText(0);
    JsonObject fields = object({{"title", "Listed"}, {"summary", "s"}, {"notes", "v1 notes"}, {"allowRepublish", "true"},
                                {"allowCommercial", true}, {"backtest", demoRecord()}});
    const QString draftId = runTask(store->saveDraft(contents, fields, std::nullopt, QStringLiteral("local-1")));
    runTask(store->submit(draftId));

    // The listing's latest release: its notes, flags only when exactly true,
    // and its backtest kept while it matches the contents.
    const MarketPublishForm listed(*store, {.contents = contents, .title = QStringLiteral("Mine"), .sourceId = QStringLiteral("local-1"),
                                            .hasBacktestSource = true});
    EXPECT_EQ(listed.text(QStringLiteral("title")), QStringLiteral("Listed"));
    EXPECT_EQ(listed.text(QStringLiteral("notes")), QStringLiteral("v1 notes"));
    EXPECT_EQ(listed.text(QStringLiteral("category")), QStringLiteral("趋势"));
    EXPECT_FALSE(listed.allowRepublish);
    EXPECT_TRUE(listed.allowCommercial);
    ASSERT_TRUE(listed.backtest);
    EXPECT_FALSE(listed.error);
    EXPECT_TRUE(listed.listingId());
    EXPECT_EQ(listed.runNote(false), QStringLiteral("没有已完成的回测，请先在回测页面运行当前模型。"));
    EXPECT_EQ(listed.runOptions(QStringLiteral("none")).size(), 2);

    // Other contents drop the stale record with its message.
    const MarketPublishForm changed(*store, {.contents = demoText(1), .title = QStringLiteral("Mine"), .sourceId = QStringLiteral("local-1")});
    EXPECT_FALSE(changed.backtest);
    EXPECT_EQ(changed.error, QStringLiteral("模型已修改，请使用当前模型重新回测"));

    // A new draft of the same source takes precedence.
    runTask(store->saveDraft(contents, object({{"title", "Draft v2"}}), listed.listingId(), QStringLiteral("local-1")));
    const MarketPublishForm drafted(*store, {.contents = contents, .title = QStringLiteral("Mine"), .sourceId = QStringLiteral("local-1")});
    EXPECT_EQ(drafted.text(QStringLiteral("title")), QStringLiteral("Draft v2"));
    EXPECT_EQ(drafted.text(QStringLiteral("notes")), QString());
}

TEST_F(MarketPublishFormTest, APublicationWithItsRunIsWhatTheOtherAccountReads)
{
    *session = demoSession();
    const auto author = this->store(backendBase());
    runTask(author->refresh());
    const QString contents = demoText(0);
    MarketPublishForm form(*author, {.contents = contents, .title = QStringLiteral("Mine"), .sourceId = QStringLiteral("local-7")});
    form.setText(QStringLiteral("summary"), QStringLiteral("  as typed  "));
    form.backtest = demoRecord();
    form.allowRepublish = true;
    const QString draftId = runTask(author->saveDraft(contents, form.values(), form.listingId(), QStringLiteral("local-7")));
    runTask(author->submit(draftId));
    const QString listingId = author->ownedFor(QStringLiteral("local-7"))->value(u"id").toString();

    *session = secondSession();
    const auto reader = this->store(backendBase());
    runTask(reader->refresh());
    runTask(reader->visit(listingId));
    const std::optional<JsonObject> listing = reader->listing(listingId);
    ASSERT_TRUE(listing);
    const JsonObject shown = StrategyMarketplaceStore::latest(*listing).value(u"fields").toObject();
    EXPECT_EQ(shown.value(u"summary"), JsonValue(QStringLiteral("  as typed  ")));
    EXPECT_EQ(shown.value(u"allowRepublish"), JsonValue(true));
    EXPECT_EQ(shown.value(u"backtest"), JsonValue(demoRecord()));
}

TEST_F(MarketPublishFormTest, CoversAreBoundedAndOnlyPngOrJpeg)
{
    const struct {
        qint64 size;
        QByteArray bytes;
        const char *refusal;
    } cases[] = {
        {524289, QByteArray(), "封面图片不超过 512 KB"},
        {8, QByteArray("\x89PNG\r\n\x1a\n", 8), "请选择 PNG 或 JPEG 图片"},
        {4, QByteArray("\xFF\xD8\xFF\xE0", 4), nullptr},
        {9, QByteArray("\x89PNG\r\n\x1a\n\x00", 9), nullptr},
        {3, QByteArray("GIF", 3), "请选择 PNG 或 JPEG 图片"},
    };
    for (const auto &one : cases) {
        if (!one.refusal) {
            EXPECT_EQ(MarketPublishForm::coverFrom(one.size, one.bytes), QString::fromLatin1(one.bytes.toBase64()));
            continue;
        }
        try {
            MarketPublishForm::coverFrom(one.size, one.bytes);
            ADD_FAILURE() << one.refusal;
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(one.refusal));
        }
    }
}

} // namespace
} // namespace tavrin::test
