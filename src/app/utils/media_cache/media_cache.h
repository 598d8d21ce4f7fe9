#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The chat media cache: the folder "chat_cache" under the temporary folder,
// through which every picked image, video, thumbnail and recording passes
// before it is uploaded. Cached files are named by a new random UUID, "_"
// and the source file's name. The file work runs on a worker thread; a
// file-system failure (unreadable source, full disk) fails the returned
// task with a FileSystemException.

// The cache folder's path; the folder exists afterwards.
QCoro::Task<QString> getCacheDirPath();

// Copies the file into the cache and gives the copy's path; the source is
// left as it is.
QCoro::Task<QString> copFileToCache(QString path);

// Like copFileToCache, but a ".jpg" or ".jpeg" file (in any case) is
// decoded and written again as a JPEG of quality 80 (an image that cannot
// be decoded fails). Gives the cached file's path.
QCoro::Task<QString> compressImage(QString path);

// Deletes the file; a missing file fails the task.
QCoro::Task<> deleteFile(QString path);

} // namespace tavrin
