#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace tavrin::test {

bool waitUntil(const std::function<bool()> &condition, int realMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > realMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

JsonValue at(const JsonValue &value, const QString &path)
{
    JsonValue current = value;
    if (path.isEmpty())
        return current;
    for (const QString &step : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const qsizetype index = step.toLongLong(&isIndex);
        if (current.isArray() && isIndex && index >= 0 && index < current.asArray().size())
            current = current.asArray().at(index);
        else if (current.isObject() && current.asObject().contains(step))
            current = current.asObject().value(step);
        else
            return JsonValue();
    }
    return current;
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/") + relative;
}

QString buildPath(const QString &relative)
{
    return QStringLiteral(TAVRIN_BINARY_DIR "/") + relative;
}

QByteArray readData(const QString &relative)
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace tavrin::test
