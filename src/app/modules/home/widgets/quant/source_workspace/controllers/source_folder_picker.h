#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// The folder chooser of the project import and export: the operating
// system's folder dialog on screen, a stand-in in tests. It may not run an
// event loop of its own.
class SourceFolderPicker {
public:
    virtual ~SourceFolderPicker() = default;
    // The folder chosen, or nothing when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> pickFolder(QString title) = 0;
};

} // namespace tavrin
