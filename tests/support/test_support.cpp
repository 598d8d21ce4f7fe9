#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavrin::test {

QString dataPath(const QString &relative)
{
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/") + relative;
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
