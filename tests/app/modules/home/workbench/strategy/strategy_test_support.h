#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '[';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i ? ", " : "") << '"' << texts[i].toStdString() << '"';
    *out << ']';
}

namespace tavrin::test {

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline QStringList qs(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

inline std::string compactText(const JsonValue &value)
{
    return Json::compact(value).toStdString();
}

// A fixture object below tests/data/strategy/.
inline JsonObject strategyFixture(const QString &name)
{
    return Json::parse(QByteArrayView(readData(QStringLiteral("strategy/") + name))).toObject();
}

// The example graph as a project's composition over the BTCUSDT minute bars.
inline JsonObject exampleMinuteComposition(const QString &projectId)
{
    JsonObject drawn = strategyFixture(QStringLiteral("graphs/example.json"));
    drawn.insert(QStringLiteral("projectId"), projectId);
    JsonObject context = drawn.value(u"context").toObject();
    context.insert(QStringLiteral("symbol"), QStringLiteral("BTCUSDT"));
    context.insert(QStringLiteral("timeframe"), QStringLiteral("1m"));
    drawn.insert(QStringLiteral("context"), context);
    return drawn;
}

// Everything a refused edit must leave as it was: the stored form (content,
// positions, selection, revisions, source view, prepared requests) and both
// history stacks.
struct DocumentImage {
    QByteArray stored;
    QList<CompositionSnapshot> undo;
    QList<CompositionSnapshot> redo;

    explicit DocumentImage(const StrategyComposition &document)
        : stored(Json::compact(document.toJson())), undo(document.undoStack()), redo(document.redoStack())
    {
    }
    friend bool operator==(const DocumentImage &, const DocumentImage &) = default;
};

// Runs the edit, expects it to throw E with the message, and checks that
// the document and its history are exactly as before.
template <typename E, typename Edit>
void expectRefusal(StrategyComposition &document, Edit edit, const QString &message)
{
    const DocumentImage before(document);
    try {
        edit(document);
        ADD_FAILURE() << "no refusal, expected " << message.toStdString();
    } catch (const E &failure) {
        EXPECT_EQ(failure.message(), message);
    }
    EXPECT_TRUE(DocumentImage(document) == before) << "refusal changed the document: " << message.toStdString();
}

// A composition with the worked example loaded on a fresh document.
inline StrategyComposition exampleComposition()
{
    StrategyComposition document(QStringLiteral("project_example"));
    CompositionExample::loadExample(document);
    return document;
}

} // namespace tavrin::test
