#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tavrin {

// The dialog that names a new code file or gives the active file a new
// path. It closes only on a path the project allows that no file has
// (and, creating, while fewer than 40 files exist); otherwise it shows the
// refusal under the field until the text changes. Gives the trimmed path.
QCoro::Task<std::optional<QString>> askSourceFilePath(QWidget *context, bool rename, QString initialPath,
                                                      QStringList existingPaths);

} // namespace tavrin
