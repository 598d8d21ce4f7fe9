#pragma once

#include "app/data/providers/api_provider.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace tavrin::test {

// Calls one operation with the row's arguments and gives the envelope as
// the tests compare it: {"code", "msg", "data" written back as JSON}.
using OperationCall = std::function<QCoro::Task<JsonObject>(const ApiProvider &)>;

// One operation of the application API as its callers and the server see
// it, written down independently of the client's own table.
struct OperationCase {
    const char *name;
    QByteArray method;
    QString path;
    OperationCall call;
    // The compact JSON body the server must receive; empty: no body.
    QByteArray body;
    // Multipart forms: "field/file name" of each part, in order.
    QStringList parts;
    // The URL query the server must receive.
    QString query;
    // The "otp-token" header the server must receive; none: no such header.
    std::optional<QByteArray> otpToken;
    // The JSON text of "data" answered; the decoded data written back must
    // hold every member of it (see expectHolds).
    QByteArray data;
    // Whether the client may send the request again after a time-out.
    bool resendable = true;
};

inline void PrintTo(const OperationCase &c, std::ostream *out)
{
    *out << c.name;
}

// Every operation of ApiProvider, in the order of the operation table.
const std::vector<OperationCase> &operationCases();

// Fails the test unless actual holds expected: the same scalar, a list
// of the same length whose elements hold the expected ones, an object
// with every expected member (further members allowed).
void expectHolds(const JsonValue &actual, const JsonValue &expected, const QString &where = QStringLiteral("data"));

} // namespace tavrin::test
