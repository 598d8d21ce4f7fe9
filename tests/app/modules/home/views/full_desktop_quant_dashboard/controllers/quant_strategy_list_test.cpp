/*
 * Checks how the strategy list reads stored JSON, gives strategies their ids, proposes and
 * validates names, and filters. An id comes from the stored entry, from a matching project or from
 * a hash of the name, and stays with the strategy through a rename. The expected hash is worked
 * out separately in fnvHex, so that a fault in the list's own hash cannot hide in the expectation.
 * The name tests switch the process-wide language and have to put it back.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"

#include "app/localization/translation_locale.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// FNV-1a with its 32-bit constants, but fed whole code points instead of bytes: each is XORed in
// before the multiplication. The hex text is lower case and not padded with zeros, so its length
// can vary.
QString fnvHex(const std::vector<quint32> &codePoints)
{
    // The hash written out independently of the list's own code.
    quint64 hash = 2166136261u;
    for (quint32 point : codePoints) {
        hash ^= point;
        // hash stays below 2^32 and the multiplier below 2^25, so the product fits in 64 bits and
        // the remainder is exact.
        hash = (hash * 16777619u) % 4294967296u;
    }
    return QString::number(hash, 16);
}

TEST(QuantStrategyList, LegacyIdsAreTheSlugAndTheCodePointHash)
{
    struct Case {
        QString name;
        // Lower-cased, with a run of other characters turned into one underscore and none left at
        // the ends: "__Grid--2__" gives "grid_2". A name that leaves nothing, such as the Chinese
        // one, gets "strategy".
        QString slug;
        // Spelled out by hand, so the list's splitting of a QString into code points is tested
        // too. The hash takes the name as typed, capitals included, and a lone surrogate counts as
        // a code point of its own.
        std::vector<quint32> codePoints;
    };
    const QList<Case> cases{
        {QStringLiteral("Dual MA Momentum"), QStringLiteral("dual_ma_momentum"),
         {'D', 'u', 'a', 'l', ' ', 'M', 'A', ' ', 'M', 'o', 'm', 'e', 'n', 't', 'u', 'm'}},
        {QStringLiteral("均线策略"), QStringLiteral("strategy"), {0x5747, 0x7EBF, 0x7B56, 0x7565}},
        // A pair counts as one code point; the slug drops it like any other
        // character outside a-z and 0-9.
        {QString::fromUcs4(U"a\U0001F600b"), QStringLiteral("a_b"), {'a', 0x1F600, 'b'}},
        {QStringLiteral("__Grid--2__"), QStringLiteral("grid_2"), {'_', '_', 'G', 'r', 'i', 'd', '-', '-', '2', '_', '_'}},
        {QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("x"), {0xD800, 'x'}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuantStrategyList::legacyStrategyId(c.name), c.slug + QStringLiteral("_") + fnvHex(c.codePoints))
            << c.name.toStdString();
    }
}

TEST(QuantStrategyList, StoredListsAreReadEntryByEntry)
{
    // p-two and p-three share a name, which makes a match by that name ambiguous; the last value
    // is no object and has no name to match.
    const JsonValue projects = Json::parse(QByteArray(R"({"p-one": {"name": "Matched"},
        "p-two": {"name": "Twice"}, "p-three": {"name": "Twice"}, "Legacy": 1})"));
    QuantStrategyList list;
    // Of these ten values four survive. A blank name, a missing or non-text version and anything
    // that is not an object drop that entry alone, and the text "true" does not count as running.
    list.load(Json::parse(QByteArray(R"([
        {"id": "kept", "name": "Stored", "version": "v1", "running": true},
        {"name": "   ", "version": "v1"},
        {"name": "No version"},
        {"name": "Bad version", "version": 3},
        {"name": "Text running", "version": "v2", "running": "true"},
        {"name": "Matched", "version": "v3"},
        {"name": "Twice", "version": "v4"},
        7, null, "text"
    ])")),
              projects, true);
    const QList<QuantStrategyEntry> expected{{QStringLiteral("Stored"), QStringLiteral("v1"), true},
                                             {QStringLiteral("Text running"), QStringLiteral("v2"), false},
                                             {QStringLiteral("Matched"), QStringLiteral("v3"), false},
                                             {QStringLiteral("Twice"), QStringLiteral("v4"), false}};
    EXPECT_EQ(list.entries(), expected);
    // A stored id comes first; without one, a single project of the same name lends its key.
    EXPECT_EQ(list.strategyId(QStringLiteral("Stored")), QStringLiteral("kept"));
    EXPECT_EQ(list.strategyId(QStringLiteral("Matched")), QStringLiteral("p-one"));
    // Two projects of the name: the name's own derived id.
    EXPECT_EQ(list.strategyId(QStringLiteral("Twice")), QuantStrategyList::legacyStrategyId(QStringLiteral("Twice")));

    // A stored project under the derived id wins over a name match.
    const QString derived = QuantStrategyList::legacyStrategyId(QStringLiteral("Matched"));
    QuantStrategyList owned;
    // Two projects compete here: one stored under the derived id without a name, the other under a
    // different key with the matching name. The first must win.
    owned.load(Json::parse(QByteArray(R"([{"name": "Matched", "version": "v"}])")),
               JsonValue(JsonObject{{derived, JsonObject()}, {QStringLiteral("other"), JsonObject{{QStringLiteral("name"), "Matched"}}}}),
               true);
    EXPECT_EQ(owned.strategyId(QStringLiteral("Matched")), derived);
}

TEST(QuantStrategyList, AValueThatIsNotAListIsAbsent)
{
    // No value, an object and a text are treated alike: the list is empty when the last argument
    // of load is true and holds the samples when it is false.
    for (const std::optional<JsonValue> &stored :
         {std::optional<JsonValue>(), std::optional<JsonValue>(JsonValue(JsonObject())), std::optional<JsonValue>(JsonValue("x"))}) {
        QuantStrategyList signedIn;
        signedIn.load(stored, std::nullopt, true);
        EXPECT_TRUE(signedIn.isEmpty());
        QuantStrategyList signedOut;
        signedOut.load(stored, std::nullopt, false);
        EXPECT_EQ(signedOut.entries(), QuantStrategyList::sampleList());
    }
    EXPECT_EQ(QuantStrategyList::sampleList().size(), 8);
}

TEST(QuantStrategyList, ANewNameTakesTheFirstFreeSuffixOfItsDerivedId)
{
    const QString derived = QuantStrategyList::legacyStrategyId(QStringLiteral("Beta"));
    QuantStrategyList list;
    // Alpha holds Beta's derived id and Gamma the same id with "_2", so the first free one for
    // Beta ends in "_3".
    list.load(JsonValue(JsonArray{JsonObject{{QStringLiteral("id"), derived}, {QStringLiteral("name"), "Alpha"}, {QStringLiteral("version"), "v"}},
                                  JsonObject{{QStringLiteral("id"), derived + QStringLiteral("_2")}, {QStringLiteral("name"), "Gamma"}, {QStringLiteral("version"), "v"}}}),
              std::nullopt, true);
    // Beta is not in the list yet; asking for its id is enough to assign one.
    EXPECT_EQ(list.strategyId(QStringLiteral("Beta")), derived + QStringLiteral("_3"));
    // Recorded: asked again, the same id.
    EXPECT_EQ(list.strategyId(QStringLiteral("Beta")), derived + QStringLiteral("_3"));
    // A rename keeps the id.
    list.insertTop({QStringLiteral("Beta"), QStringLiteral("v"), false});
    list.rename(QStringLiteral("Beta"), QStringLiteral("Delta"));
    EXPECT_EQ(list.strategyId(QStringLiteral("Delta")), derived + QStringLiteral("_3"));
    // Beta went in at the top, so the renamed entry is at index 0. The comparison is of text,
    // which also fixes the order of the keys: id, name, version, running.
    const JsonArray stored = list.toJson();
    EXPECT_EQ(Json::compact(stored.at(0)),
              QByteArray(R"({"id":")") + (derived + QStringLiteral("_3")).toUtf8() +
                  QByteArray(R"(","name":"Delta","version":"v","running":false})"));
}

TEST(QuantStrategyList, ProposedAndCopyNamesInTheInterfacesLanguage)
{
    // The locale is shared by the whole process and is put back at the end. The checks between are
    // EXPECTs, which do not leave the test, so a failed one does not skip that step.
    const AppLocale before = TranslationLocale::current().value_or(TranslationLocale::fallback());
    struct Case {
        const char *language;
        const char *country;
        const char *word;
        const char *copy;
    };
    for (const Case &c : {Case{"zh", "CN", "新建策略", "副本"}, Case{"en", "US", "New Strategy", "Copy"},
                          Case{"ja", "JP", "新規戦略", "コピー"}}) {
        TranslationLocale::apply(AppLocale(QString::fromUtf8(c.language), QString::fromUtf8(c.country)));
        const QString word = QString::fromUtf8(c.word);
        const QString copy = QStringLiteral("MACD · ") + QString::fromUtf8(c.copy);
        QuantStrategyList list;
        EXPECT_EQ(list.proposedName(), word + QStringLiteral(" 1")) << c.language;
        // Takes the first two proposed names, the copy's name and its "(2)" form in lower case.
        // The next proposal is therefore 3, and the next copy gets "(3)", because names that
        // differ in case alone count as taken.
        for (const QString &name : {word + QStringLiteral(" 1"), word + QStringLiteral(" 2"), copy,
                                    copy.toLower() + QStringLiteral(" (2)")})
            list.insertTop({name, QStringLiteral("v"), false});
        EXPECT_EQ(list.proposedName(), word + QStringLiteral(" 3")) << c.language;
        EXPECT_EQ(list.templateCopyName(QStringLiteral("MACD")), copy + QStringLiteral(" (3)")) << c.language;
        // No copy of RSI exists, so its name gets no number.
        EXPECT_EQ(list.templateCopyName(QStringLiteral("RSI")), QStringLiteral("RSI · ") + QString::fromUtf8(c.copy))
            << c.language;
    }
    TranslationLocale::apply(before);
}

TEST(QuantStrategyList, NamesAreCheckedForLengthAndUniquenessIgnoringCase)
{
    const QStringList names{QStringLiteral("Alpha")};
    const QString length = QStringLiteral("策略名称须为 1–120 个字符");
    const QString taken = QStringLiteral("策略名称已存在，请使用其他名称。");
    // Length and uniqueness are judged on the trimmed name: 120 characters with blanks around them
    // pass, 121 fail, and blanks alone count as too short. No value means the name is accepted.
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {QStringLiteral("   "), length},
        {QString(121, u'x'), length},
        {QStringLiteral("  ") + QString(120, u'x') + QStringLiteral(" "), std::nullopt},
        {QStringLiteral(" alpha "), taken},
        {QStringLiteral("ALPHA"), taken},
        {QStringLiteral("Alpha 2"), std::nullopt},
    };
    for (const auto &[typed, problem] : cases)
        EXPECT_EQ(QuantStrategyList::nameProblem(typed, names), problem) << typed.toStdString();
}

TEST(QuantStrategyList, TheFilterMatchesNamesIgnoringCase)
{
    // insertTop puts each name in front of the last, so the list ends up as Beta, Alpha Grid,
    // Grid; "gRI" then matches the indices 1 and 2. An empty filter matches all three.
    QuantStrategyList list;
    for (const char *name : {"Grid", "Alpha Grid", "Beta"})
        list.insertTop({QString::fromUtf8(name), QStringLiteral("v"), false});
    EXPECT_EQ(list.matching(QStringLiteral("gRI")), (QList<qsizetype>{1, 2}));
    EXPECT_EQ(list.matching(QString()).size(), 3);
}

} // namespace
} // namespace tavrin
