#pragma once

#include <QString>

#include <functional>

namespace tavrin {

class AccountStateReader;

// The session stamp: a digest that changes with every token write, every
// removal of the user record, and every change of the stored user id,
// access token or API base. Work captures it when it starts and compares it
// before applying its result; within one session it is stable.
class AccountSession {
public:
    // The lower-case hexadecimal SHA-256 of the compact JSON text
    // [counter, namespace, access token or null], read through reader (the
    // registered one when none is given).
    static QString capture(const AccountStateReader *reader = nullptr);
    // capture() as a function value, for the HTTP clients' session check.
    static std::function<QString()> captureFunction();

    // The process-wide session counter (UI thread only; not persisted).
    static qint64 counter();
    // Moves the counter on; the user record service calls it at the start
    // of every token write and every removal of the record.
    static void advance();

    AccountSession() = delete;
};

} // namespace tavrin
