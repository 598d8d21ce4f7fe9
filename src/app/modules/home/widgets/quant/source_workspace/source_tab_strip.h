#pragma once

#include "app/widgets/desktop_kit/keyed_layout_rows.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace tavrin {

// The workspace's tab strip: one tab per open path (the last segment, " •"
// when modified, a close icon), scrolling sideways, then the new-file icon.
class SourceTabStrip : public QWidget {
public:
    struct Actions {
        std::function<void(const QString &)> activate;
        std::function<void(const QString &)> close;
        std::function<void()> create;
    };

    SourceTabStrip(Actions actions, QWidget *parent = nullptr);
    void show(const QStringList &openPaths, const QString &activePath, const std::function<bool(const QString &)> &modified);

private:
    QWidget *tab(const QString &path, bool active, bool modified);

    Actions actions_;
    QWidget *tabs_ = nullptr;
    QHBoxLayout *tabRow_ = nullptr;
    std::optional<KeyedLayoutRows> tabRows_;
};

} // namespace tavrin
