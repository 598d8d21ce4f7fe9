#include "candlegraph/utils/configured_study_set.h"

#include <gtest/gtest.h>

#include <QMap>

#include <map>
#include <utility>
#include <vector>

namespace tavrin {
namespace {

// What the set needs of each configuration class, in the containers they
// may keep their parameters in.
struct FakeMacd {
    QString id_;
    std::vector<std::pair<QString, QString>> parameters_;
    QString id() const { return id_; }
    const std::vector<std::pair<QString, QString>> &parameters() const { return parameters_; }
};

struct FakeOscillator {
    QString id_;
    QString kind_;
    QMap<QString, QString> parameters_;
    QString id() const { return id_; }
    QString kind() const { return kind_; }
    const QMap<QString, QString> &parameters() const { return parameters_; }
};

struct FakeProfessional {
    QString id_;
    QString kind_;
    std::map<QString, QString> parameters_;
    bool visible_ = true;
    QString id() const { return id_; }
    QString kind() const { return kind_; }
    const std::map<QString, QString> &parameters() const { return parameters_; }
    bool visible() const { return visible_; }
};

QString studyIds(const JsonArray &studies)
{
    QStringList ids;
    for (const JsonValue &study : studies)
        ids << study.asObject().value(u"id").toString();
    return ids.join(u',');
}

TEST(ConfiguredStudySetTest, TheDefaultDesktopSetHasElevenStudiesInTableOrder)
{
    const std::vector<FakeMacd> macds{{QStringLiteral("macd"), {{QStringLiteral("fast"), QStringLiteral("12")}}}};
    const std::vector<FakeOscillator> oscillators{{QStringLiteral("kdj"), QStringLiteral("kdj"), {}},
        {QStringLiteral("wr"), QStringLiteral("WILLR"), {{QStringLiteral("length"), QStringLiteral("14")}}},
        {QStringLiteral("cci"), QStringLiteral("cci"), {}}};

    const JsonArray studies =
        ConfiguredStudySet::studies(std::vector<int>{7, 25, 99}, std::vector<int>{14}, macds, oscillators,
            std::vector<FakeProfessional>{});

    EXPECT_EQ(studyIds(studies), QStringLiteral("ma0,ma1,ma2,boll,vol5,vol10,macd,kdj,wr,cci,rsi14"));
    EXPECT_EQ(Json::compact(studies.at(2)),
        R"({"id":"ma2","kind":"MA","parameters":{"type":"sma","length":"99","source":"close"}})");
    EXPECT_EQ(Json::compact(studies.at(3)), R"({"id":"boll","kind":"BOLL","parameters":{}})");
    EXPECT_EQ(Json::compact(studies.at(6)), R"({"id":"macd","kind":"macd","parameters":{"fast":"12"}})");
    EXPECT_EQ(Json::compact(studies.at(8)), R"({"id":"wr","kind":"WILLR","parameters":{"length":"14"}})");
    EXPECT_EQ(Json::compact(studies.at(10)), R"({"id":"rsi14","kind":"rsi","parameters":{"period":"14"}})");
}

TEST(ConfiguredStudySetTest, OnlyVisibleOverlaysAreSentAndEqualPeriodsStayTwoLines)
{
    const std::vector<FakeProfessional> professionals{
        {QStringLiteral("ema"), QStringLiteral("MA"), {{QStringLiteral("length"), QStringLiteral("9")}}, true},
        {QStringLiteral("atr"), QStringLiteral("ATR"), {}, false},
        {QStringLiteral("vwap"), QStringLiteral("VWAP"), {}, true}};

    const JsonArray studies = ConfiguredStudySet::studies(QStringList{QStringLiteral("20"), QStringLiteral("20")},
        std::vector<int>{}, std::vector<FakeMacd>{}, std::vector<FakeOscillator>{}, professionals);

    EXPECT_EQ(studyIds(studies), QStringLiteral("ma0,ma1,boll,vol5,vol10,ema,vwap"));
    EXPECT_EQ(studies.at(0).asObject().value(u"parameters"), studies.at(1).asObject().value(u"parameters"));
    EXPECT_EQ(Json::compact(studies.at(5)), R"({"id":"ema","kind":"MA","parameters":{"length":"9"}})");
}

} // namespace
} // namespace tavrin
