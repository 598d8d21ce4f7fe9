#pragma once

#include "app/utils/async/shared_operation.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace tavrin {

// The local state files of a live run: written whole through a temporary
// twin, one write chain per path, read only after the writes started
// before the read.
namespace QuantStateFile {

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxBytes = qint64(64) * 1024 * 1024;

struct Read {
    bool exists = false;          // the file itself
    bool temporaryExists = false; // its "<path>.tmp" twin
    bool tooLarge = false;
    QByteArray bytes;
};

// The file's folder is created (with its parents) first; throws a
// FileSystemException when that or the reading fails.
QCoro::Task<Read> read(QString path);
// "<path>.tmp", flushed to the disk, renamed onto the path, the folder
// synced: done only once durable. Throws a FileSystemException.
QCoro::Task<void> write(QString path, QByteArray bytes);

// The path's file in `folder` under the support directory, named by the
// lower-case hex SHA-256 of `key` and ".json"; the folder is created.
QString locate(const QString &supportDirectory, const QString &folder, const QByteArray &key);

// Per path, the tail of its write chain; the tail never fails.
using Chains = QHash<QString, SharedOperation<void>>;

QCoro::Task<void> waitFor(Chains &chains, const QString &path);

namespace detail {

template <typename T>
QCoro::Task<void> swallowResult(SharedOperation<T> step)
{
    try {
        co_await step.join();
    } catch (...) {
    }
}

template <typename T, typename Step>
QCoro::Task<T> after(std::optional<SharedOperation<void>> previous, Step step)
{
    if (previous)
        co_await previous->join();
    if constexpr (std::is_void_v<T>)
        co_await step();
    else
        co_return co_await step();
}
} // namespace detail

// Runs `step` (a callable returning QCoro::Task<T>) after every step of
// this path that started before it, and waits for it: the caller sees the
// step's own failure, while later steps go on regardless.
template <typename T, typename Step>
QCoro::Task<T> chain(Chains &chains, QString path, Step step)
{
    std::optional<SharedOperation<void>> previous;
    if (const auto found = chains.constFind(path); found != chains.cend())
        previous = *found;
    QCoro::Task<T> work = detail::after<T>(std::move(previous), std::move(step));
    SharedOperation<T> running(std::move(work));
    QCoro::Task<void> tail = detail::swallowResult<T>(running);
    chains.insert(path, SharedOperation<void>(std::move(tail)));
    if constexpr (std::is_void_v<T>)
        co_await running.join();
    else
        co_return co_await running.join();
}

} // namespace QuantStateFile

} // namespace tavrin
