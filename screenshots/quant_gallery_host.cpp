/*
 * Sets up the one quant host and engine that the gallery's screens share, and makes the price data
 * they show. quantGalleryHost() signs in, registers the host once, waits for its installation and,
 * on the first call, publishes the engine; the engine and import functions go through it. The bars
 * are computed by formula, so the CSV file and the in-memory bars have the same content in every
 * run. Files are kept in a temporary folder that lasts as long as the process.
 */
#include "screenshots/quant_gallery_host.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/csv_import_specification.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/user/user_info_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/utils/container/dependency_container.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kBarCount = 240;

// Created on first use, which is before the static host and engine pointers are set. Statics are
// destroyed in reverse order, so the folder is removed after those pointers are released.
QTemporaryDir &support()
{
    static QTemporaryDir folder;
    return folder;
}

// Works in whole cents to avoid rounding. 4300005 gives "43000.05"; without the padding it would
// read "43000.5". Expects a value that is not negative, which the bars below keep to.
QString price(qint64 cents)
{
    return QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
}

// A slow wave with a faster ripple, so that a moving-average strategy
// trades and the candles have bodies and wicks.
QByteArray hourlyBars()
{
    QByteArray text = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    const QDateTime first(QDate(2026, 1, 5), QTime(0, 0), QTimeZone::utc());
    qint64 previous = 4300000;
    // Each bar opens at the previous close, and high and low lie at least 15.00 beyond both, so
    // the prices are consistent. Bar 0 opens and closes at 43000.00 with high 43015.00, low
    // 42985.00 and volume 10.5. The 240 bars cover ten days, from 5 January to 15 January 2026 at
    // 00:00 UTC.
    for (int n = 0; n < kBarCount; ++n) {
        const qint64 close = 4300000 + qint64(60000 * std::sin(n / 19.0)) + qint64(12000 * std::sin(n / 2.3)) + (n * 7919) % 5000;
        const qint64 high = std::max(previous, close) + 1500 + (n * 131) % 2500;
        const qint64 low = std::min(previous, close) - 1500 - (n * 173) % 2500;
        const QDateTime open = first.addSecs(3600LL * n);
        text += "BTCUSDT,1h," + open.toString(Qt::ISODate).toLatin1() + ',' +
                open.addSecs(3600).toString(Qt::ISODate).toLatin1() + ',' + price(previous).toLatin1() + ',' +
                price(high).toLatin1() + ',' + price(low).toLatin1() + ',' + price(close).toLatin1() + ',' +
                QByteArray::number(10 + (n * 37) % 25) + ".5,true\n";
        previous = close;
    }
    return text;
}

// Empty until quantGalleryHost() has published an engine.
std::shared_ptr<ZivApplicationService> &accountEngine()
{
    static std::shared_ptr<ZivApplicationService> engine;
    return engine;
}

} // namespace

QString quantGallerySupport() { return support().path(); }

// The host call comes first because it fills the engine slot. The result is null when the host had
// no application service at that point.
std::shared_ptr<ZivApplicationService> quantGalleryEngine(const ScreenContext &context)
{
    quantGalleryHost(context);
    return accountEngine();
}

std::shared_ptr<QuantApplicationHost> quantGalleryHost(const ScreenContext &context)
{
    signInDemoUser(context);
    DependencyContainer &container = DependencyContainer::instance();
    const auto users = container.find<UserInfoService>();
    // A stored id is kept; the fixed one is used only when it is missing or empty.
    if (!users->storedUserId() || users->storedUserId()->toString().isEmpty())
        users->updateOne(UserStoreKey::id, QStringLiteral("10001"));
    // As at start-up: the account scope reads the registered user record,
    // without which no account is signed in and the host installs none.
    if (!AccountStateReader::registered()) {
        // The user service is looked up at each call and not captured, so the lookup follows what
        // the container holds at that time.
        AccountStateReader::setRegisteredLookup([]() -> const AccountStateReader * {
            return DependencyContainer::instance().tryFind<UserInfoService>().get();
        });
    }
    // Registered on the first call only. Later calls get the same host, but still sign in and wait
    // for install() again.
    static const std::shared_ptr<QuantApplicationHost> host = QuantApplicationHost::registerIn(
        container,
        {.supportDirectory = support().path(),
         .parts = {},
         // The pictures' program lives beside the bundle, not inside it.
         .runtimeDirectory = QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/Resources/quant_runtime"),
         // The engine is the bundle's too, published below.
         .publishEngine = false});
    QCoro::waitFor(host->install());
    // The block runs once, on the first call, and its outcome is kept. It comes after install()
    // because it needs the application service.
    static const bool published = [] {
        const std::shared_ptr<QuantApplicationService> service = host->applicationService();
        if (!service)
            return false;
        const QString bundle = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle"));
        // The charts' studies come from the same engine.
        ZivChartBackend::installFrom(bundle + u'/' + ZivBundleLayout::peerRelativePath());
        ZivBundleLayout layout = ZivBundleLayout::forRoot(bundle);
        // Read before the layout is moved into the engine below.
        JsonObject manifest = ZivBundleManifest::read(layout.manifestPath);
        // The repository lives as long as the service that owns it.
        std::shared_ptr<QuantDatasetRepository> datasets(service, &service->datasets());
        // The engine gets the host's own folder and dataset repository, so it works on the same
        // datasets that the gallery imports.
        accountEngine() = ZivApplicationService::create(std::move(layout), std::move(manifest),
                                                        ZivRunStorage{service->hostDirectory(), datasets});
        ZivApplicationBinding::publish(accountEngine());
        return true;
    }();
    (void)published;
    return host;
}

