#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace tavrin {

// The tappable areas a painted view marked in its last paint, by name.
class DetailTapAreas {
public:
    void clear() { areas_.clear(); }
    void mark(const QString &name, const QRectF &area, std::function<void()> onTap, bool enabled = true);

    bool has(const QString &name) const;
    bool isEnabled(const QString &name) const;
    // Runs the first enabled area of the name; false when there is none.
    bool tap(const QString &name) const;
    // Runs the innermost (last marked) area under the point when it is
    // enabled; answers whether an area was there at all.
    bool tapAt(const QPointF &point) const;

private:
    struct Area {
        QString name;
        QRectF rect;
        std::function<void()> onTap;
        bool enabled = true;
    };
    QList<Area> areas_;
};

} // namespace tavrin
