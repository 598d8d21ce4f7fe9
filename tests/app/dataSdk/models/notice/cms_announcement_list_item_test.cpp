#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/notice/cms_announcement_app_query_dto.h"
#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"

#include "app/utils/model/model_writer.h"
#include "app/utils/model/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

constexpr qint64 kNowMs = 1717000000123;

// The announcement's fields as JSON, times as epoch milliseconds, to compare
// readings as text.
JsonObject shown(const CmsAnnouncementListItemDTO &a)
{
    ModelWriter w;
    w.text(u"id", a.id)
        .text(u"type", a.type)
        .text(u"title", a.title)
        .text(u"summary", a.summary)
        .text(u"contentHtml", a.contentHtml)
        .text(u"locale", a.locale)
        .textList(u"channels", a.channels)
        .text(u"placement", a.placement)
        .text(u"bannerUrl", a.bannerUrl)
        .text(u"iconUrl", a.iconUrl)
        .text(u"linkUrl", a.linkUrl)
        .text(u"ctaText", a.ctaText)
        .text(u"status", a.status)
        .boolean(u"pinned", a.pinned)
        .integer(u"sortOrder", a.sortOrder)
        .boolean(u"isRead", a.isRead)
        .time(u"readAt", a.readAt)
        .time(u"publishedAt", a.publishedAt)
        .time(u"offlineAt", a.offlineAt);
    return w.object();
}

CmsAnnouncementListItemDTO read(const char *json)
{
    return CmsAnnouncementListItemDTO::fromJson(jsonObject(json), [] { return epochMs(kNowMs); });
}

class CmsAnnouncementListItem : public ::testing::Test {
protected:
    ScopedTimeZone zone_{"Asia/Shanghai"};
};

TEST_F(CmsAnnouncementListItem, ReadsEveryFieldUnderItsSnakeCaseKey)
{
    const char *snake =
        R"({"id":7,"type":"NOTICE","title":" Hi ","summary":"S","content_html":"<p>x</p>","locale":"en",)"
        R"("channels_json":"[\"banner\"]","placement":"APP_HOME","banner_url":"b.png","icon_url":"i.png",)"
        R"("link_url":"https://example.test","cta_text":"Go","status":"ONLINE","is_pinned":1,"sort_order":" 7 ",)"
        R"("is_read":"1","read_at":1700000000000,"published_at":"1700000000","offline_at":"2024-01-02T11:04:05",)"
        R"("notice_no":"N1","send_inbox":true})";
    EXPECT_EQ(jsonText(shown(read(snake))),
              R"({"id":"7","type":"NOTICE","title":"Hi","summary":"S","contentHtml":"<p>x</p>","locale":"en",)"
              R"("channels":["banner"],"placement":"APP_HOME","bannerUrl":"b.png","iconUrl":"i.png",)"
              R"("linkUrl":"https://example.test","ctaText":"Go","status":"ONLINE","pinned":true,"sortOrder":7,)"
              R"("isRead":true,"readAt":1700000000000,"publishedAt":1700000000000,"offlineAt":1704164645000})");
    EXPECT_EQ(jsonText(shown(read("{}"))),
              R"({"id":null,"type":null,"title":null,"summary":null,"contentHtml":null,"locale":null,"channels":[],)"
              R"("placement":null,"bannerUrl":null,"iconUrl":null,"linkUrl":null,"ctaText":null,"status":null,)"
              R"("pinned":null,"sortOrder":null,"isRead":false,"readAt":null,"publishedAt":null,"offlineAt":null})");
}

