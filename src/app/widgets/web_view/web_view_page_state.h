#pragma once

#include <QString>

namespace tavrin {

// What the web page shows, apart from the web view itself: load progress
// (0 to 1), the failed flag, the title, whether the embedded view is ready
// and whether a browser launch is under way or has succeeded. Each step is
// one event of the page's life; the page redraws after each.
class WebViewPageState {
public:
    // Titles the page sets itself (English source texts; the page
    // translates them when it shows them).
    static QString unavailableTitle() { return QStringLiteral("WebView2 unavailable"); }
    static QString pageErrorTitle() { return QStringLiteral("Web page error"); }
    static QString invalidUrlTitle() { return QStringLiteral("Invalid URL"); }

    explicit WebViewPageState(QString pageAddress);

    double progress() const noexcept { return progress_; }
    bool failed() const noexcept { return failed_; }
    const QString &title() const noexcept { return title_; }
    bool ready() const noexcept { return ready_; }
    bool launchAttempted() const noexcept { return launchAttempted_; }
    // Both progress lines show only while a load is under way.
    bool showsProgress() const noexcept { return progress_ < 1.0; }

    // Embedded set-up.
    void setUpStarted();
    void setUpSucceeded();
    void setUpFailed();

    // The web view's reports. An empty address falls back to the page's.
    void loadStarted(const QString &address);
    void progressChanged(int percent);
    void loadStopped(const QString &pageTitle, const QString &address);
    void loadFailed();

    // Browser launch: false when one is under way or has succeeded.
    bool beginLaunch();
    void launchInvalid();
    // The launcher refused the address (the text of the address tried).
    void launchRefused(const QString &addressTried);

private:
    QString pageAddress_;
    double progress_ = 0.0;
    bool failed_ = false;
    QString title_;
    bool ready_ = false;
    bool launchAttempted_ = false;
};

} // namespace tavrin
