#include "app/dataSdk/ws/app_lifecycle_observer.h"

#include <algorithm>

namespace tavrin {

std::vector<AppLifecycleObserver *> &AppLifecycle::observers()
{
    static std::vector<AppLifecycleObserver *> list;
    return list;
}

void AppLifecycle::addObserver(AppLifecycleObserver *observer)
{
    auto &list = observers();
    if (observer && std::find(list.begin(), list.end(), observer) == list.end())
        list.push_back(observer);
}

void AppLifecycle::removeObserver(AppLifecycleObserver *observer)
{
    auto &list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void AppLifecycle::notify(AppLifecycleState state)
{
    // An observer may remove itself (or another) while it is told.
    const std::vector<AppLifecycleObserver *> snapshot = observers();
    for (AppLifecycleObserver *observer : snapshot) {
        const auto &list = observers();
        if (std::find(list.begin(), list.end(), observer) != list.end())
            observer->didChangeAppLifecycleState(state);
    }
}

} // namespace tavrin
