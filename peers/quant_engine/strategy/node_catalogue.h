#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tavrin {

// What the engine knows of one node kind of a strategy: its input and output
// ports and its settings with their defaults. Settings outside this list are
// refused; the editor's own keys that change nothing ("label") are allowed.
struct NodeKind {
    QString kind;
    QStringList inputs;
    QStringList outputs;
    std::vector<std::pair<QString, QString>> defaults;
};

class NodeCatalogue {
public:
    static const std::vector<NodeKind> &kinds();
    static const NodeKind *find(const QString &kind);
    // Kinds a backtest evaluates ("quotes" is live only).
    static bool runsInBacktest(const QString &kind);
};

} // namespace tavrin
