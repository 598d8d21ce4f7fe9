#pragma once

#include "app/utils/container/lifecycle.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace tavrin {

class RouteScope;

// The dependency container: services and page controllers by type and
// optional tag. One instance serves the process (`instance()`); tests make
// their own. Everything runs on the UI thread.
//
// Lifetimes:
// - `put` registers a ready instance and starts it (`Lifecycle::onInit`);
//   a permanent one is removed only by a forced `remove`.
// - `lazyPut` registers a factory; the instance is made and started on the
//   first `find`. With `recreate`, the factory outlives the route that
//   disposed its instance, and a later `find` makes a fresh one.
// - `create` registers a factory that makes and starts a new instance on
//   every `find`; each is closed with the route current at that `find`
//   (or with the registration when no route is current).
// The first registration under a type and tag wins: a later one is ignored
// (its instance is dropped without being started) and `put` returns the
// registered instance.
//
// Route scopes: while a route's scope is current (`RouteScope::makeCurrent`),
// every registration that is not permanent belongs to that route, and
// disposing the scope closes and removes them, newest first.
class DependencyContainer {
public:
    struct PutOptions {
        QString tag = {};
        bool permanent = false;
    };
    struct LazyOptions {
        QString tag = {};
        bool recreate = false;
    };

    DependencyContainer();
    // Closes and removes everything that is still registered.
    ~DependencyContainer();
    DependencyContainer(const DependencyContainer &) = delete;
    DependencyContainer &operator=(const DependencyContainer &) = delete;

    // The container of the process; made on first use, never destroyed.
    static DependencyContainer &instance();

    template <typename T>
    std::shared_ptr<T> put(std::shared_ptr<T> instance, PutOptions options = {})
    {
        const Key key = keyOf<T>(options.tag);
        if (contains(key))
            return find<T>(options.tag);
        registerInstance(key, held(std::move(instance)), options.permanent);
        return find<T>(options.tag);
    }

    template <typename T, typename Factory>
        requires std::is_convertible_v<std::invoke_result_t<Factory &>, std::shared_ptr<T>>
    void lazyPut(Factory factory, LazyOptions options = {})
    {
        registerFactory(keyOf<T>(options.tag), Kind::Lazy, wrap<T>(std::move(factory)), options.recreate);
    }

    template <typename T, typename Factory>
        requires std::is_convertible_v<std::invoke_result_t<Factory &>, std::shared_ptr<T>>
    void create(Factory factory, const QString &tag = {})
    {
        registerFactory(keyOf<T>(tag), Kind::Create, wrap<T>(std::move(factory)), false);
    }

    // The registered instance; throws StateError naming the type (and tag)
    // when nothing is registered.
    template <typename T>
    std::shared_ptr<T> find(const QString &tag = {})
    {
        return std::static_pointer_cast<T>(resolve(keyOf<T>(tag), true));
    }

    // The registered instance, or null when nothing is registered.
    template <typename T>
    std::shared_ptr<T> tryFind(const QString &tag = {})
    {
        return std::static_pointer_cast<T>(resolve(keyOf<T>(tag), false));
    }

    // Whether an instance or a factory is registered (without making one).
    template <typename T>
    bool isRegistered(const QString &tag = {}) const
    {
        return contains(keyOf<T>(tag));
    }

    // Removes the registration and closes its instances; a permanent one
    // stays unless forced. Answers whether something was removed.
    template <typename T>
    bool remove(const QString &tag = {}, bool force = false)
    {
        return removeKey(keyOf<T>(tag), force);
    }

    // Drops a view's hold on a registered instance, and removes the
    // registration (closing the instance) when the container is then its
    // only holder: a controller that views share lives as long as one of
    // them does, and stops following the feeds behind it with the last.
    // A permanent registration stays.
    template <typename T>
    void release(std::shared_ptr<T> &held, const QString &tag = {})
    {
        held.reset();
        removeUnusedKey(keyOf<T>(tag));
    }

    // Closes and removes every registration, permanent ones too, newest
    // first (tests start from a clean container).
    void reset();

    std::size_t registrationCount() const;

private:
    friend class RouteScope;

    struct Key {
        std::type_index type;
        QString tag;
        friend bool operator<(const Key &a, const Key &b)
        {
            if (a.type != b.type)
                return a.type < b.type;
            return a.tag < b.tag;
        }
    };
    // An instance with its type erased, and its hooks when it has any.
    struct Held {
        std::shared_ptr<void> pointer;
        Lifecycle *hooks = nullptr;
    };
    using Factory = std::function<Held()>;
    enum class Kind { Instance, Lazy, Create };
    struct Data;

    template <typename T>
    static Key keyOf(const QString &tag)
    {
        static_assert(!std::is_const_v<T>, "register the non-const type");
        return Key{std::type_index(typeid(T)), tag};
    }

    template <typename T>
    static Held held(std::shared_ptr<T> instance)
    {
        Lifecycle *hooks = nullptr;
        if constexpr (std::is_base_of_v<Lifecycle, T>)
            hooks = instance.get();
        else if constexpr (std::is_polymorphic_v<T>)
            hooks = dynamic_cast<Lifecycle *>(instance.get());
        return Held{std::shared_ptr<void>(std::move(instance)), hooks};
    }

    template <typename T, typename Make>
    static Factory wrap(Make make)
    {
        return [make = std::move(make)]() mutable { return held(std::shared_ptr<T>(make())); };
    }

    static void start(Lifecycle *hooks);
    static void close(Lifecycle *hooks);

    bool contains(const Key &key) const;
    void registerInstance(const Key &key, Held instance, bool permanent);
    void registerFactory(const Key &key, Kind kind, Factory factory, bool recreate);
    std::shared_ptr<void> resolve(const Key &key, bool required);
    bool removeKey(const Key &key, bool force);
    void removeUnusedKey(const Key &key);

    // Route scopes (see RouteScope).
    unsigned long long openScope();
    void makeScopeCurrent(unsigned long long scope);
    bool isScopeCurrent(unsigned long long scope) const;
    void disposeScope(unsigned long long scope);

    std::unique_ptr<Data> d_;
};

} // namespace tavrin
