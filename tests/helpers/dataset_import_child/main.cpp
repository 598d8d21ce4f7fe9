// Imports CSV files into one dataset store, one after the other, and
// selects each new dataset, as a user importing many files would. After
// each file it writes "<file index> <dataset id>" on its standard output
// and flushes it, so that the test that kills this process at a random
// moment knows which imports had finished.
//
//   dataset-import-child <root> <schema file> <import settings file> <csv>...

#include "app/quant/adapters/quant_dataset_job.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>

namespace {

QString readText(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw tavrin::StateError(QStringLiteral("cannot read ") + file.fileName());
    return QString::fromUtf8(file.readAll());
}

QString importedId(const tavrin::JsonArray &items, const QString &sourceSha256)
{
    for (const tavrin::JsonValue &item : items) {
        if (item.asObject().value(u"source_sha256").toString() == sourceSha256)
            return item.asObject().value(u"dataset_id").toString();
    }
    throw tavrin::StateError(QStringLiteral("the import is not listed"));
}

} // namespace

int main(int argc, char **argv)
{
    using namespace tavrin;
    if (argc < 4) {
        std::fputs("usage: dataset-import-child <root> <schema file> <specification file> <csv>...\n", stderr);
        return 2;
    }
    try {
        const QString root = QString::fromLocal8Bit(argv[1]);
        const QString schema = readText(argv[2]);
        const QString specification = readText(argv[3]);
        for (int index = 4; index < argc; ++index) {
            const QString csv = QString::fromLocal8Bit(argv[index]);
            QFile source(csv);
            if (!source.open(QIODevice::ReadOnly))
                throw StateError(QStringLiteral("cannot read ") + csv);
            const QString sourceSha256 = quantSha256(source.readAll());

            QuantDatasetJobInput import;
            import.values.insert(QStringLiteral("path"), csv);
            import.values.insert(QStringLiteral("spec"), specification);
            const QuantDatasetJobResult imported = quantDatasetJob(root, schema, QStringLiteral("import"), import);
            const QString id = importedId(*imported.items, sourceSha256);

            QuantDatasetJobInput select;
            select.values.insert(QStringLiteral("id"), id);
            quantDatasetJob(root, schema, QStringLiteral("select"), select);

            std::printf("%d %s\n", index - 4, id.toUtf8().constData());
            std::fflush(stdout);
        }
    } catch (const TavrinException &error) {
        std::fprintf(stderr, "%s\n", error.toString().toUtf8().constData());
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
