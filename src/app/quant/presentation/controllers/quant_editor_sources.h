#pragma once

#include "app/utils/json/json_value.h"

#include <QList>

#include <memory>

namespace tavrin {

class QuantApplicationService;
class QuantScreenService;

// What a composition editor reads from the bound quant screen service: its
// datasets, and the account's application service behind it for the
// simulated backtest accounts. Both are empty while nothing is bound.
struct QuantEditorSources {
    QList<JsonObject> datasets;
    std::shared_ptr<QuantApplicationService> service;

    static QuantEditorSources of(const QuantScreenService *bound);
};

} // namespace tavrin
