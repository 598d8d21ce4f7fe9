#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// The last laid-out rectangle of each panel frame, in workspace coordinates,
// in the order the panels were first recorded (the order in which drop
// targets are tried). Overwriting keeps an entry's place.
class PanelRectMap {
public:
    using Entry = std::pair<QString, QRectF>;

    void set(const QString &panelId, const QRectF &rect);
    void remove(const QString &panelId);
    std::optional<QRectF> value(const QString &panelId) const;

    const std::vector<Entry> &entries() const noexcept { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace tavrin
