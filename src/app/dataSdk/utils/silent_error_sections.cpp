#include "app/dataSdk/utils/silent_error_sections.h"

#include "app/dataSdk/utils/http_request_options.h"

namespace tavrin {

namespace {

int openSections = 0;

} // namespace

void SilentErrorSections::enter()
{
    ++openSections;
}

void SilentErrorSections::leave()
{
    if (openSections > 0)
        --openSections;
}

int SilentErrorSections::openCount()
{
    return openSections;
}

bool SilentErrorSections::shouldSilence(const HttpRequestExtra &extra)
{
    return openSections > 0 || extra.silentError;
}

} // namespace tavrin
