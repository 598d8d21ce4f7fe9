#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>


namespace tavrin {

// The tab row of the sample panels: translated tab names, the current one
// on a highlighted ground over a 2-pixel accent line. A tap reports the
// tab's source name; the owner makes it current and builds again.
class QuantSampleTabs : public QWidget {
    Q_OBJECT
public:
    QuantSampleTabs(const QStringList &tabs, const QString &current, bool equalWidths,
                    std::function<void(const QString &)> onTap, QWidget *parent = nullptr);
};

} // namespace tavrin
