#pragma once

namespace tavrin {

// The start and close hooks of an object held by the dependency container.
// A service or controller derives from it to take part: the container runs
// `onInit` once when it registers a ready instance or makes one from a
// factory, and `onClose` once when it removes that instance (by `remove`,
// with the route that registered it, or at reset). Objects that do not
// derive from it are held without hooks.
class Lifecycle {
public:
    virtual ~Lifecycle() = default;

    bool isInitialized() const noexcept { return initialized_; }
    bool isClosed() const noexcept { return closed_; }

protected:
    Lifecycle() = default;
    Lifecycle(const Lifecycle &) = delete;
    Lifecycle &operator=(const Lifecycle &) = delete;

    virtual void onInit() {}
    virtual void onClose() {}

private:
    friend class DependencyContainer;

    void start()
    {
        if (initialized_ || closed_)
            return;
        initialized_ = true;
        onInit();
    }
    void close()
    {
        if (!initialized_ || closed_)
            return;
        closed_ = true;
        onClose();
    }

    bool initialized_ = false;
    bool closed_ = false;
};

} // namespace tavrin