TEST_F(CmsAnnouncementListItem, LenientRules)
{
    const struct {
        const char *in;
        const char *field;
        const char *value;
    } cases[] = {
        // Texts are trimmed; a blank one gives none.
        {R"({"title":"   "})", "title", "null"},
        {R"({"title":5})", "title", R"("5")"},
        // The first key present decides, even holding null.
        {R"({"contentHtml":null,"content":"y"})", "contentHtml", "null"},
        {R"({"content_html":"<p>x</p>","content":"y"})", "contentHtml", R"("<p>x</p>")"},
        {R"({"content":"y"})", "contentHtml", R"("y")"},
        {R"({"pinned":null,"isPinned":true})", "pinned", "null"},
        {R"({"channels":null,"channelsJson":"banner"})", "channels", "[]"},
        // Channels: an array, a JSON array inside a text, or a comma list.
        {R"({"channels":[" a ",null,"",3]})", "channels", R"(["a","3"])"},
        {R"({"channelsJson":" [\"banner\"] "})", "channels", R"(["banner"])"},
        {R"({"channels":"banner, inbox,,"})", "channels", R"(["banner","inbox"])"},
        {R"({"channels":"[oops"})", "channels", "[]"},
        {R"({"channels":"  "})", "channels", "[]"},
        {R"({"channels":5})", "channels", "[]"},
        // Flags: numbers, and "true"/"1"/"false"/"0" in any case, not trimmed.
        {R"({"isPinned":"TRUE"})", "pinned", "true"},
        {R"({"pinned":" true"})", "pinned", "null"},
        {R"({"pinned":0})", "pinned", "false"},
        {R"({"isRead":"yes"})", "isRead", "false"},
        {R"({"read":2})", "isRead", "true"},
        {R"({"is_read":"0","read":true})", "isRead", "false"},
        // Whole numbers: truncated, or parsed from a trimmed text.
        {R"({"sortOrder":3.9})", "sortOrder", "3"},
        {R"({"sortOrder":"-2"})", "sortOrder", "-2"},
        {R"({"sortOrder":"3.5"})", "sortOrder", "null"},
        {R"({"sortOrder":"abc"})", "sortOrder", "null"},
        {R"({"sortOrder":true})", "sortOrder", "null"},
        // Times: an integer counts milliseconds whatever its length; a text
        // by its length; else ISO-8601; else the current time.
        {R"({"readAt":1700000000})", "readAt", "1700000000"},
        {R"({"readAt":"1700000000"})", "readAt", "1700000000000"},
        {R"({"readAt":" 1700000000000 "})", "readAt", "1700000000000"},
        {R"({"readAt":"2024-01-02T03:04:05Z"})", "readAt", "1704164645000"},
        {R"({"readAt":"2024-01-02T11:04:05.250"})", "readAt", "1704164645250"},
        {R"({"readAt":"next week"})", "readAt", "1717000000123"},
        {R"({"readAt":"  "})", "readAt", "null"},
        {R"({"readAt":true})", "readAt", "null"},
        {R"({"readAt":1.7e12})", "readAt", "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Json::compact(shown(read(c.in)).value(QString::fromLatin1(c.field))).toStdString(), c.value);
    }
}

TEST_F(CmsAnnouncementListItem, FailsOnlyOnEpochCountsBeyondRange)
{
    EXPECT_THROW(read(R"({"readAt":"99999999999999999"})"), FormatException);
    EXPECT_THROW(read(R"({"publishedAt":99999999999999999999})"), FormatException);
    EXPECT_NO_THROW(read(R"({"id":[1],"pinned":{},"sortOrder":[],"channels":{},"title":{"a":1}})"));
}

TEST(CmsAnnouncementAppQuery, LeavesBlankTextsOut)
{
    EXPECT_EQ(written(CmsAnnouncementAppQueryDTO{.locale = str("zh_CN"), .appVersion = str("1.2.0")}),
              R"({"locale":"zh_CN","platform":"app","appVersion":"1.2.0","limit":20})");
    EXPECT_EQ(written(CmsAnnouncementAppQueryDTO{.locale = str("  "), .platform = std::nullopt}), R"({"limit":20})");
    EXPECT_EQ(written(CmsAnnouncementAppQueryDTO{.platform = str(" "), .appVersion = str(""), .limit = 5}),
              R"({"limit":5})");
}

} // namespace
} // namespace tavrin
