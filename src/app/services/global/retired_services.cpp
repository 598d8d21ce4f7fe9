#include "app/services/global/retired_services.h"

#include <set>

namespace tavrin {

namespace {

// Ordered by the instances' ownership, so an entry never matches a later
// object at the same address.
using Registry = std::set<std::weak_ptr<void>, std::owner_less<std::weak_ptr<void>>>;

Registry &registry()
{
    static Registry entries;
    return entries;
}

} // namespace

bool RetiredServices::isRetired(const std::shared_ptr<void> &service)
{
    return registry().contains(std::weak_ptr<void>(service));
}

void RetiredServices::markRetired(const std::shared_ptr<void> &service)
{
    Registry &entries = registry();
    std::erase_if(entries, [](const std::weak_ptr<void> &entry) { return entry.expired(); });
    entries.insert(std::weak_ptr<void>(service));
}

} // namespace tavrin
