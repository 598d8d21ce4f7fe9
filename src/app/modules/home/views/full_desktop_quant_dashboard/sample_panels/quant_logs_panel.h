#pragma once

#include <QWidget>

namespace tavrin {

// The fixed run log of the sample strategy: a bar whose "clear" and
// "export" are labels only, over three entries of time, level and message.
class QuantLogsPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuantLogsPanel(QWidget *parent = nullptr);
};

} // namespace tavrin
