#pragma once

#include <QString>

namespace tavrin {

// What an application API handler throws to refuse a request: answered as
// the envelope {"code": code, "data": null, "msg": msg} with the status.
struct AppRefusal {
    int code = 0;
    QString msg;
    int status = 200;
};

} // namespace tavrin
