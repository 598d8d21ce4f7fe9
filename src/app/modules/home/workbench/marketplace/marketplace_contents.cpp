/*
 * Checks a project text by hash, by decoding or against its backtest, either inline or on a pool
 * thread depending on its length. The checks never let a FormatException out: they return an
 * Outcome, which the coroutine turns back into an exception after any co_await, so callers see the
 * same failures on both paths.
 */
#include "app/modules/home/workbench/marketplace/marketplace_contents.h"

#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace tavrin {

namespace {

// What a check found, as a value that crosses threads.
struct Outcome {
    // message and offset are filled for format alone.
    enum class Kind { passed, integrity, format } kind = Kind::passed;
    QString message;
    qsizetype offset = -1;
};

// Decoding is the check: a bad text leaves by the decoder's FormatException, and a good one yields
// a draft that must still be disposed.
void decodes(const QByteArray &utf8)
{
    std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decode(QByteArrayView(utf8));
    draft->dispose();
}

Outcome checkVerified(const QString &contents, const QString &sha256)
{
    const QByteArray utf8 = contents.toUtf8();
    // The comparison is exact, so upper-case hex counts as another hash. It comes first, so a text
    // that fails it is never decoded.
    if (quantSha256(QByteArrayView(utf8)) != sha256)
        return {Outcome::Kind::integrity, {}, -1};
    try {
        decodes(utf8);
    } catch (const FormatException &error) {
        return {Outcome::Kind::format, error.message(), error.offset()};
    }
    return {};
}

Outcome checkPublished(const QString &contents, const std::optional<JsonObject> &backtest)
{
    try {
        decodes(contents.toUtf8());
        // Reached only once the text has decoded; a text that does not decode is reported ahead of
        // a backtest that does not match.
        if (backtest)
            MarketBacktestSubmission::validate(*backtest, contents);
    } catch (const FormatException &error) {
        return {Outcome::Kind::format, error.message(), error.offset()};
    }
    return {};
}

void raise(const Outcome &outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::passed: return;
    case Outcome::Kind::integrity: throw MarketplaceRequestFailure::packageIntegrity();
    case Outcome::Kind::format: throw FormatException(outcome.message, outcome.offset);
    }
}

// One code unit becomes at most three UTF-8 bytes, so a text kept inline cannot encode to more
// than workerParseBytes: with a limit of 300, 100 units give at most 300 bytes.
bool onWorker(const QString &contents)
{
    // UTF-16 code units: the UTF-8 form is at least as long.
    return contents.size() > HttpMarketplaceApi::workerParseBytes / 3;
}

} // namespace

QCoro::Task<QString> MarketplaceContents::verified(QString contents, QString sha256)
{
    // Not a ?: with a co_await inside: GCC 12 destroys its temporaries twice.
    Outcome outcome;
    if (onWorker(contents))
        outcome = co_await QtConcurrent::run(checkVerified, contents, sha256);
    else
        outcome = checkVerified(contents, sha256);
    raise(outcome);
    co_return contents;
}

QCoro::Task<void> MarketplaceContents::checkPublication(QString contents, std::optional<JsonObject> backtest)
{
    Outcome outcome;
    if (onWorker(contents))
        outcome = co_await QtConcurrent::run(checkPublished, contents, backtest);
    else
        outcome = checkPublished(contents, backtest);
    raise(outcome);
}

} // namespace tavrin
