#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// Which market datasets the value of a live model's node depends on: the
// "dataset" settings of the bars and quotes nodes it is wired from, through
// any number of nodes between. Reads the model's nodes (the first of each
// id) and wires once, for the walks of one reader call.
class QuantLiveLineage {
public:
    explicit QuantLiveLineage(const JsonObject &model);

    // Each node is walked once, so shared inputs and cycles end; a node the
    // model lacks gives nothing.
    QSet<QString> datasets(const QString &node) const;

private:
    QHash<QString, JsonObject> nodes_;
    QHash<QString, QStringList> inputs_;
};

} // namespace tavrin
