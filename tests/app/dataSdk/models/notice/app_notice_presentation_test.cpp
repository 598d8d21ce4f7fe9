#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/notice/app_notice_presentation_dto.h"
#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"
#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"

#include "app/utils/model/model_writer.h"
#include "app/utils/model/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// The item's fields as JSON, times as epoch milliseconds.
JsonObject shown(const AppNoticePresentationItemDTO &item)
{
    ModelWriter w;
    w.text(u"id", item.id)
        .text(u"noticeId", item.noticeId.text())
        .text(u"dedupeKey", item.dedupeKey)
        .textList(u"displayChannels", item.displayChannels)
        .text(u"title", item.title)
        .text(u"summary", item.summary)
        .text(u"body", item.body)
        .text(u"imageUrl", item.imageUrl)
        .text(u"linkUrl", item.linkUrl)
        .text(u"ctaText", item.ctaText)
        .boolean(u"persistToNotificationCenter", item.persistToNotificationCenter)
        .boolean(u"isRead", item.isRead)
        .time(u"startAt", item.startAt)
        .time(u"endAt", item.endAt)
        .integer(u"priority", item.priority)
        .text(u"locale", item.locale);
    return w.object();
}

AppNoticePresentationItemDTO item(const char *json)
{
    return AppNoticePresentationItemDTO::fromJson(jsonObject(json));
}

AppNoticePresentationItemDTO fromAnnouncement(const char *json)
{
    return AppNoticePresentationItemDTO::fromAnnouncement(CmsAnnouncementListItemDTO::fromJson(jsonObject(json)));
}

std::string field(const AppNoticePresentationItemDTO &item, const char *key)
{
    return Json::compact(shown(item).value(QString::fromLatin1(key))).toStdString();
}

class AppNoticePresentation : public ::testing::Test {
protected:
    ScopedTimeZone zone_{"Asia/Shanghai"};
};

