/*
 * Keeps one JSON file of order records per scope. A save builds the text at once and queues its
 * write behind earlier ones for the same path; a load waits for that queue, reads the file and
 * passes the bytes to decode, which accepts them whole or throws.
 */
#include "app/quant/presentation/live/quant_model_order_store.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

namespace tavrin {

namespace {

const QString kOrdersFolder = QStringLiteral("/quant/model-orders-v1");

// One set of chains for the process, made on first use, so separate store objects on the same path
// still write one after another.
QuantStateFile::Chains &orderWrites()
{
    static QuantStateFile::Chains chains;
    return chains;
}

[[noreturn]] void invalid()
{
    throw FormatException(QStringLiteral("模型订单本地记录格式无效"));
}

} // namespace

QByteArray QuantModelOrderScope::key() const
{
    // The JSON form keeps the parts apart: wallet a, coin 1 and project b give ["a",1,"b"]. The
    // key both locates the file and is written into it, so changing its form would orphan existing
    // files.
    return Json::compact(JsonArray{wallet, coin, project});
}

QuantModelOrderStore::QuantModelOrderStore(QString supportDirectory) : supportDirectory_(std::move(supportDirectory)) {}

QString QuantModelOrderStore::file(const QuantModelOrderScope &scope) const
{
    return QuantStateFile::locate(supportDirectory_, kOrdersFolder, scope.key());
}

// The reference is to an object this store owns and ends with it.
const QuantLiveJournalStore &QuantModelOrderStore::liveJournal()
{
    if (!liveJournal_)
        liveJournal_ = std::make_unique<QuantLiveJournalStore>(supportDirectory_);
    return *liveJournal_;
}

QCoro::Task<void> QuantModelOrderStore::save(QuantModelOrderScope scope, QList<JsonObject> records) const
{
    // The list as it is now is what gets written.
    JsonArray orders;
    orders.reserve(records.size());
    for (const JsonObject &record : records)
        orders.append(record);
    JsonObject content;
    content.append(QStringLiteral("version"), 1);
    content.append(QStringLiteral("scope"), QString::fromUtf8(scope.key()));
    content.append(QStringLiteral("orders"), orders);
    QByteArray text = Json::compact(content);
    const QString path = file(scope);
    // The step holds its own path and text, so it needs neither the store nor the records while it
    // waits its turn.
    auto step = [path, text = std::move(text)]() -> QCoro::Task<void> { co_await QuantStateFile::write(path, text); };
    QCoro::Task<void> chained = QuantStateFile::chain<void>(orderWrites(), path, std::move(step));
    co_await std::move(chained);
}

QCoro::Task<QList<JsonObject>> QuantModelOrderStore::load(QuantModelOrderScope scope) const
{
    const QString path = file(scope);
    // Without this wait, a load right after a save could read the file from before it.
    co_await QuantStateFile::waitFor(orderWrites(), path);
    const QuantStateFile::Read read = co_await QuantStateFile::read(path);
    // A temporary twin left alone is no record of this store.
    if (!read.exists)
        co_return QList<JsonObject>{};
    if (read.tooLarge)
        invalid();
    co_return decode(read.bytes, scope);
}

QList<JsonObject> QuantModelOrderStore::decode(QByteArrayView utf8, const QuantModelOrderScope &scope)
{
    JsonParseOptions options;
    options.maxBytes = QuantStateFile::kMaxBytes;
    const JsonValue parsed = Json::parse(utf8, options);
    if (!parsed.isObject())
        invalid();
    const JsonObject &top = parsed.asObject();
    const JsonValue *version = top.find(u"version");
    const JsonValue *scopeKey = top.find(u"scope");
    const JsonValue *orders = top.find(u"orders");
    // The scope inside the file must equal the one asked for, so a file that belongs to another
    // account or project is refused even if it lies at this path.
    if (!version || !version->isInteger() || version->asNumber().toInt64() != 1 || !scopeKey || !scopeKey->isString()
        || scopeKey->asString() != QString::fromUtf8(scope.key()) || !orders || !orders->isArray())
        invalid();
    QList<JsonObject> records;
    records.reserve(orders->asArray().size());
    for (const JsonValue &order : orders->asArray()) {
        // One entry that is not an object fails the whole file; no shortened list is returned.
        if (!order.isObject())
            invalid();
        records.append(order.asObject());
    }
    return records;
}

} // namespace tavrin
