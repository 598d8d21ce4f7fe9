#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavrin {

// The headers of one HTTP request or answer, in order. Names are compared
// without case, as HTTP does: setting a header replaces every header of
// that name, whatever its spelling, so a request never carries two.
class HttpHeaders {
public:
    using Entry = std::pair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // Replaces every header of that name by one with this value, at the
    // place of the first one (appended when there was none).
    void set(const QByteArray &name, const QByteArray &value);
    // Removes every header of that name; answers how many went.
    qsizetype remove(QByteArrayView name);
    // Adds without replacing (answers may repeat a header).
    void append(const QByteArray &name, const QByteArray &value);

    bool contains(QByteArrayView name) const;
    // The first value of that name, or nothing.
    std::optional<QByteArray> value(QByteArrayView name) const;
    qsizetype count(QByteArrayView name) const;

    const QList<Entry> &entries() const noexcept { return entries_; }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }

    // Headers that carry credentials: "Authorization", "token",
    // "otp-token", "Cookie", "Set-Cookie" and "Proxy-Authorization".
    static bool isSecret(QByteArrayView name);
    // The same headers with the value of every secret one replaced by
    // "[Filtered]": the only form that logs and crash reports may carry.
    HttpHeaders redacted() const;

    friend bool operator==(const HttpHeaders &, const HttpHeaders &) = default;

private:
    QList<Entry> entries_;
};

} // namespace tavrin
