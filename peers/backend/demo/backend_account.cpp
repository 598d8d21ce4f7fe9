#include "backend/demo/backend_account.h"

namespace tavrin {

QString BackendAccount::signInName() const
{
    return profile.email.isEmpty() ? profile.mobile : profile.email;
}

} // namespace tavrin
