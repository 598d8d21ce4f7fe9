/*
 * Supplies input for dataset store tests and runs jobs against a store root inside a temporary
 * folder. A variant number determines the CSV bytes, and idOf and DatasetStoreTest::import both
 * start from those bytes: the first asks the market fixture's provider for the id, the second runs
 * an import job and then returns what idOf gives. The fixture also changes the process-wide TZ
 * variable for the lifetime of each test object and restores it afterwards.
 */
#include "dataset_store_fixture.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

#include <ctime>

namespace tavrin::storetest {

QString specificationText()
{
    return quantCanonical(markettest::specification());
}

QByteArray csvVariant(int variant)
{
    // Variant 3 gives "103.25", and that one price is used for all three bars.
    const QString price = QStringLiteral("%1.25").arg(100 + variant);
    return markettest::csv({markettest::barLine(0, price), markettest::barLine(1, price), markettest::barLine(2, price)});
}

QString idOf(int variant)
{
    return markettest::provider().importCsv(csvVariant(variant), markettest::specification()).id();
}

JsonObject lastTwoBars()
{
    return JsonObject{{QStringLiteral("start"), "2026-01-01T00:02:00Z"},
                      {QStringLiteral("end"), "2026-01-01T00:03:00Z"},
                      {QStringLiteral("warmup_bars"), 1}};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened distinct from an empty one when tests compare
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this function only, so the calling test goes on unless it
    // checks for fatal failures.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString failureOf(const std::function<void()> &f)
{
    try {
        f();
        return QStringLiteral("ok");
    } catch (const TavrinException &error) {
        return error.toString();
    }
}

// Initialisation follows declaration order: folder must exist before root, and root before layout.
// The old zone is read here, before the body overwrites it.
DatasetStoreTest::DatasetStoreTest()
    : root(folder.filePath(QStringLiteral("datasets"))), layout(root), savedZone_(qgetenv("TZ")),
      hadZone_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", "Asia/Tokyo");
    // The C library takes up the changed TZ only once tzset runs.
    tzset();
}

DatasetStoreTest::~DatasetStoreTest()
{
    // qgetenv gives an empty array both for an unset and for an empty TZ, so the flag decides
    // between restoring and removing it.
    if (hadZone_)
        qputenv("TZ", savedZone_);
    else
        qunsetenv("TZ");
    tzset();
}

QuantDatasetJobResult DatasetStoreTest::job(const QString &kind, const JsonObject &values) const
{
    return quantDatasetJob(root, schemaJson(), kind, QuantDatasetJobInput{values, std::nullopt});
}

QString DatasetStoreTest::import(int variant) const
{
    QuantDatasetJobInput input{JsonObject{{QStringLiteral("spec"), specificationText()}}, csvVariant(variant)};
    // The job's result is dropped; a job that throws ends the import before an id is returned.
    quantDatasetJob(root, schemaJson(), QStringLiteral("import"), input);
    return idOf(variant);
}

} // namespace tavrin::storetest