TEST_F(AppNoticePresentation, NoticeMapLenientRules)
{
    const struct {
        const char *in;
        const char *field;
        const char *value;
    } cases[] = {
        // Each field from the first of its keys that gives a text.
        {R"({"messageId":9})", "id", R"("9")"},
        {R"({"messageId":9})", "dedupeKey", R"("9")"},
        {R"({"id":"  ","noticeId":"n"})", "id", R"("n")"},
        {R"({"relatedId":"r","dedupeId":"d"})", "dedupeKey", R"("d")"},
        {R"({"title":"   ","eventName":" Sale "})", "title", R"("Sale")"},
        {R"({"title":[1],"name":"N"})", "title", R"("N")"},
        {R"({"title":false})", "title", R"("false")"},
        {"{}", "title", R"("")"},
        {R"({"message":"M"})", "summary", R"("M")"},
        {R"({"message":"M"})", "body", R"("M")"},
        {R"({"bannerUrl":"b.png"})", "imageUrl", R"("b.png")"},
        // Nested content is merged, the outer keys winning; content that is
        // no map stays and may become the body.
        {R"({"title":"Outer","content":{"title":"Inner","body":"B"}})", "title", R"("Outer")"},
        {R"({"title":"Outer","content":{"title":"Inner","body":"B"}})", "body", R"("B")"},
        {R"({"title":"Outer","content":"{\"title\":\"Inner\",\"body\":\"B\"}"})", "title", R"("Outer")"},
        {R"({"title":"Outer","content":"{\"title\":\"Inner\",\"body\":\"B\"}"})", "body", R"("B")"},
        {R"({"title":null,"content":{"title":"Inner"}})", "title", R"("")"},
        {R"({"content":"<b>x</b>"})", "body", R"("<b>x</b>")"},
        {R"({"content":"{oops"})", "body", R"("{oops")"},
        {R"({"content":"[1,2]"})", "body", R"("[1,2]")"},
        // Flags also take "yes"/"no"; a false word ends the search.
        {R"({"isRead":"yes"})", "isRead", "true"},
        {R"({"isRead":"no","read":true})", "isRead", "false"},
        {R"({"isRead":"maybe","read":true})", "isRead", "true"},
        {R"({"is_read":" yes"})", "isRead", "false"},
        {R"({"saveToNoticeCenter":1})", "persistToNotificationCenter", "true"},
        // Priority falls through words to the next key, then to 0.
        {R"({"priority":" 7 "})", "priority", "7"},
        {R"({"priority":"high","sort":"x","weight":3})", "priority", "3"},
        {R"({"priority":"high"})", "priority", "0"},
        {R"({"priority":2.9})", "priority", "2"},
        {R"({"sort":-4})", "priority", "-4"},
        // Times: a text that is no time still ends the search.
        {R"({"startAt":"2024-01-02T03:04:05.000Z"})", "startAt", "1704164645000"},
        {R"({"startAt":"not a date","beginAt":1700000000000})", "startAt", "null"},
        {R"({"startAt":"  ","beginAt":1700000000000})", "startAt", "1700000000000"},
        {R"({"endAt":1.5,"validTo":"1700000000"})", "endAt", "1700000000000"},
        {R"({"expireAt":1700000000})", "endAt", "1700000000"},
        // Channels from every key, normalised, once each, then the placement.
        {R"({"displayChannels":["Login-Popup",["dialog"],7],"channel":"marquee, top_marquee","popupType":"x",)"
         R"("placement":"notice-center"})",
         "displayChannels", R"(["loginpopup","realtimepopup","marquee","x","notificationcenter"])"},
        {R"({"displayType":" Custom_Thing "})", "displayChannels", R"(["customthing"])"},
        {R"({"placement":"LOGIN_POPUP","displayChannel":"login"})", "displayChannels", R"(["loginpopup"])"},
        {R"({"placement":"footer"})", "displayChannels", "[]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(field(item(c.in), c.field), c.value);
    }
    EXPECT_THROW(item(R"({"startAt":99999999999999999999})"), FormatException);
}

TEST_F(AppNoticePresentation, AnnouncementBecomesANoticeMap)
{
    const AppNoticePresentationItemDTO notice = fromAnnouncement(
        R"({"id":"a1","type":"NOTICE","title":"T","summary":"S","contentHtml":"<p>B</p>","locale":"en",)"
        R"("channels":"banner,inbox","placement":" APP_HOME ","bannerUrl":"b.png","iconUrl":"i.png",)"
        R"("linkUrl":"https://example.test","ctaText":"Go","pinned":true,"sortOrder":5,"isRead":false,)"
        R"("publishedAt":1700000000000,"offlineAt":1700086400000})");
    EXPECT_EQ(jsonText(shown(notice)),
              R"({"id":"a1","noticeId":"a1","dedupeKey":"a1","displayChannels":["marquee"],"title":"T","summary":"S",)"
              R"("body":"<p>B</p>","imageUrl":"b.png","linkUrl":"https://example.test","ctaText":"Go",)"
              R"("persistToNotificationCenter":false,"isRead":false,"startAt":1700000000000,"endAt":1700086400000,)"
              R"("priority":99995,"locale":"en"})");
    EXPECT_EQ(jsonText(notice.raw),
              R"({"id":"a1","noticeId":"a1","dedupeKey":"a1","displayChannels":["marquee"],"title":"T","summary":"S",)"
              R"("content":"<p>B</p>","imageUrl":"b.png","iconUrl":"i.png","linkUrl":"https://example.test",)"
              R"("startAt":"2023-11-15T06:13:20.000","endAt":"2023-11-16T06:13:20.000","priority":99995,"locale":"en",)"
              R"("transportChannels":["banner","inbox"],"placement":"APP_HOME","type":"NOTICE","ctaText":"Go",)"
              R"("isRead":false,"readAt":null})");
}

TEST_F(AppNoticePresentation, AnnouncementChannelsAndPriority)
{
    const struct {
        const char *announcement;
        const char *channels;
        qint64 priority;
    } cases[] = {
        {R"({"placement":"APP_HOME","channels":"banner,inbox"})", R"(["marquee"])", 0},
        {R"({"placement":"login-popup","channels":"banner"})", R"(["loginpopup"])", 0},
        {R"({"placement":"footer","channels":"banner"})", "[]", 0},
        {R"({"channels":["BANNER"]})", R"(["marquee"])", 0},
        {R"({"placement":"home","channels":"inbox"})", "[]", 0},
        {R"({"placement":"Ban_ner"})", "[]", 0},
        {R"({"channels":"Ban_ner"})", R"(["marquee"])", 0},
        {R"({"placement":" Top-Marquee "})", R"(["marquee"])", 0},
        {R"({"placement":"dialog"})", R"(["realtimepopup"])", 0},
        {R"({"pinned":true,"sortOrder":5})", "[]", 99995},
        {R"({"pinned":false,"sortOrder":5})", "[]", -5},
        {R"({"pinned":true})", "[]", 100000},
        {R"({"sortOrder":"-3"})", "[]", 3},
        {R"({"sortOrder":-9223372036854775807,"pinned":true})", "[]", 9223372036854775807},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.announcement);
        const AppNoticePresentationItemDTO notice = fromAnnouncement(c.announcement);
        EXPECT_EQ(field(notice, "displayChannels"), c.channels);
        EXPECT_EQ(notice.priority, c.priority);
    }
}

TEST_F(AppNoticePresentation, IdentityTitleAndContent)
{
    const struct {
        const char *in;
        const char *identityKey;
        const char *effectiveTitle;
        bool hasDisplayContent;
    } cases[] = {
        {R"({"title":"Sale"})", "Sale||", "Sale", true},
        {R"({"summary":"S","imageUrl":"i","linkUrl":"l"})", "S|i|l", "S", true},
        {R"({"body":"B","url":"l"})", "B||l", "B", true},
        {R"({"imageUrl":"i"})", "|i|", "", true},
        {R"({"linkUrl":"l","ctaText":"Go"})", "||l", "", false},
        {R"({"id":"1","dedupeKey":"d","title":"T"})", "d", "T", true},
        {R"({"id":"1"})", "1", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const AppNoticePresentationItemDTO notice = item(c.in);
        EXPECT_EQ(notice.identityKey().toStdString(), c.identityKey);
        EXPECT_EQ(notice.effectiveTitle().toStdString(), c.effectiveTitle);
        EXPECT_EQ(notice.hasDisplayContent(), c.hasDisplayContent);
    }
    const AppNoticePresentationItemDTO byNoticeId{.noticeId = NoticeId(str("n")), .title = str("T")};
    EXPECT_EQ(byNoticeId.identityKey(), str("n"));
}

TEST_F(AppNoticePresentation, ChannelsCompareInAnyFormAndFallBackOnlyWhenNone)
{
    const AppNoticePresentationItemDTO login = item(R"({"title":"T","displayChannels":"login","extra":1})");
    EXPECT_TRUE(login.hasChannel(u"Login-Popup"));
    EXPECT_TRUE(login.hasChannel(u" LOGIN_POPUP "));
    EXPECT_TRUE(login.hasChannel(u"activity"));
    EXPECT_FALSE(login.hasChannel(u"marquee"));
    EXPECT_EQ(login.withFallbackChannel(str("marquee")).displayChannels, QStringList{str("loginpopup")});

    const AppNoticePresentationItemDTO none = item(R"({"title":"T","priority":4})");
    const AppNoticePresentationItemDTO fallback = none.withFallbackChannel(str("realtimePopup"));
    EXPECT_EQ(fallback.displayChannels, QStringList{str("realtimePopup")});
    EXPECT_TRUE(fallback.hasChannel(u"realtime-popup"));
    EXPECT_EQ(fallback.priority, 4);
    EXPECT_TRUE(none.withFallbackChannel(str("  ")).displayChannels.isEmpty());

    // copyWith changes the channels only and shares the raw map.
    const AppNoticePresentationItemDTO copy = login.copyWith(QStringList{str("Marquee")});
    EXPECT_EQ(copy.displayChannels, QStringList{str("Marquee")});
    EXPECT_TRUE(copy.hasChannel(u"marquee"));
    EXPECT_EQ(jsonText(shown(copy.copyWith(login.displayChannels))), jsonText(shown(login)));
    EXPECT_EQ(copy.raw, login.raw);
    EXPECT_EQ(jsonText(shown(login.copyWith())), jsonText(shown(login)));
}

TEST_F(AppNoticePresentation, ByChannelSortsByPriorityAndKeepsAnnouncementOrder)
{
    QList<CmsAnnouncementListItemDTO> announcements;
    for (const char *json : {
             R"({"id":"A","title":"A","placement":"loginPopup"})",
             R"({"id":"B","placement":"loginPopup","linkUrl":"https://example.test"})", // nothing to show
             R"({"id":"C","title":"C","placement":"login_popup","pinned":true})",
             R"({"id":"D","summary":"D","placement":"LOGIN-POPUP","sortOrder":-3})",
             R"({"id":"E","bannerUrl":"e.png","placement":"loginpopup","sortOrder":0})",
             R"({"id":"F","contentHtml":"F","placement":"dialog","sortOrder":-8})",
             R"({"id":"G","title":"G","placement":"loginPopup","sortOrder":"0"})",
         })
        announcements.append(CmsAnnouncementListItemDTO::fromJson(jsonObject(json)));
    const AppNoticePresentationDTO presentation = AppNoticePresentationDTO::fromAnnouncements(announcements);

    auto ids = [](const QList<AppNoticePresentationItemDTO> &items) {
        QStringList keys;
        for (const AppNoticePresentationItemDTO &notice : items)
            keys.append(notice.identityKey());
        return keys.join(u',').toStdString();
    };
    EXPECT_EQ(ids(presentation.items), "A,C,D,E,F,G");
    EXPECT_EQ(ids(presentation.byChannel(u"loginPopup")), "C,D,A,E,G");
    EXPECT_EQ(ids(presentation.byChannel(u"realtimePopup")), "F");
    EXPECT_EQ(ids(presentation.byChannel(u"marquee")), "");
    // byChannel gives a new list; the load keeps announcement order.
    EXPECT_EQ(ids(presentation.items), "A,C,D,E,F,G");
}

TEST_F(AppNoticePresentation, ByChannelIsStableOnLongLists)
{
    // Long enough that a sort that is not stable would reorder equal ones.
    AppNoticePresentationDTO presentation;
    QStringList expectedHigh;
    QStringList expectedLow;
    for (int i = 0; i < 64; ++i) {
        const qint64 priority = (i * 7) % 3 == 0 ? 1 : 0;
        const QString id = QString::number(i);
        presentation.items.append(AppNoticePresentationItemDTO{
            .id = id, .displayChannels = {str("marquee")}, .title = id, .priority = priority});
        (priority == 1 ? expectedHigh : expectedLow).append(id);
    }
    QStringList shown;
    for (const AppNoticePresentationItemDTO &notice : presentation.byChannel(u"Marquee"))
        shown.append(notice.id);
    EXPECT_EQ(shown, expectedHigh + expectedLow);
}

} // namespace
} // namespace tavrin