// Writes the file on the first call and reuses it afterwards. The QFile goes out of scope before
// the return, so the content is flushed and closed by the time a caller opens the path.
QString quantGalleryCsvPath()
{
    const QString path = support().filePath(QStringLiteral("btc-hourly.csv"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(hourlyBars());
    }
    return path;
}

std::vector<JsonObject> quantGalleryBars()
{
    // Trimming drops the final newline, which would otherwise split into an empty last line and
    // add a nearly empty bar. That leaves 241 lines: the header, skipped below, and 240 bars.
    const QList<QByteArray> lines = hourlyBars().trimmed().split('\n');
    const QList<QByteArray> names = lines.front().split(',');
    std::vector<JsonObject> bars;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QList<QByteArray> cells = lines[n].split(',');
        JsonObject bar;
        for (qsizetype c = 0; c < names.size() && c < cells.size(); ++c) {
            // Only the closed flag becomes a boolean. Prices and volumes stay strings, which keeps
            // their decimals exactly as written, such as "43000.00".
            if (names[c] == "is_closed")
                bar.insert(QString::fromLatin1(names[c]), cells[c] == "true");
            else
                bar.insert(QString::fromLatin1(names[c]), QString::fromLatin1(cells[c]));
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

// Returns the id of the dataset this import added, found by comparing the ids before and after.
// Empty when there is no service, the import throws or no new id appears.
std::optional<QString> quantGalleryImport(const ScreenContext &context, const QString &path)
{
    const std::shared_ptr<QuantApplicationService> service = quantGalleryHost(context)->applicationService();
    if (!service)
        return std::nullopt;
    QuantDatasetRepository &datasets = service->datasets();
    // The repository must be initialised before the ids are noted, or datasets loaded later could
    // pass for new ones.
    QCoro::waitFor(datasets.initialize());
    QStringList before;
    for (const JsonValue &item : datasets.items())
        before << item.asObject().value(u"dataset_id").toString();
    try {
        const JsonObject preview = QCoro::waitFor(datasets.inspectFile(path));
        CsvImportFields fields;
        fields.quoteCurrency = QStringLiteral("USDT");
        // The steps fit the generated bars: prices have two decimals, and volumes such as 10.5 are
        // multiples of 0.001.
        fields.priceStep = QStringLiteral("0.01");
        fields.quantityStep = QStringLiteral("0.001");
        fields.minimumQuantity = QStringLiteral("0.001");
        fields.source = QStringLiteral("CSV");
        QCoro::waitFor(datasets.importFile(path, CsvImportSpecification::simple(preview, fields, QDateTime::currentDateTimeUtc())));
    } catch (const std::exception &) {
        // The pictures show the data panel without it then.
        return std::nullopt;
    }
    for (const JsonValue &item : datasets.items()) {
        const QString id = item.asObject().value(u"dataset_id").toString();
        if (!before.contains(id))
            return id;
    }
    return std::nullopt;
}

// Imports the CSV once and remembers the id. A failed import leaves it empty, so the next call
// tries again; after a success, later calls only wait for the repository to be initialised.
std::optional<QString> quantGalleryCsvDataset(const ScreenContext &context)
{
    static std::optional<QString> imported;
    if (!imported)
        imported = quantGalleryImport(context, quantGalleryCsvPath());
    else if (const std::shared_ptr<QuantApplicationService> service = quantGalleryHost(context)->applicationService())
        QCoro::waitFor(service->datasets().initialize());
    return imported;
}

} // namespace tavrin
