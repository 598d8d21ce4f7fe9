#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "bank": the bank lookup (by bank identifier code, by IBAN or by
// name, over a small directory of demo banks) and the binding of the
// user's bank card, which answers the user's account information.
class BankEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
