#pragma once

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The five fields every journal record starts with: which run's model,
// trading which product, made it, and from which of its nodes.
struct QuantLiveRecordIdentity {
    QString project;
    WireEnum<MarketTypeEnum> market{qint64(0)};
    QString ticker;
    QString model; // the digest of the run's model
    QString node;

    // Throws FormatException "策略执行恢复记录缺少 " + the first of project,
    // ticker, node and model that is not a non-empty text, then
    // "策略执行恢复记录产品市场无效" for a market that is no integer.
    static QuantLiveRecordIdentity read(const JsonObject &record);
    // {"project", "market", "ticker", "model", "node"} in that order.
    JsonObject toJson() const;

    // Whether the record is of the run's project and product; its model is
    // compared apart, where the rules ask for it.
    bool sameRun(const QString &runProject, WireEnum<MarketTypeEnum> runMarket, const QString &runTicker) const
    {
        return project == runProject && market == runMarket && ticker == runTicker;
    }
};

} // namespace tavrin
