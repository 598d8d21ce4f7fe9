/*
 * Turns a draft into project file bytes with a proposed file name, and saves them through dialogs
 * the caller supplies. freeze() encodes the draft and passes on to fromContents(), which decodes
 * the bytes again, so an export exists only for contents that StrategyProjectFile accepts. save()
 * awaits the path, then, where needed, the consent to replace, and last the write on a worker
 * thread.
 */
#include "app/modules/home/workbench/strategy/project/strategy_project_export.h"

#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace tavrin {
namespace {

// The refused characters are all ASCII, so testing single UTF-16 units is enough and surrogate
// halves pass unchanged.
bool refusedInFileNames(char32_t c)
{
    return c <= 0x1F || c == 0x7F || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"'
           || c == u'<' || c == u'>' || c == u'|';
}

} // namespace

const QString StrategyProjectExport::extension = QStringLiteral(".tstrategy");

StrategyProjectExport StrategyProjectExport::freeze(const VisualStrategyDocument &draft)
{
    return fromContents(StrategyProjectFile::encode(draft));
}

// The decoded draft serves only as a check and as the source of the name, which is copied out
// before dispose().
StrategyProjectExport StrategyProjectExport::fromContents(const QByteArray &contents)
{
    const std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decode(QByteArrayView(contents));
    const QString name = draft->name();
    draft->dispose();
    return StrategyProjectExport(contents, fileNameFor(name));
}

QString StrategyProjectExport::fileNameFor(const QString &draftName)
{
    QString replaced;
    replaced.reserve(draftName.size());
    for (QChar c : draftName)
        replaced.append(refusedInFileNames(c.unicode()) ? QChar(u'_') : c);
    qsizetype start = 0;
    qsizetype end = replaced.size();
    while (start < end && (replaced[start] == u' ' || replaced[start] == u'.'))
        ++start;
    while (end > start && (replaced[end - 1] == u' ' || replaced[end - 1] == u'.'))
        --end;
    QString name = replaced.mid(start, end - start);
    // A name made only of blanks and full stops, such as " . ", has nothing left at this point.
    if (name.isEmpty())
        name = QStringLiteral("Strategy");
    QString cut;
    qsizetype bytes = 0;
    int points = 0;
    for (qsizetype i = 0; i < name.size() && points < 80;) {
        // A surrogate pair is taken as one step of two units, so the cut never splits a character.
        const qsizetype width = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        const QString point = name.mid(i, width);
        const qsizetype size = point.toUtf8().size();
        // The byte limit can come first: with characters of three bytes it stops after 73 of them
        // (219 bytes), before the 80 code points are reached.
        if (bytes + size > 220)
            break;
        cut += point;
        bytes += size;
        ++points;
        i += width;
    }
    // Keeps a draft named "a.tstrategy" from being proposed as "a.tstrategy.tstrategy".
    if (cut.endsWith(extension, Qt::CaseInsensitive))
        cut.chop(extension.size());
    if (StrategyCodeProject::namesWindowsDevice(cut))
        cut.prepend(u'_');
    return cut + extension;
}

QString StrategyProjectExport::destination(const QString &path)
{
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

QCoro::Task<std::optional<QString>> StrategyProjectExport::save(PickPath pickPath, ConfirmReplace confirmReplace) const
{
    // Copies: the export may be gone by the time the dialogs answer.
    const QByteArray contents = contents_;
    QCoro::Task<std::optional<QString>> picking = pickPath(fileName_);
    const std::optional<QString> picked = co_await std::move(picking);
    if (!picked)
        co_return std::nullopt;
    if (picked->trimmed().isEmpty())
        throw FormatException(QStringLiteral("未取得模型保存路径"));
    const QString target = destination(*picked);
    // Asks only when the extension was added here: picking "a" leads to "a.tstrategy", a path
    // other than the one picked. A picked path that already has the extension goes on without a
    // question.
    if (target != *picked && QFileInfo::exists(target)) {
        QCoro::Task<bool> asking = confirmReplace(target);
        const bool replace = co_await std::move(asking);
        if (!replace)
            co_return std::nullopt;
    }
    // The file work runs on a worker; a failed write leaves an existing
    // file whole.
    QFuture<QString> writing = QtConcurrent::run(
        [](QString path, QByteArray bytes) { return AtomicFileWriter::write(path, bytes); }, target, contents);
    // The worker reports failure as a text, empty on success; it becomes an exception only back in
    // this coroutine.
    const QString error = co_await std::move(writing);
    if (!error.isEmpty())
        throw StateError(error);
    co_return target;
}

} // namespace tavrin
