#pragma once

#include "app/data/providers/api_operations.h"

#include <array>
#include <cstddef>

namespace tavrin {

// What the common call path takes from a row of the operation table.
struct ApiOperationInfo {
    const char *name;
    const char *method; // "POST" or "GET"
    const char *path;   // relative to the client's base address
    // Never sent again after a time-out (see the table).
    bool noRetry;
};

#define TAVRIN_API_ENUM_ENTRY(Shape, name, Verb, path, Body, Data, Decoding, Retry) name,
enum class ApiOperation : std::size_t { TAVRIN_API_OPERATIONS(TAVRIN_API_ENUM_ENTRY) };
#undef TAVRIN_API_ENUM_ENTRY

#define TAVRIN_API_INFO_ENTRY(Shape, name, Verb, path, Body, Data, Decoding, Retry) \
    ApiOperationInfo{#name, #Verb, path, ApiRetry::Retry == ApiRetry::noRetry},
inline constexpr std::array apiOperationTable{TAVRIN_API_OPERATIONS(TAVRIN_API_INFO_ENTRY)};
#undef TAVRIN_API_INFO_ENTRY

constexpr const ApiOperationInfo &apiOperationInfo(ApiOperation operation)
{
    return apiOperationTable[static_cast<std::size_t>(operation)];
}

} // namespace tavrin
