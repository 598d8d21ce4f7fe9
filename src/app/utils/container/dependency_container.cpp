/*
 * Registrations live in one map by type and tag, and resolve turns one into an instance, making it
 * through the factory when needed. A serial number identifies a registration, so code that has run
 * a factory can tell whether the one it knew is still there. While a scope is current,
 * registrations that are not permanent and instances made by create are also listed under it, and
 * disposeScope goes back through that list. Factories and hooks may call back into the container,
 * so the order of bookkeeping and calls matters throughout.
 */
#include "app/utils/container/dependency_container.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define TAVRIN_HAS_CXXABI 1
#endif

namespace tavrin {

namespace {

QString typeName(const std::type_index &type)
{
#ifdef TAVRIN_HAS_CXXABI
    int status = 0;
    char *readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && readable) {
        QString name = QString::fromUtf8(readable);
        std::free(readable);
        return name;
    }
    std::free(readable);
#endif
    return QString::fromUtf8(type.name());
}

} // namespace

struct DependencyContainer::Data {
    struct Entry {
        Kind kind = Kind::Instance;
        // Null for a Lazy entry until its first find, and for a Create entry throughout.
        Held instance;
        Factory factory;
        bool permanent = false;
        bool recreate = false;
        bool making = false;
        unsigned long long scope = 0;  // the route scope it belongs to; 0 for none
        unsigned long long serial = 0; // identity and registration order
        std::vector<Held> made;        // `create` instances made while no route was current
    };
    // A registration of a scope, found again by key and serial (it may have
    // been removed or replaced since).
    struct EntryRef {
        Key key;
        unsigned long long serial;
    };
    using ScopeItem = std::variant<EntryRef, Held>;

    std::map<Key, Entry> entries;
    std::map<unsigned long long, std::vector<ScopeItem>> scopes;
    unsigned long long currentScope = 0;
    unsigned long long nextSerial = 1;
    unsigned long long nextScope = 1;

    // Null when the key is gone or belongs to a later registration. After a key is registered with
    // serial 4, removed and registered again with serial 9, a lookup with 4 finds nothing.
    Entry *entryWith(const Key &key, unsigned long long serial)
    {
        const auto it = entries.find(key);
        return it != entries.end() && it->second.serial == serial ? &it->second : nullptr;
    }

    void record(unsigned long long scope, ScopeItem item)
    {
        const auto it = scopes.find(scope);
        if (it != scopes.end())
            it->second.push_back(std::move(item));
    }
};

namespace {

QString describe(const std::type_index &type, const QString &tag)
{
    if (tag.isEmpty())
        return QStringLiteral("\"%1\"").arg(typeName(type));
    return QStringLiteral("\"%1\" with tag \"%2\"").arg(typeName(type), tag);
}

} // namespace

DependencyContainer::DependencyContainer() : d_(std::make_unique<Data>()) {}

DependencyContainer::~DependencyContainer()
{
    reset();
}

DependencyContainer &DependencyContainer::instance()
{
    // Never destroyed: the process-wide services are not closed at exit,
    // after the event loop and the application object have gone.
    static auto *const container = new DependencyContainer;
    return *container;
}

void DependencyContainer::start(Lifecycle *hooks)
{
    if (hooks)
        hooks->start();
}

void DependencyContainer::close(Lifecycle *hooks)
{
    if (!hooks)
        return;
    // A failing close hook must not stop the removal of the others.
    try {
        hooks->close();
    } catch (const std::exception &error) {
        Log::e(QStringLiteral("Container: a close hook failed"), &error);
    } catch (...) {
        Log::e(QStringLiteral("Container: a close hook failed"));
    }
}

bool DependencyContainer::contains(const Key &key) const
{
    return d_->entries.contains(key);
}

std::size_t DependencyContainer::registrationCount() const
{
    return d_->entries.size();
}

void DependencyContainer::registerInstance(const Key &key, Held instance, bool permanent)
{
    if (!instance.pointer)
        throw ArgumentError(QStringLiteral("no instance to register as %1").arg(describe(key.type, key.tag)));
    if (contains(key))
        return;
    Data::Entry entry;
    entry.kind = Kind::Instance;
    entry.instance = instance;
    entry.permanent = permanent;
    // Scope 0 keeps a permanent instance off the route's list, so disposing that route passes it
    // by.
    entry.scope = permanent ? 0 : d_->currentScope;
    entry.serial = d_->nextSerial++;
    if (entry.scope)
        d_->record(entry.scope, Data::EntryRef{key, entry.serial});
    d_->entries.emplace(key, std::move(entry));
    start(instance.hooks);
}

void DependencyContainer::registerFactory(const Key &key, Kind kind, Factory factory, bool recreate)
{
    if (contains(key))
        return;
    Data::Entry entry;
    entry.kind = kind;
    entry.factory = std::move(factory);
    entry.recreate = recreate;
    entry.scope = d_->currentScope;
    entry.serial = d_->nextSerial++;
    if (entry.scope)
        d_->record(entry.scope, Data::EntryRef{key, entry.serial});
    d_->entries.emplace(key, std::move(entry));
}

