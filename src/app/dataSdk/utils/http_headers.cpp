/*
 * Stores headers in a flat list and finds them by a linear search that ignores case. set() leaves
 * one entry of its name, while append() may add repeats, for which value() gives the first and
 * count() tells how many there are.
 */
#include "app/dataSdk/utils/http_headers.h"

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries)
{
    // Going through set() means a name repeated in the list keeps its first place but takes its
    // last value.
    for (const Entry &entry : entries)
        set(entry.first, entry.second);
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    bool placed = false;
    // The first match is overwritten, spelling included, and later ones are erased. Setting "a" to
    // 9 in A:1, B:2, a:3 gives a:9, B:2.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!sameName(it->first, name)) {
            ++it;
        } else if (!placed) {
            *it = {name, value};
            placed = true;
            ++it;
        } else {
            // erase() returns the entry after the erased one, so the iterator must not be advanced
            // again here.
            it = entries_.erase(it);
        }
    }
    if (!placed)
        entries_.append({name, value});
}

qsizetype HttpHeaders::remove(QByteArrayView name)
{
    return entries_.removeIf([name](const Entry &entry) { return sameName(entry.first, name); });
}

void HttpHeaders::append(const QByteArray &name, const QByteArray &value)
{
    entries_.append({name, value});
}

bool HttpHeaders::contains(QByteArrayView name) const
{
    // A header with an empty value still counts as present.
    return value(name).has_value();
}

std::optional<QByteArray> HttpHeaders::value(QByteArrayView name) const
{
    for (const Entry &entry : entries_) {
        if (sameName(entry.first, name))
            return entry.second;
    }
    return std::nullopt;
}

qsizetype HttpHeaders::count(QByteArrayView name) const
{
    return std::count_if(entries_.begin(), entries_.end(),
                         [name](const Entry &entry) { return sameName(entry.first, name); });
}

bool HttpHeaders::isSecret(QByteArrayView name)
{
    // Whole names are compared, so a further credential header is filtered only once it is listed
    // here, with the array size raised to match.
    static constexpr std::array<QByteArrayView, 6> secrets{
        "authorization", "token", "otp-token", "cookie", "set-cookie", "proxy-authorization"};
    return std::any_of(secrets.begin(), secrets.end(),
                       [name](QByteArrayView secret) { return sameName(name, secret); });
}

HttpHeaders HttpHeaders::redacted() const
{
    HttpHeaders copy;
    // Appends directly instead of calling set(), so repeated headers, such as several Set-Cookie
    // lines, all stay, in their order.
    for (const Entry &entry : entries_)
        copy.entries_.append({entry.first, isSecret(entry.first) ? QByteArray("[Filtered]") : entry.second});
    return copy;
}

} // namespace tavrin
