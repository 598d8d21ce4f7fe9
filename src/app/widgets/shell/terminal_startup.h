#pragma once

#include "app/routes/route_definition.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QApplication;

namespace tavrin {

class CredentialStore;
class TavrinDeskApp;

// The start-up of the terminal, the same for the program and for the
// start-up benchmark: settings, the single-instance lock, the process-wide
// services, then the root window on the start screen. Each step completes
// before the next begins.
class TerminalStartup {
public:
    struct Options {
        // Called once, after the start screen painted its first frame.
        std::function<void()> startScreenPainted;
        // Where the tokens are kept: the operating system's credential
        // store unless given.
        std::shared_ptr<CredentialStore> credentials;
        // The key-value store's file: the data folder's unless given.
        QString storeFile;
        // Where each account's chat store goes: the system's documents
        // folder unless given.
        QString documentsFolder;
        // The operator's name for the start screen; run() takes it from
        // the settings file.
        QString companyName;
        // Rows after the route table's; a row named like one of the
        // table's takes its place (tests give bare pages for routes whose
        // pages need more than the test sets up).
        std::vector<RouteDefinition> moreRoutes;
        // The folder of the built-in Python runtime: the bundle's, beside
        // the running terminal, unless given.
        std::optional<QString> quantRuntimeDirectory;
    };

    // Runs the terminal in the application and answers the process's exit
    // code: 0 when another instance holds the lock (nothing is shown), the
    // code of a start-up failure (StartupFailure), or the event loop's.
    static int run(QApplication &app, Options options = {});

    // What run() does before its event loop, apart from the loop itself:
    // the key table, the settings file, the single-instance lock, the
    // process-wide services and the starting theme. Answers the exit code
    // when the start ends there (another instance, a bad settings file, a
    // data folder that cannot be written); nothing when it goes on.
    static std::optional<int> prepareProcess(QApplication &app, Options &options);

    // The root window as run() opens it once the process is prepared:
    // openRootWindow, handed to the desktop window controller and shown.
    static QCoro::Task<std::unique_ptr<TavrinDeskApp>> openAndShow(Options options);

    // The steps after the lock: the key-value store, the user record, the
    // API clients, the global service (which signs the stored user in), then
    // the root window on the start screen, not yet shown. The settings must
    // be installed (AppConfig) before.
    static QCoro::Task<std::unique_ptr<TavrinDeskApp>> openRootWindow(Options options);

    TerminalStartup() = delete;
};

} // namespace tavrin
