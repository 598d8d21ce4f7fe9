#pragma once

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/controllers/csv_import_specification.h"
#include "app/utils/clock/clock.h"
#include "support/test_support.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavrin::test {

// A quant service over a real repository in a temporary folder, with run
// records, failure and shut-down set by the test.
class TestQuantService final : public QuantScreenService {
public:
    TestQuantService()
        : repository_(std::make_unique<QuantDatasetRepository>(folder.filePath(QStringLiteral("datasets")),
                                                               quantHostSchemaJson()))
    {
    }

    QuantDatasetRepository &datasets() const override { return *repository_; }
    JsonArray runs() const override { return runRecords; }
    const ListenerList<> &changes() const override { return channel; }
    std::optional<QString> failureText() const override { return failure; }
    bool isShutDown() const override { return shutDown; }

    // Changes a field above and tells the listeners.
    void changed() { channel.notify(); }

    QTemporaryDir folder;
    JsonArray runRecords;
    std::optional<QString> failure;
    bool shutDown = false;
    ListenerList<> channel;

private:
    std::unique_ptr<QuantDatasetRepository> repository_;
};

// The first bar's open time of the files below unless a test gives another.
inline const QDateTime kFirstBarOpen(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());

// A closed one-minute bar line of the CSV format, the n-th from first, at
// a price that steps by 0.01.
inline QString barLine(const QString &instrument, int n, int priceCents = 10000, const QDateTime &first = kFirstBarOpen)
{
    const QDateTime open = first.addSecs(60LL * n);
    const QString price = QStringLiteral("%1.%2").arg(priceCents / 100).arg(priceCents % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1,1m,%2,%3,%4,%4,%4,%4,1.5,true")
        .arg(instrument, open.toString(Qt::ISODate), open.addSecs(60).toString(Qt::ISODate), price);
}

// A CSV file of count back-to-back bars.
inline QByteArray barsCsv(const QString &instrument, int count, int priceCents = 10000,
                          const QDateTime &first = kFirstBarOpen)
{
    QString text = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    for (int n = 0; n < count; ++n)
        text += barLine(instrument, n, priceCents, first) + QLatin1Char('\n');
    return text.toUtf8();
}

// The import specification of a CSV of one-minute bars of the instrument
// quoted in USDT, traded in one UTC session from open to close (ISO texts;
// its performance starts at the open).
inline JsonObject minuteBarsSpec(const QString &instrument, const QString &open, const QString &close,
                                 const QString &acquiredAt)
{
    const auto text = [](const char *value) { return QString::fromLatin1(value); };
    const JsonObject listed{{text("instrument_id"), instrument},   {text("quote_currency"), text("USDT")},
                            {text("price_step"), text("0.01")},    {text("quantity_step"), text("0.001")},
                            {text("money_step"), text("0.01")},    {text("minimum_quantity"), text("0.001")},
                            {text("minimum_notional"), text("1")}, {text("timezone"), text("UTC")},
                            {text("calendar_id"), text("csv-utc-sessions-v1")}};
    return JsonObject{{text("instrument"), listed}, {text("timeframe"), text("1m")}, {text("source"), text("exchange export")},
                      {text("adjustment"), text("raw-no-actions")}, {text("volume_unit"), text("base_quantity")},
                      {text("acquired_at"), acquiredAt}, {text("performance_start"), open},
                      {text("sessions"), JsonArray{JsonObject{{text("open"), open}, {text("close"), close}}}},
                      {text("calendar_version"), 1}};
}

inline QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Imports the CSV bytes into the service's store with the form's simple
// settings (quote USDT, price step 0.01).
inline void importBars(TestQuantService &service, const QString &name, const QByteArray &csv)
{
    const QString path = writeFile(service.folder, name, csv);
    const JsonObject preview = runTask(service.datasets().inspectFile(path));
    CsvImportFields fields;
    fields.quoteCurrency = QStringLiteral("USDT");
    fields.priceStep = QStringLiteral("0.01");
    fields.source = name;
    runTask(service.datasets().importFile(path, CsvImportSpecification::simple(preview, fields, Clock::current().now())));
}

} // namespace tavrin::test
