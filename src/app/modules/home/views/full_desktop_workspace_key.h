#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrin {

// A mounted workspace (or dashboard) that offers a toolbar for the top bar.
class WorkspaceToolbarProvider {
public:
    virtual ~WorkspaceToolbarProvider() = default;
    // A new toolbar row under the parent, or null when there is none now.
    virtual QWidget *buildToolbar(QWidget *parent) = 0;
};

// The handle the home gives a destination, through which it reaches that
// destination's workspace once it is mounted: the workspace mounts itself
// on the key while it exists and unmounts when it goes.
class FullDesktopWorkspaceKey {
public:
    void mount(WorkspaceToolbarProvider *provider) { provider_ = provider; }
    void unmount(const WorkspaceToolbarProvider *provider)
    {
        if (provider_ == provider)
            provider_ = nullptr;
    }
    // The mounted provider, or null.
    WorkspaceToolbarProvider *state() const noexcept { return provider_; }
    QWidget *buildToolbar(QWidget *parent) const { return provider_ ? provider_->buildToolbar(parent) : nullptr; }

    // A destination whose toolbar changes (a dashboard switching sections)
    // tells the home through its key; the home shows the new toolbar after
    // the next frame.
    void setToolbarChanged(std::function<void()> changed) { toolbarChanged_ = std::move(changed); }
    void notifyToolbarChanged() const
    {
        if (toolbarChanged_)
            toolbarChanged_();
    }

private:
    WorkspaceToolbarProvider *provider_ = nullptr;
    std::function<void()> toolbarChanged_;
};

} // namespace tavrin
