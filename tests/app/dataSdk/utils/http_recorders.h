/*
 * Stores what the HTTP clients do to their surroundings in public lists, flags and counters that a
 * test reads after a call. Information also flows the other way: the current route, the language
 * and the signed-in flag are handed back to callers, so a test sets them before it sends. Entries
 * are appended in the order of the calls and the recorders never clear them, so several calls in
 * one test add up.
 */
#pragma once

#include "app/dataSdk/utils/http_app_state.h"
#include "app/dataSdk/utils/http_crash_reporting.h"
#include "app/dataSdk/utils/http_event_listener.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/utils/clock/clock.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/notice/app_notice.h"

#include <QList>
#include <QStringList>

#include <chrono>

namespace tavrin::test {

// Simple recording stand-ins for what the shell and the global service
// implement; the network itself is always real.
class RecordingNotice : public AppNotice {
public:
    QStringList texts;
    // Grows together with texts, so equal indexes belong to the same notice.
    QList<std::chrono::milliseconds> durations;
    void showNotice(const QString &text, std::chrono::milliseconds duration) override
    {
        texts << text;
        durations << duration;
    }
};

class CurrentRouteNavigation : public AppNavigation {
public:
    QString current = QStringLiteral("/home");
    // Filled by replaceAll alone; a push changes the current route without leaving an entry here.
    QStringList replacedWith;
    void push(const QString &route, const QVariant &) override { current = route; }
    void replaceAll(const QString &route, const QVariant &) override
    {
        replacedWith << route;
        current = route;
    }
    bool back() override { return false; }
    QString currentRouteName() const override { return current; }
};

class RecordingAppState : public HttpAppState {
public:
    QString language = QStringLiteral("zh-CN");
    bool signedIn = false;
    int signOuts = 0;
    QString languageTag() const override { return language; }
    bool isSignedIn() const override { return signedIn; }
    void setSignedOut() override
    {
        // The count rises even when nobody was signed in, so a test can see a sign-out that
        // changed nothing.
        signedIn = false;
        ++signOuts;
    }
};

// The attempts of a client with their times on the system clock.
class RecordingListener : public HttpEventListener {
public:
    // Each event has its own list. Entries of started and headers match by index, as do those of
    // failed and failureKinds.
    QList<qint64> started;
    QList<qint64> sent;
    QList<qint64> ended;
    QList<qint64> failed;
    QList<HttpFailureKind> failureKinds;
    QList<HttpHeaders> headers;

    void callStart(const HttpCallInfo &call) override
    {
        // Asks for the clock in force at this moment, so under a test's override the times are
        // virtual.
        started << Clock::current().nowMs();
        headers << call.headers;
    }
    void requestSent(const HttpCallInfo &) override { sent << Clock::current().nowMs(); }
    void callEnd(const HttpCallInfo &, const HttpResponse &, qint64) override { ended << Clock::current().nowMs(); }
    void callFailed(const HttpCallInfo &, const HttpFailure &failure) override
    {
        failed << Clock::current().nowMs();
        failureKinds << failure.kind();
    }
};

class RecordingCrashReporting : public HttpCrashReporting {
public:
    QList<HttpBreadcrumb> breadcrumbs;
    QList<HttpFailedRequestReport> reports;
    void addHttpBreadcrumb(const HttpBreadcrumb &breadcrumb) override { breadcrumbs << breadcrumb; }
    void reportFailedRequest(const HttpFailedRequestReport &report) override { reports << report; }
};

} // namespace tavrin::test
