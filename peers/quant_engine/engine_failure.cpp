/*
 * Moves the code and path of a refused request into the exception.
 */
#include "quant_engine/engine_failure.h"

#include <utility>

namespace tavrin {

EngineFailure::EngineFailure(QString code, QString path)
    : code_(std::move(code))
    , path_(std::move(path))
{
}

} // namespace tavrin
