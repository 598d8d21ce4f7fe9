// The marketplace store's persisted value comes from disk, where anything
// may have damaged it: whatever the value, a store over it starts, and the
// acquisition steps that read its pending entries (over a closed client, so
// that every request fails at once and each confirmation is deferred)
// either complete or refuse with the store's own failures; the value the
// store last persisted is its state, and a new store over that state holds
// the same state.

#include "app/dataSdk/utils/http_failure.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

using namespace tavrin;

[[noreturn]] void fault(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\nstored: %s\n", what, bytes.left(4000).constData());
    std::abort();
}

QCoro::Task<void> keep(JsonObject *written, JsonObject state)
{
    *written = std::move(state);
    co_return;
}

std::unique_ptr<RemoteStrategyMarketplaceStore> storeOver(const JsonValue &stored, JsonObject *written)
{
    auto api = std::make_unique<HttpMarketplaceApi>(QUrl(QStringLiteral("http://127.0.0.1:9")), [] {
        return MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer fuzz")};
    });
    api->close();
    return std::make_unique<RemoteStrategyMarketplaceStore>(
        std::move(api), [written](JsonObject state) { return keep(written, std::move(state)); }, stored);
}

template <typename T>
QCoro::Task<void> settle(QCoro::Task<T> task, bool *done, std::exception_ptr *failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    *done = true;
}

// Runs the step to its end on this thread's event loop (nothing in it
// waits on a timer: every request fails at once).
template <typename T>
void run(QCoro::Task<T> task, const QByteArray &bytes)
{
    bool done = false;
    std::exception_ptr failure;
    const QCoro::Task<void> settling = settle(std::move(task), &done, &failure);
    for (int turn = 0; !done && turn < 10000; ++turn)
        QCoreApplication::processEvents();
    if (!done)
        fault("an acquisition step never settled", bytes);
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure &) {
    } catch (const StateError &) {
    } catch (const MarketplaceRequestFailure &) {
    } catch (const std::exception &error) {
        fault(error.what(), bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue stored;
    try {
        stored = Json::parse(QByteArrayView(bytes));
    } catch (const FormatException &) {
        return 0;
    }
    JsonObject written;
    const auto store = storeOver(stored, &written);
    // The entries the value names for this account, as acquisition steps
    // would meet them, and one the value may not hold.
    QList<std::pair<QString, qint64>> entries{{QStringLiteral("m1"), 1}};
    const JsonValue pending = stored.toObject().value(u"accounts").toObject().value(u"u1").toObject().value(u"pending");
    for (const JsonMember &member : pending.toObject()) {
        const qsizetype colon = member.key.lastIndexOf(QLatin1Char(':'));
        bool number = false;
        const qint64 version = member.key.mid(colon + 1).toLongLong(&number);
        if (colon > 0 && number && entries.size() < 8)
            entries.append({member.key.left(colon), version});
    }
    const JsonObject import{{QStringLiteral("name"), QStringLiteral("kept")}};
    for (const auto &[listingId, version] : entries) {
        run(store->reserveImport(listingId, version, import), bytes);
        run(store->recordAcquisition(listingId, version, QStringLiteral("local"), QStringLiteral("p1")), bytes);
        run(store->prepareAcquisition(listingId, version), bytes);
    }
    const JsonObject state = store->toJson();
    if (!written.isEmpty() && !(written == state))
        fault("the store's state differs from what it last persisted", bytes);
    JsonObject unused;
    if (!(storeOver(JsonValue(state), &unused)->toJson() == state))
        fault("a persisted state does not read back to itself", bytes);
    return 0;
}
