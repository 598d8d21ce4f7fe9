/*
 * Keeps one process-wide look-up and runs it at each registered() call, so the reader itself is
 * not cached here.
 */
#include "app/services/account/account_state_reader.h"

namespace tavrin {

namespace {

AccountStateReader::Lookup &lookup()
{
    static AccountStateReader::Lookup current;
    return current;
}

} // namespace

void AccountStateReader::setRegisteredLookup(Lookup next)
{
    lookup() = std::move(next);
}

const AccountStateReader *AccountStateReader::registered()
{
    return lookup() ? lookup()() : nullptr;
}

} // namespace tavrin
