#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/model/coin_dto.h"
#include "app/dataSdk/model/market_dto.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/model/token_dto.h"
#include "app/dataSdk/models/support/agent_live_support_availability_dto.h"
#include "app/dataSdk/models/wallet/support_coin_dto.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The decoders that the envelope reader gets for the data type of an
// operation: none for booleans and texts (the value must already be of
// that type), an object decoder for a model, a page or a holder, a list
// decoder for a list of models. With each, a null or missing "data" fails.
template <typename T>
struct ApiDataDecoder {
    static typename ApiBaseResponseModel<T>::ObjectFactory object()
    {
        return [](const JsonObject &json) { return T::fromJson(json); };
    }
    static typename ApiBaseResponseModel<T>::ListFactory list() { return {}; }
};

template <>
struct ApiDataDecoder<bool> {
    static ApiBaseResponseModel<bool>::ObjectFactory object() { return {}; }
    static ApiBaseResponseModel<bool>::ListFactory list() { return {}; }
};

template <>
struct ApiDataDecoder<QString> {
    static ApiBaseResponseModel<QString>::ObjectFactory object() { return {}; }
    static ApiBaseResponseModel<QString>::ListFactory list() { return {}; }
};

// Each element must be a JSON object; read in order into a new list.
template <typename Item>
struct ApiDataDecoder<QList<Item>> {
    static typename ApiBaseResponseModel<QList<Item>>::ObjectFactory object() { return {}; }
    static typename ApiBaseResponseModel<QList<Item>>::ListFactory list() { return &modelList<Item>; }
};

template <typename Item>
struct ApiDataDecoder<PageResultTotal<Item>> {
    static typename ApiBaseResponseModel<PageResultTotal<Item>>::ObjectFactory object()
    {
        return [](const JsonObject &json) {
            return PageResultTotal<Item>::fromJson(json, [](const JsonObject &item) { return Item::fromJson(item); });
        };
    }
    static typename ApiBaseResponseModel<PageResultTotal<Item>>::ListFactory list() { return {}; }
};

// Throws unless a part of a holder ("usd", "forex", ...) is a JSON object.
const JsonObject &requiredHolderPart(const JsonValue &part);

// Both currency parts must be JSON objects.
template <typename Part>
struct ApiDataDecoder<CoinDTO<Part>> {
    static typename ApiBaseResponseModel<CoinDTO<Part>>::ObjectFactory object()
    {
        return [](const JsonObject &json) {
            return CoinDTO<Part>::fromJson(
                json, [](const JsonValue &part) { return Part::fromJson(requiredHolderPart(part)); });
        };
    }
    static typename ApiBaseResponseModel<CoinDTO<Part>>::ListFactory list() { return {}; }
};

// The supported currencies are read by key: each entry learns the key it
// came under when the key is there; an entry that is not a JSON object
// reads as an empty one.
template <>
struct ApiDataDecoder<CoinDTO<SupportCoinDTO>> {
    static ApiBaseResponseModel<CoinDTO<SupportCoinDTO>>::ObjectFactory object();
    static ApiBaseResponseModel<CoinDTO<SupportCoinDTO>>::ListFactory list() { return {}; }
};

// All seven market parts must be JSON objects.
template <typename Part>
struct ApiDataDecoder<MarketDTO<Part>> {
    static typename ApiBaseResponseModel<MarketDTO<Part>>::ObjectFactory object()
    {
        return [](const JsonObject &json) { return MarketDTO<Part>::fromJson(json, &marketObjectEntry<Part>); };
    }
    static typename ApiBaseResponseModel<MarketDTO<Part>>::ListFactory list() { return {}; }
};

// The token of a code check with its "info" kept as the raw JSON value.
template <>
struct ApiDataDecoder<TokenDTO<JsonValue>> {
    static ApiBaseResponseModel<TokenDTO<JsonValue>>::ObjectFactory object();
    static ApiBaseResponseModel<TokenDTO<JsonValue>>::ListFactory list() { return {}; }
};

// The common decoding: the answer must be a JSON object, read by the
// envelope reader with the data type's decoders.
struct Envelope {
    template <typename Data>
    static ApiBaseResponseModel<Data> decode(const JsonValue &answer)
    {
        return ApiBaseResponseModel<Data>::fromJson(answerObject(answer), ApiDataDecoder<Data>::object(),
                                                    ApiDataDecoder<Data>::list());
    }

    // The answer as a JSON object; anything else is a FormatException.
    static const JsonObject &answerObject(const JsonValue &answer);
};

// How the operations that build their envelope themselves read "data":
// never a failure, absent data gives the type's empty value.
template <typename Data>
struct SelfDecodedData;

// The pending friend requests: an integer unchanged, another number
// truncated toward zero, a text holding a whole number; 0 otherwise.
template <>
struct SelfDecodedData<qint64> {
    static qint64 read(const JsonValue &data);
    static qint64 empty() { return 0; }
};

// A model when "data" is a JSON object, else no data.
template <typename Model>
struct SelfDecodedData<std::optional<Model>> {
    static std::optional<Model> read(const JsonValue &data)
    {
        if (!data.isObject())
            return std::nullopt;
        return Model::fromJson(data.asObject());
    }
    static std::optional<Model> empty() { return std::nullopt; }
};

// Any JSON form the availability has come in; unavailable otherwise.
template <>
struct SelfDecodedData<AgentLiveSupportAvailabilityDTO> {
    static AgentLiveSupportAvailabilityDTO read(const JsonValue &data)
    {
        return AgentLiveSupportAvailabilityDTO::fromData(data);
    }
    static AgentLiveSupportAvailabilityDTO empty() { return AgentLiveSupportAvailabilityDTO::empty(); }
};

// The head of a self-built envelope, read from a JSON object answer: a
// "code" that is present must be an integer; "msg" either must be a text
// or is taken in its text form.
struct SelfDecodedHead {
    qint64 code;
    QString msg;

    static SelfDecodedHead read(const JsonObject &answer, qint64 codeWhenAbsent, bool msgAsTextForm);
};

// The user look-ups and the count of friend requests: the answer must be
// a JSON object; "code" 0 when absent; "msg" must be a text.
struct LookupEnvelope {
    template <typename Data>
    static ApiBaseResponseModel<Data> decode(const JsonValue &answer)
    {
        const JsonObject &json = Envelope::answerObject(answer);
        SelfDecodedHead head = SelfDecodedHead::read(json, 0, false);
        return ApiBaseResponseModel<Data>{head.code, SelfDecodedData<Data>::read(json.value(u"data")),
                                          std::move(head.msg)};
    }
};

// The live-support operations never fail on an answer that is not a JSON
// object: it completes with code 100000, no msg and the empty data; "code"
// 100000 when absent; "msg" in its text form.
struct LiveSupportEnvelope {
    template <typename Data>
    static ApiBaseResponseModel<Data> decode(const JsonValue &answer)
    {
        if (!answer.isObject())
            return ApiBaseResponseModel<Data>{100000, SelfDecodedData<Data>::empty(), QString()};
        const JsonObject &json = answer.asObject();
        SelfDecodedHead head = SelfDecodedHead::read(json, 100000, true);
        return ApiBaseResponseModel<Data>{head.code, SelfDecodedData<Data>::read(json.value(u"data")),
                                          std::move(head.msg)};
    }
};

} // namespace tavrin