std::shared_ptr<void> DependencyContainer::resolve(const Key &key, bool required)
{
    const auto it = d_->entries.find(key);
    if (it == d_->entries.end()) {
        if (required)
            throw StateError(QStringLiteral("%1 is not registered").arg(describe(key.type, key.tag)));
        return {};
    }
    Data::Entry &entry = it->second;
    // A Create entry has no stored instance, so it goes on to its factory on each find.
    if (entry.kind == Kind::Instance || entry.instance.pointer)
        return entry.instance.pointer;
    // If A needs B and B needs A, the inner find of A arrives here while A is still being made and
    // throws; as the error passes out through both resolves, they clear their flags.
    if (entry.making)
        throw StateError(QStringLiteral("%1 needs itself to be made").arg(describe(key.type, key.tag)));

    // The factory may register, find and remove other things, this one
    // included: call a copy and look the registration up again afterwards.
    const Kind kind = entry.kind;
    const unsigned long long serial = entry.serial;
    // Being a copy, it also starts from the state it was registered with: a counter captured by
    // value and raised in the factory does not carry over to the next find.
    const Factory factory = entry.factory;
    entry.making = true;
    Held made;
    try {
        made = factory();
        if (!made.pointer)
            throw StateError(QStringLiteral("the factory of %1 made nothing").arg(describe(key.type, key.tag)));
    } catch (...) {
        // Lets a later find try the factory again instead of reporting a cycle.
        if (Data::Entry *again = d_->entryWith(key, serial))
            again->making = false;
        throw;
    }

    Data::Entry *registered = d_->entryWith(key, serial);
    if (registered)
        registered->making = false;
    if (kind == Kind::Lazy && registered) {
        registered->instance = made;
        // An entry with no route passes to the current one, which will close this instance; one
        // that already has a route stays with it. Registered under scope 1 and disposed with it,
        // the entry stands at 0, and a find under scope 2 makes it belong to 2.
        if (registered->recreate && registered->scope == 0 && d_->currentScope) {
            registered->scope = d_->currentScope;
            d_->record(registered->scope, Data::EntryRef{key, serial});
        }
    } else if (kind == Kind::Create) {
        if (d_->currentScope)
            d_->record(d_->currentScope, made);
        else if (registered)
            registered->made.push_back(made);
    }
    // The instance is stored and the flag cleared by now, so a lazy object's onInit can find
    // itself.
    start(made.hooks);
    return made.pointer;
}

bool DependencyContainer::removeKey(const Key &key, bool force)
{
    const auto it = d_->entries.find(key);
    if (it == d_->entries.end() || (it->second.permanent && !force))
        return false;
    // Out of the map first: a close hook that registers the type again
    // makes a new registration instead of finding the closing one.
    Data::Entry entry = std::move(it->second);
    d_->entries.erase(it);
    // The local entry keeps the instances alive until their hooks have run, even when nobody else
    // holds them.
    for (auto made = entry.made.rbegin(); made != entry.made.rend(); ++made)
        close(made->hooks);
    close(entry.instance.hooks);
    return true;
}

void DependencyContainer::removeUnusedKey(const Key &key)
{
    const auto it = d_->entries.find(key);
    // One reference left means the container's own. With two views the count is 3: the first
    // release leaves 2 and removes nothing, the second leaves 1. Factory entries are left alone.
    if (it != d_->entries.end() && it->second.kind == Kind::Instance && it->second.instance.pointer.use_count() == 1)
        removeKey(key, false);
}

void DependencyContainer::reset()
{
    d_->currentScope = 0;
    for (auto &[id, items] : d_->scopes) {
        // The list is emptied but the scope stays open, so its id can still be made current and
        // disposed later. Just the create instances are closed here; the registrations follow in
        // the loop below.
        std::vector<Data::ScopeItem> taken = std::exchange(items, {});
        for (auto item = taken.rbegin(); item != taken.rend(); ++item) {
            if (const Held *made = std::get_if<Held>(&*item))
                close(made->hooks);
        }
    }
    while (!d_->entries.empty()) {
        // Sought afresh each round because a close hook may add or remove entries.
        const auto newest = std::max_element(d_->entries.begin(), d_->entries.end(),
            [](const auto &a, const auto &b) { return a.second.serial < b.second.serial; });
        const Key key = newest->first;
        removeKey(key, true);
    }
}

unsigned long long DependencyContainer::openScope()
{
    const auto id = d_->nextScope++;
    d_->scopes.emplace(id, std::vector<Data::ScopeItem>{});
    return id;
}

void DependencyContainer::makeScopeCurrent(unsigned long long scope)
{
    // A scope already disposed leaves the current one unchanged.
    if (d_->scopes.contains(scope))
        d_->currentScope = scope;
}

bool DependencyContainer::isScopeCurrent(unsigned long long scope) const
{
    return scope != 0 && d_->currentScope == scope;
}

void DependencyContainer::disposeScope(unsigned long long scope)
{
    const auto it = d_->scopes.find(scope);
    if (it == d_->scopes.end())
        return;
    // Taken out before any hook runs, so a hook that disposes this scope again returns at once,
    // and one that registers something does not add to the list being walked.
    const std::vector<Data::ScopeItem> items = std::move(it->second);
    d_->scopes.erase(it);
    if (d_->currentScope == scope)
        d_->currentScope = 0;

    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (const Held *made = std::get_if<Held>(&*item)) {
            close(made->hooks);
            continue;
        }
        const auto &ref = std::get<Data::EntryRef>(*item);
        Data::Entry *entry = d_->entryWith(ref.key, ref.serial);
        if (!entry || entry->scope != scope || entry->permanent)
            continue;
        if (entry->recreate) {
            // The factory stays; the next find makes a fresh instance.
            const Held instance = std::exchange(entry->instance, {});
            // Set before the hook runs, so a hook that finds the type again gets a fresh instance.
            // The entry is not used after the hook, which may remove it.
            entry->scope = 0;
            close(instance.hooks);
        } else {
            removeKey(ref.key, false);
        }
    }
}

} // namespace tavrin
