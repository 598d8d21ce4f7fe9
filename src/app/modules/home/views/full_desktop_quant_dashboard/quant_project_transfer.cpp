/*
 * Moves strategy projects between the dashboard and the .tstrategy files a user picks, with one
 * coroutine for each direction. Either one returns at once when the dashboard is gone or busy, and
 * otherwise holds a TransferMark in its coroutine frame, so that a second transfer started while a
 * dialog is open is ignored. The import reads the file on a worker thread, then looks again
 * whether the dashboard still lives before it adopts the project under a free name. The export
 * leaves the path, the question about replacing and the writing to the prepared export, which
 * reaches the user through two callbacks.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_transfer.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_market_acquisition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_export.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QCoroFuture>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QtConcurrent>

namespace tavrin {

namespace {

// Marks the dashboard busy for one transfer.
struct TransferMark {
    TransferMark(AliveToken::Watch alive, FullDesktopQuantDashboardState &state) : alive(std::move(alive)), state(&state)
    {
        // Set before a transfer's first wait, since the busy flag is what turns a second call
        // away.
        state.setBusy(true);
    }
    ~TransferMark()
    {
        // Runs on a return and on a throw alike, so a failed transfer does not leave the dashboard
        // busy. The watch is tested first: once it has expired the state pointer must not be
        // followed.
        if (!alive.expired() && state->isMounted())
            state->setBusy(false);
    }
    AliveToken::Watch alive;
    FullDesktopQuantDashboardState *state;
};

struct ReadFile {
    QByteArray bytes;
    bool tooLarge = false;
    QString error;
};

// Off the UI thread: the size first, so that a file over the limit is never read.
ReadFile readProjectFile(const QString &path)
{
    ReadFile read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    // A file of exactly maxBytes still passes; one byte more is refused.
    if (file.size() > StrategyProjectFile::maxBytes) {
        read.tooLarge = true;
        return read;
    }
    // The file can grow between the size check and this read, so one byte past the limit is asked
    // for: getting maxBytes + 1 bytes back shows that it did, and the read stays bounded.
    read.bytes = file.read(StrategyProjectFile::maxBytes + 1);
    read.tooLarge = read.bytes.size() > StrategyProjectFile::maxBytes;
    return read;
}

QCoro::Task<bool> confirmReplace(QPointer<QWidget> context, QString path)
{
    if (!context)
        co_return false;
    auto *body = new QLabel(fullDesktopText(QStringLiteral("以下模型文件已存在，是否替换？")) + QLatin1Char('\n') + path);
    // Plain text, so that a path with markup characters in it is shown as it is.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> asking =
        showFullDesktopDialog<bool>(context, QStringLiteral("替换模型文件"), body, QStringLiteral("替换"), std::move(confirm));
    const std::optional<bool> answer = co_await std::move(asking);
    // A dismissed dialog gives no value and counts as a no, and so does a view that went while the
    // question was open.
    co_return answer.value_or(false) && context;
}

} // namespace

QCoro::Task<std::optional<QString>> importQuantProject(QWidget *context, AliveToken::Watch alive, FullDesktopQuantDashboardState &state)
{
    if (alive.expired() || state.busy())
        co_return std::nullopt;
    TransferMark busy(alive, state);
    const QPointer<QWidget> view(context);
    QCoro::Task<std::optional<QString>> picking = QuantFilePicker::current()->openFile(context, QStringLiteral("tstrategy"));
    const std::optional<QString> path = co_await std::move(picking);
    if (!path || alive.expired() || !view)
        co_return std::nullopt;
    // The worker gets its own copy of the path and touches no dashboard state; its failures come
    // back as fields and become exceptions below.
    const ReadFile read = co_await QtConcurrent::run(readProjectFile, *path);
    if (alive.expired())
        co_return std::nullopt;
    if (read.tooLarge)
        throw FormatException(QStringLiteral("策略模型文件超过 8 MB"));
    if (!read.error.isEmpty())
        throw StateError(read.error);
    std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::importForEditing(read.bytes);
    // The names are read after the waits, so a strategy added meanwhile counts too. The draft is
    // renamed before it is turned into JSON, so that the JSON and the adopted strategy carry the
    // same name.
    const QString name = marketCopyName(draft->name(), state.strategies().names());
    draft->rename(name, /*metadataOnly=*/true);
    const JsonObject json = draft->toJson();
    draft->dispose();
    QCoro::Task<void> adopting = state.adoptStrategy(name, json, QStringLiteral("v1.0 · 已导入"));
    co_await std::move(adopting);
    co_return name;
}

QCoro::Task<bool> exportQuantProject(QWidget *context, AliveToken::Watch alive, FullDesktopQuantDashboardState &state,
                                     QString name)
{
    if (alive.expired() || state.busy())
        co_return false;
    TransferMark busy(alive, state);
    const QString shown = name.isEmpty() ? state.strategy() : name;
    // Prepared before the first wait, so the document's reference is not used here once a dialog
    // is open.
    const StrategyProjectExport prepared = StrategyProjectExport::freeze(state.documentFor(shown));
    const QPointer<QWidget> view(context);
    const std::shared_ptr<QuantFilePicker> picker = QuantFilePicker::current();
    StrategyProjectExport::PickPath pick = [view, picker](QString fileName) -> QCoro::Task<std::optional<QString>> {
        if (!view)
            co_return std::nullopt;
        QCoro::Task<std::optional<QString>> asking = picker->saveFile(view, QStringLiteral("导出策略模型"), fileName,
                                                                       QStringLiteral("tstrategy"));
        co_return co_await std::move(asking);
    };
    // confirmReplace() takes its arguments by value, so its coroutine owns them and does not lean
    // on this closure.
    StrategyProjectExport::ConfirmReplace replace = [view](QString path) { return confirmReplace(view, std::move(path)); };
    QCoro::Task<std::optional<QString>> saving = prepared.save(std::move(pick), std::move(replace));
    const std::optional<QString> written = co_await std::move(saving);
    co_return written.has_value();
}

} // namespace tavrin
