#pragma once

#include <QString>

namespace tavrin {

// Why the terminal could not start, and how it says so: one line on the
// standard error stream and, when there is a display to show it on, a
// message box; the process then ends with the code of the kind (the
// sysexits.h codes, so scripts and service managers can tell them apart).
class StartupFailure {
public:
    enum class Kind {
        // The settings file cannot be read or holds a wrong value.
        badConfiguration,
        // The data folder (lock file, stored settings) cannot be written.
        unwritableDataFolder,
        // Any other failure of a start-up step.
        internalError,
    };

    // 78 (EX_CONFIG), 73 (EX_CANTCREAT), 70 (EX_SOFTWARE).
    static int exitCode(Kind kind);
    // The translated headline of the kind.
    static QString headline(Kind kind);

    // Writes the headline and the detail to stderr, shows them in a
    // message box when the platform has a display, and answers the exit
    // code. Needs the application object.
    static int report(Kind kind, const QString &detail);

    StartupFailure() = delete;
};

} // namespace tavrin
