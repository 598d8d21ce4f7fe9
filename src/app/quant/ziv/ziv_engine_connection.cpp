#include "app/quant/ziv/ziv_engine_connection.h"

#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/verify_ziv_executable.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_deep_equal.h"

#include <exception>

namespace tavrin {

namespace {

// The bridge ids are JSON values of any kind; numbers count as equal by
// their exact text.
bool sameNumberText(const JsonNumber &a, const JsonNumber &b)
{
    return a == b;
}

} // namespace

bool zivHoldsText(const JsonValue &list, QStringView text)
{
    if (!list.isArray())
        return false;
    for (const JsonValue &entry : list.asArray()) {
        if (entry.isString() && entry.toString() == text)
            return true;
    }
    return false;
}

QCoro::Task<void> closeZivClientQuietly(std::shared_ptr<PipeClient> client)
{
    try {
        co_await client->close();
    } catch (const std::exception &) {
    }
}

QCoro::Task<ZivEngineConnection> connectZivEngine(ZivBundleLayout layout, JsonObject manifest,
                                                  QString mismatchMessage)
{
    if (!ZivBundleManifest::hasFormat(manifest))
        throw StateError(QStringLiteral("内置引擎缺失或校验失败，请更新完整应用"));
    // A digest that is not a text matches no file: the check then reports
    // a damaged engine.
    const QString digest = manifest.value(u"executable_sha256").toString();
    VerifiedExecutable executable = co_await verifyZivExecutable(layout.peerPath, digest, layout.manifestPath);
    std::shared_ptr<PipeClient> client = co_await PipeClient::start(std::move(executable));
    std::exception_ptr failure;
    try {
        JsonObject hello = co_await client->hello();
        if (!jsonDeepEqual(hello.value(u"bridge_id"), manifest.value(u"bridge_id"), &sameNumberText))
            throw StateError(mismatchMessage);
        co_return ZivEngineConnection{std::move(client), std::move(hello)};
    } catch (...) {
        failure = std::current_exception();
    }
    co_await closeZivClientQuietly(std::move(client));
    std::rethrow_exception(failure);
}

} // namespace tavrin
