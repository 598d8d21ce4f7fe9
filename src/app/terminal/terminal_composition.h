#pragma once

class QApplication;

namespace tavrin {

// The terminal as its program composes it: the services that show web
// pages (the account pages' terms and privacy pages, the funding dialog's
// broker page), then the start-up. The program runs it, and so does the
// road test, so that both meet the same terminal.
class TerminalComposition {
public:
    // Registers the process-wide services that need the web view; the
    // application object must exist.
    static void installWebPages();

    // installWebPages(), then the terminal's start-up in the application
    // until its event loop ends; answers the process's exit code.
    static int run(QApplication &app);

    TerminalComposition() = delete;
};

} // namespace tavrin
