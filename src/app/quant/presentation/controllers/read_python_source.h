#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The text of a source file the user chose, read on a worker: at most
// 1 MiB of strict UTF-8. A larger file fails with ArgumentError "源码超过
// 1 MiB", malformed UTF-8 with FormatException, a file that cannot be read
// with the file system's failure.
QCoro::Task<QString> readPythonSource(QString path);

} // namespace tavrin
