#include "backend/demo/demo_account.h"

namespace tavrin {

QString DemoAccount::userId() { return QStringLiteral("100001"); }

QString DemoAccount::userNumber() { return QStringLiteral("800001"); }

QString DemoAccount::nickname() { return QStringLiteral("Demo Trader"); }

QString DemoAccount::email() { return QStringLiteral("demo@tavrin.test"); }

// A ".test" host never resolves: the terminal shows its placeholder.
QString DemoAccount::avatar() { return QStringLiteral("https://static.tavrin.test/avatar/100001.png"); }

} // namespace tavrin
