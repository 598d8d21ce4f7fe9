// The child of the marketplace acquisition's crash test: acquires one
// release as the quant dashboard does (prepare, reserve the local copy,
// save it, record the acquisition), printing "step N" after each step,
// until it ends or the test kills it. Run again over the same store file
// and copies folder, it resumes what the killed run left.
//
// Arguments: marketplace origin, store file, copies folder, listing id,
// version. Environment: TAVRIN_TEST_MARKETPLACE_USER and
// TAVRIN_TEST_MARKETPLACE_AUTHORIZATION (the session).
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

using namespace tavrin;

namespace {

void step(int number)
{
    std::printf("step %d\n", number);
    std::fflush(stdout);
}

QCoro::Task<int> acquire(QStringList arguments)
{
    const QUrl origin(arguments.at(1));
    const QString folder = arguments.at(3);
    const QString listingId = arguments.at(4);
    const qint64 version = arguments.at(5).toLongLong();
    std::unique_ptr<KeyValueStore> storage = co_await KeyValueStore::open(arguments.at(2));
    KeyValueStore *values = storage.get();
    const MarketplaceSession session{qEnvironmentVariable("TAVRIN_TEST_MARKETPLACE_USER"),
                                     qEnvironmentVariable("TAVRIN_TEST_MARKETPLACE_AUTHORIZATION")};
    auto api = std::make_unique<HttpMarketplaceApi>(origin, [session] { return session; });
    auto persist = [values](JsonObject state) -> QCoro::Task<void> {
        return values->write(RemoteStrategyMarketplaceStore::storageKey, std::move(state));
    };
    RemoteStrategyMarketplaceStore store(std::move(api), persist,
                                         values->read(RemoteStrategyMarketplaceStore::storageKey).value_or(JsonValue()));
    step(1);
    const JsonObject prepared = co_await store.prepareAcquisition(listingId, version);
    step(2);
    const JsonObject reserved = prepared.value(u"pendingImport").toObject();
    QDir copies(folder);
    QString storageId = reserved.value(u"storageId").toString();
    QString localName = reserved.value(u"localName").toString();
    const QString projectId = QStringLiteral("market.") + listingId + QStringLiteral(".v") + QString::number(version);
    if (storageId.isEmpty() || !copies.exists(storageId)) {
        if (storageId.isEmpty()) {
            // A new copy is named after the title, made unique among the
            // copies already saved, as the dashboard names it.
            const QString title = prepared.value(u"fields").toObject().value(u"title").toString();
            localName = title;
            for (int k = 2; copies.exists(QString::fromLatin1(localName.toUtf8().toHex())); ++k)
                localName = title + QStringLiteral(" (%1)").arg(k);
            storageId = QString::fromLatin1(localName.toUtf8().toHex());
        }
        const JsonObject reservation{{QStringLiteral("storageId"), storageId},
                                     {QStringLiteral("localName"), localName},
                                     {QStringLiteral("projectId"), projectId}};
        co_await store.reserveImport(listingId, version, reservation);
        step(3);
        QSaveFile file(copies.filePath(storageId));
        if (!file.open(QIODevice::WriteOnly) || file.write(prepared.value(u"contents").toString().toUtf8()) < 0
            || !file.commit())
            co_return 3;
        step(4);
    }
    co_await store.recordAcquisition(listingId, version, localName, projectId);
    step(5);
    co_await values->flush();
    co_return store.error() ? 4 : 0;
}

QCoro::Task<void> run(QStringList arguments, int *code)
{
    try {
        *code = co_await acquire(std::move(arguments));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "marketplace-acquire-child: %s\n", error.what());
        *code = 2;
    }
    QCoreApplication::exit(*code);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    DirectDesktopHttpOverrides::install();
    if (application.arguments().size() != 6) {
        std::fprintf(stderr, "usage: marketplace-acquire-child ORIGIN STORE COPIES LISTING VERSION\n");
        return 2;
    }
    int code = 1;
    QTimer::singleShot(0, &application, [&code, arguments = application.arguments()] {
        startDetached(run(arguments, &code), QStringLiteral("the acquisition"));
    });
    return application.exec();
}
