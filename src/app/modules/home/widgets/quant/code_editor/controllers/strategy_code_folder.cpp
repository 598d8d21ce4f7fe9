#include "app/modules/home/widgets/quant/code_editor/controllers/strategy_code_folder.h"

#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace tavrin {

namespace {

// A worker's answer: the text read, or the reason it failed.
struct Answer {
    std::optional<QString> text;
    QString failure;
};

Answer readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {.text = std::nullopt, .failure = file.errorString()};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return {.text = std::nullopt, .failure = QStringLiteral("The file is not UTF-8")};
    return {.text = std::move(text), .failure = {}};
}

QString writeFile(const QString &folder, const QString &name, const QString &text)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot create ") + folder;
    QSaveFile file(QDir(folder).filePath(name));
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString StrategyCodeFolder::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("strategy_code"));
}

QCoro::Task<std::optional<QString>> StrategyCodeFolder::read(QString name) const
{
    const QString path = QDir(path_).filePath(name);
    QFuture<Answer> reading = QtConcurrent::run([path] { return readFile(path); });
    Answer answer = co_await reading;
    if (!answer.failure.isEmpty())
        throw StateError(answer.failure);
    co_return std::move(answer.text);
}

QCoro::Task<void> StrategyCodeFolder::write(QString name, QString text) const
{
    const QString folder = path_;
    QFuture<QString> writing = QtConcurrent::run([folder, name, text] { return writeFile(folder, name, text); });
    const QString failure = co_await writing;
    if (!failure.isEmpty())
        throw StateError(failure);
}

} // namespace tavrin
