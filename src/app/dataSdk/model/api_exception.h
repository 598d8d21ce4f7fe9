#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <exception>
#include <memory>

namespace tavrin {

class HttpFailure;

// A failure of the HTTP layer as the user is told of it: a message `msg`
// and a code (the HTTP status or the server's business code; -1 for a
// failure without an answer, -2 for an unreadable answer). Its text form
// is the code's digits followed at once by the message.
class ApiException : public TavrinException {
public:
    ApiException(qint64 code, QString msg);

    qint64 code() const noexcept { return code_; }
    const QString &msg() const noexcept { return message(); }
    QString toString() const override;

    // The translation of a failure of the HTTP client into the exception
    // the user is told of; never fails.
    static std::shared_ptr<const ApiException> create(const HttpFailure &failure);

private:
    qint64 code_;
};

// A failure without a usable answer (time-out, cancel, connection,
// certificate, unknown); code -1.
class BadRequestException : public ApiException {
public:
    explicit BadRequestException(QString msg) : ApiException(-1, std::move(msg)) {}
};

// HTTP 401 whose body carries a session code (10010 or 10016); code 401.
// The HTTP client signs the user out on it.
class UnauthorisedException : public ApiException {
public:
    explicit UnauthorisedException(QString msg) : ApiException(401, std::move(msg)) {}
};

// The business refusal inside an error: the ApiException of an HTTP client
// failure of the bad-answer kind whose 2xx answer is a JSON object with an
// integer "code" other than 0, equal to the exception's code. Nothing for
// any other error (a transport failure, an error status).
std::shared_ptr<const ApiException> apiBusinessRejection(const std::exception &error);

} // namespace tavrin
