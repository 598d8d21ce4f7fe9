#include "app/utils/json/json_value.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tavrin {

static_assert(std::is_nothrow_move_constructible_v<JsonValue>, "vectors of values must move, not copy");

namespace {

template <typename T>
const std::vector<T> &emptyVector()
{
    static const std::vector<T> empty;
    return empty;
}

// The vector behind a copy-on-write handle, unshared and created on demand.
template <typename T>
std::vector<T> &unshared(std::shared_ptr<std::vector<T>> &handle)
{
    if (!handle)
        handle = std::make_shared<std::vector<T>>();
    else if (handle.use_count() > 1)
        handle = std::make_shared<std::vector<T>>(*handle);
    return *handle;
}

} // namespace

// ---- JsonArray

JsonArray::JsonArray(std::initializer_list<JsonValue> values)
{
    if (values.size() != 0)
        values_ = std::make_shared<std::vector<JsonValue>>(values);
}

JsonArray::JsonArray(std::vector<JsonValue> &&values)
{
    if (!values.empty())
        values_ = std::make_shared<std::vector<JsonValue>>(std::move(values));
}

qsizetype JsonArray::size() const noexcept
{
    return values_ ? qsizetype(values_->size()) : 0;
}

const JsonValue &JsonArray::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    return (*values_)[std::size_t(index)];
}

JsonArray::const_iterator JsonArray::begin() const noexcept
{
    return values_ ? values_->cbegin() : emptyVector<JsonValue>().cbegin();
}

JsonArray::const_iterator JsonArray::end() const noexcept
{
    return values_ ? values_->cend() : emptyVector<JsonValue>().cend();
}

std::vector<JsonValue> &JsonArray::mutableValues()
{
    return unshared(values_);
}

void JsonArray::append(JsonValue value)
{
    mutableValues().push_back(std::move(value));
}

void JsonArray::reserve(qsizetype count)
{
    if (count > size())
        mutableValues().reserve(std::size_t(count));
}

void JsonArray::replace(qsizetype index, JsonValue value)
{
    Q_ASSERT(index >= 0 && index < size());
    mutableValues()[std::size_t(index)] = std::move(value);
}

void JsonArray::removeAt(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    std::vector<JsonValue> &values = mutableValues();
    values.erase(values.begin() + index);
}

bool operator==(const JsonArray &a, const JsonArray &b)
{
    if (a.values_ == b.values_)
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

// ---- JsonObject

JsonObject::JsonObject(std::initializer_list<std::pair<QString, JsonValue>> members)
{
    reserve(qsizetype(members.size()));
    for (const auto &[key, value] : members)
        insert(key, value);
}

JsonObject::JsonObject(std::vector<JsonMember> &&members)
{
    if (!members.empty())
        members_ = std::make_shared<std::vector<JsonMember>>(std::move(members));
}

qsizetype JsonObject::size() const noexcept
{
    return members_ ? qsizetype(members_->size()) : 0;
}

qsizetype JsonObject::indexOf(QStringView key) const
{
    if (!members_)
        return -1;
    // Keys of one length are common (ask, bid, low): the first unit and a
    // plain memcmp settle them without a call into Qt.
    const std::vector<JsonMember> &members = *members_;
    const qsizetype size = key.size();
    const char16_t *units = key.utf16();
    const std::size_t bytes = std::size_t(size) * sizeof(char16_t);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const QString &candidate = members[i].key;
        if (candidate.size() != size)
            continue;
        if (size == 0)
            return qsizetype(i);
        const char16_t *other = reinterpret_cast<const char16_t *>(candidate.constData());
        if (other[0] == units[0] && std::memcmp(other, units, bytes) == 0)
            return qsizetype(i);
    }
    return -1;
}

bool JsonObject::contains(QStringView key) const
{
    return indexOf(key) >= 0;
}

const JsonValue *JsonObject::find(QStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &(*members_)[std::size_t(index)].value;
}

JsonValue JsonObject::value(QStringView key) const
{
    const JsonValue *found = find(key);
    return found ? *found : JsonValue();
}

JsonObject::const_iterator JsonObject::begin() const noexcept
{
    return members_ ? members_->cbegin() : emptyVector<JsonMember>().cbegin();
}

JsonObject::const_iterator JsonObject::end() const noexcept
{
    return members_ ? members_->cend() : emptyVector<JsonMember>().cend();
}

QStringList JsonObject::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (const JsonMember &member : *this)
        keys.append(member.key);
    return keys;
}

std::vector<JsonMember> &JsonObject::mutableMembers()
{
    return unshared(members_);
}

void JsonObject::insert(QString key, JsonValue value)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        mutableMembers()[std::size_t(index)].value = std::move(value);
    else
        append(std::move(key), std::move(value));
}

void JsonObject::append(QString key, JsonValue value)
{
    mutableMembers().push_back(JsonMember{std::move(key), std::move(value)});
}

void JsonObject::reserve(qsizetype count)
{
    if (count > size())
        mutableMembers().reserve(std::size_t(count));
}

bool JsonObject::remove(QStringView key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;
    std::vector<JsonMember> &members = mutableMembers();
    members.erase(members.begin() + index);
    return true;
}

bool operator==(const JsonObject &a, const JsonObject &b)
{
    if (a.members_ == b.members_)
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

bool JsonArray::isSharedWith(const JsonArray &other) const noexcept
{
    return values_ == other.values_;
}

bool JsonObject::isSharedWith(const JsonObject &other) const noexcept
{
    return members_ == other.members_;
}

JsonValue::JsonValue(const JsonValue &other) = default;
JsonValue::JsonValue(JsonValue &&other) noexcept = default;
JsonValue &JsonValue::operator=(const JsonValue &other) = default;
JsonValue &JsonValue::operator=(JsonValue &&other) noexcept = default;
JsonValue::~JsonValue() = default;

} // namespace tavrin
