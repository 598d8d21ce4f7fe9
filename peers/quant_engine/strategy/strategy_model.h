#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// One node of a run request's strategy, its settings resolved: every
// parameter reference ("$fast_period") replaced by the parameter's value,
// the kind's defaults filled in.
struct StrategyNode {
    QString id;
    QString kind;
    QHash<QString, QString> settings;
    QHash<QString, QString> literals;
    QStringList inputs; // "and"/"or" by their input count, "function" by its function
    QString path;       // "request.strategy.nodes.N", for refusals

    const QString &setting(const QString &key) const;
};

// Where an input port takes its value from: another node's output port.
struct StrategySource {
    int node = -1;
    int port = -1;
};

// A run request ("desk.strategy-run-request" version 2, or the optimisation
// form) checked before anything runs. Reading refuses, with a code and the
// path of the faulty value: an unknown kind ("unsupported_kind"), a setting
// the kind does not have or a value outside its choices ("unsupported_setting"
// / "invalid_value"), a capability the engine lacks ("missing_capability"),
// a wire to an unknown node or port ("invalid_wire"), a cycle that no delay
// node breaks ("cyclic_strategy").
class StrategyModel {
public:
    static StrategyModel read(const JsonObject &request, const QString &path);
    // The model of a live rule session, in the run request's form with the
    // strategy's keys at `path` itself (the live model is the strategy):
    // the same checks, and "quotes" nodes are read too.
    static StrategyModel readLive(const JsonObject &request, const QString &path);

    const std::vector<StrategyNode> &nodes() const noexcept { return nodes_; }
    // Node indices in evaluation order: every node after its sources, a
    // delay node's input read at the end of the bar.
    const std::vector<int> &order() const noexcept { return order_; }
    // The action nodes in the request's policy order.
    const std::vector<int> &policies() const noexcept { return policies_; }
    std::optional<StrategySource> source(int node, const QString &input) const;
    const QString &context(const QString &key) const;
    // The output ports of a node's kind.
    static QStringList outputs(const QString &kind);
    static const QStringList &inputs(const StrategyNode &node) { return node.inputs; }
    // The expression tree of a user function ("compiledFunctions"), or null.
    const JsonObject *function(const QString &id) const;
    int portIndex(int node, const QString &output) const;
    const JsonObject &request() const noexcept { return request_; }
    // The parameter values of the request, id to text, in their order.
    const std::vector<std::pair<QString, QString>> &parameters() const noexcept { return parameters_; }

    // The same model with other parameter values (an optimisation trial).
    StrategyModel withParameters(const std::vector<std::pair<QString, QString>> &values, const QString &path) const;

private:
    static StrategyModel readAt(const JsonObject &request, const QString &path, const QString &strategyPath, bool live);
    void readFunctions(const JsonObject &strategy, const QString &strategyPath, const QString &path);
    void readNodes(const JsonArray &nodes, const QString &path);
    void readWires(const JsonArray &wires, const QString &path);
    void sortNodes(const QString &path);
    void readPolicies(const JsonValue &policies, const QString &path);

    JsonObject request_;
    QString requestPath_;
    std::vector<StrategyNode> nodes_;
    QHash<QString, int> byId_;
    QHash<QString, StrategySource> wires_; // "node\ninput" to source
    QHash<QString, QString> context_;
    QHash<QString, QStringList> functionInputs_;
    QHash<QString, JsonObject> functionTrees_;
    std::vector<std::pair<QString, QString>> parameters_;
    std::vector<int> order_;
    std::vector<int> policies_;
    bool live_ = false;
};

} // namespace tavrin
