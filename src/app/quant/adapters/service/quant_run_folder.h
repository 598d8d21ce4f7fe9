#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Where a run's files lie: "<host directory>/runs/<folder name>". Run ids
// ("run:<microseconds>:<random>") hold ":", which Windows refuses in file
// names, so the folder name is the id with every character other than
// ASCII letters, digits, "-", ".", "_" and "~" percent-encoded as UTF-8
// ("run%3A17%3A5"). The mapping is one to one: a name maps back only when
// it is exactly the encoding of its decoded id.
QString quantRunFolderName(const QString &runId);
std::optional<QString> quantRunIdFromFolderName(const QString &folderName);
QString quantRunDirectory(const QString &hostDirectory, const QString &runId);

} // namespace tavrin
