#pragma once

#include "app/services/global/service_cleanup.h"
#include "app/utils/container/dependency_container.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

// One service that exists per signed-in account: how the sign-in makes and
// registers it, the load it starts afterwards, and how it is retired.
struct AccountServiceRow {
    // Names the service in log lines.
    QString name;
    // Where it stands in the retire order (lowest first); independent of
    // the creation order, which is the table's.
    int retireRank = 0;
    // Makes the service for the user id and registers it permanently,
    // which starts it.
    std::function<void(const QString &userId)> create;
    // The first load after the sign-in (may be empty); started, not awaited.
    std::function<QCoro::Task<void>()> firstLoad;
    // Where the first load starts among all first loads of the sign-in
    // (lowest first; equal ranks keep their table order). The loads share
    // one request queue, so the start order is the order of the requests.
    int firstLoadRank = 0;
    // The retire function of the instance registered now.
    std::function<std::function<void()>()> captureRetire;

    AccountServiceRow &withFirstLoadRank(int rank) &
    {
        firstLoadRank = rank;
        return *this;
    }
    AccountServiceRow &&withFirstLoadRank(int rank) &&
    {
        firstLoadRank = rank;
        return std::move(*this);
    }
};

// The per-account services in creation order: a service looks up in the
// container only those created before it.
using AccountServiceTable = std::vector<AccountServiceRow>;

// A row for the service type T. make builds the instance for the user id;
// firstLoad (optional) is given the registered instance; close (optional)
// runs before the container removes it.
template <typename T>
AccountServiceRow accountServiceRow(QString name, int retireRank,
                                    std::function<std::shared_ptr<T>(const QString &userId)> make,
                                    std::function<QCoro::Task<void>(std::shared_ptr<T>)> firstLoad = {},
                                    std::function<void(T &)> close = {})
{
    AccountServiceRow row;
    row.name = std::move(name);
    row.retireRank = retireRank;
    row.create = [make = std::move(make)](const QString &userId) {
        DependencyContainer::instance().put<T>(make(userId), {.permanent = true});
    };
    if (firstLoad) {
        row.firstLoad = [firstLoad = std::move(firstLoad)] {
            return firstLoad(DependencyContainer::instance().find<T>());
        };
    }
    row.captureRetire = [close = std::move(close)] { return captureServiceCleanup<T>(close); };
    return row;
}

// The services of a signed-in account as the terminal has them: the chat
// store over "<documentsDirectory>/<user id>.sqlite" (the documents folder
// of the system when empty), the notification counts, the notice
// presentation, the live-support availability, the wallet, the chat
// synchronisation and the realtime connection.
AccountServiceTable standardAccountServices(QString documentsDirectory = {});

} // namespace tavrin
