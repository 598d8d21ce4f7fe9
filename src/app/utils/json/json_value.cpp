/*
 * Implements copy-on-write JSON arrays and objects, fragments that parse on demand, and the
 * copying and comparing of values. Arrays and objects reach their elements through a node handle.
 * Reads use the items and size cached in the node, while a change first calls mutableValues() to
 * get an unshared heap vector, edits it, then calls changed() to refresh that cache. Skipping the
 * last step would leave readers with a stale size or a pointer into a reallocated buffer. Parsed
 * nodes are counted through their document's tree, heap nodes by their own counter.
 */
#include "app/utils/json/json_value.h"

#include "app/utils/json/json_tree.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

namespace tavrin {

// A copying reallocation would also change what is stored: JsonValue's copy constructor turns a
// JsonTextView into a QString.
static_assert(std::is_nothrow_move_constructible_v<JsonValue>, "vectors of values must move, not copy");

// ---- JsonNodeHandle

template <typename T>
void JsonNodeHandle<T>::acquire() noexcept
{
    if (!node_)
        return;
    // The new handle always counts, even when copied from a borrowed one: borrowed_ stays false in
    // the copy, so a container taken out of a parsed document keeps the whole tree alive.
    if (node_->tree)
        node_->tree->ref();
    else
        static_cast<JsonHeapNode<T> *>(node_)->refs.fetch_add(1, std::memory_order_relaxed);
}

template <typename T>
void JsonNodeHandle<T>::release() noexcept
{
    JsonNode<T> *node = std::exchange(node_, nullptr);
    // A borrowed handle gives back nothing because it never took a count. Dropping one here would
    // free the tree while it is still in use.
    if (!node || std::exchange(borrowed_, false))
        return;
    if (node->tree) {
        node->tree->deref();
        return;
    }
    auto *heap = static_cast<JsonHeapNode<T> *>(node);
    if (heap->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete heap;
}

template <typename T>
std::vector<T> &JsonNodeHandle<T>::mutableValues()
{
    // Every append and insert passes here, nearly always on a node of its
    // own: that test stays small enough to inline, the copy out of line.
    if (node_ && !node_->tree && !borrowed_) [[likely]] {
        auto *heap = static_cast<JsonHeapNode<T> *>(node_);
        // A count of 1 means this handle is the sole owner, so no other thread can gain a
        // reference meanwhile. The acquire pairs with the release in other handles' fetch_sub, so
        // their last reads come before the coming write.
        if (heap->refs.load(std::memory_order_acquire) == 1) [[likely]]
            return heap->values;
    }
    // Empty, shared or parsed: the values move to a node of their own.
    return [this]() __attribute__((noinline)) -> std::vector<T> & {
        auto *heap = new JsonHeapNode<T>;
        // Copying out of a parsed node makes its elements independent of borrowing: text views
        // become strings, and nested arrays and objects become counted handles on the tree. The
        // old node must stay held until this is done, hence release() afterwards. With no node,
        // begin() and end() are both null and the vector stays empty.
        heap->values.assign(begin(), end());
        heap->sync();
        release();
        node_ = heap;
        return heap->values;
    }();
}

// The header only declares acquire(), release() and mutableValues(), so other sources link against
// these two instantiations.
template class JsonNodeHandle<JsonValue>;
template class JsonNodeHandle<JsonMember>;

// ---- JsonArray

JsonArray::JsonArray(std::initializer_list<JsonValue> values)
{
    if (values.size() != 0) {
        values_.mutableValues().assign(values);
        values_.changed();
    }
}

const JsonValue &JsonArray::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    return values_.begin()[index];
}

void JsonArray::append(JsonValue value)
{
    values_.mutableValues().push_back(std::move(value));
    values_.changed();
}

void JsonArray::reserve(qsizetype count)
{
    // A count within the current size returns without unsharing the node, and reserve(0) on an
    // empty array allocates nothing.
    if (count > size()) {
        values_.mutableValues().reserve(std::size_t(count));
        values_.changed();
    }
}

void JsonArray::replace(qsizetype index, JsonValue value)
{
    Q_ASSERT(index >= 0 && index < size());
    values_.mutableValues()[std::size_t(index)] = std::move(value);
    values_.changed();
}

void JsonArray::removeAt(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size());
    std::vector<JsonValue> &values = values_.mutableValues();
    values.erase(values.begin() + index);
    values_.changed();
}

bool operator==(const JsonArray &a, const JsonArray &b)
{
    if (a.values_.sameNode(b.values_))
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

// ---- JsonObject

JsonObject::JsonObject(std::initializer_list<std::pair<QString, JsonValue>> members)
{
    if (members.size() == 0)
        return;
    // As insert() of each in turn (a repeated key keeps its first place and
    // its last value), each member copied once into its place.
    std::vector<JsonMember> &values = members_.mutableValues();
    values.reserve(members.size());
    for (const auto &[key, value] : members) {
        // indexOf() reads the node's cached items and size, so the previous emplace_back must be
        // published before the search. For {a:1, b:2, a:3} the third step finds index 0 and leaves
        // {a:3, b:2}.
        members_.changed();
        if (const qsizetype index = indexOf(key); index >= 0)
            values[std::size_t(index)].value = value;
        else
            values.emplace_back(key, value);
    }
    members_.changed();
}

// Returns the first match, or -1. When append() has stored a key twice, the later member stays
// hidden from look-ups until remove() takes the first one out.
qsizetype JsonObject::indexOf(QStringView key) const
{
    // Keys of one length are common (ask, bid, low): the first unit and a
    // plain memcmp settle them without a call into Qt.
    const JsonMember *members = members_.begin();
    const qsizetype count = members_.size();
    const qsizetype size = key.size();
    const char16_t *units = key.utf16();
    const std::size_t bytes = std::size_t(size) * sizeof(char16_t);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &candidate = members[i].key;
        if (candidate.size() != size)
            continue;
        // An empty key has no first unit to compare, and its view may hold a null pointer, so it
        // is settled by length alone.
        if (size == 0)
            return i;
        const char16_t *other = reinterpret_cast<const char16_t *>(candidate.constData());
        if (other[0] == units[0] && std::memcmp(other, units, bytes) == 0)
            return i;
    }
    return -1;
}

bool JsonObject::contains(QStringView key) const
{
    return indexOf(key) >= 0;
}

// The pointer leads into the node's storage, so a change to the object can invalidate it.
const JsonValue *JsonObject::find(QStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &members_.begin()[index].value;
}

JsonValue JsonObject::value(QStringView key) const
{
    const JsonValue *found = find(key);
    return found ? *found : JsonValue();
}

QStringList JsonObject::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (const JsonMember &member : *this)
        keys.append(member.key);
    return keys;
}

void JsonObject::insert(QString key, JsonValue value)
{
    // An index is kept rather than a pointer because mutableValues() may move the members to a new
    // node, where their order is unchanged.
    const qsizetype index = indexOf(key);
    if (index >= 0) {
        members_.mutableValues()[std::size_t(index)].value = std::move(value);
        members_.changed();
    } else {
        append(std::move(key), std::move(value));
    }
}

void JsonObject::append(QString key, JsonValue value)
{
    members_.mutableValues().emplace_back(std::move(key), std::move(value));
    members_.changed();
}

void JsonObject::reserve(qsizetype count)
{
    if (count > size()) {
        members_.mutableValues().reserve(std::size_t(count));
        members_.changed();
    }
}

bool JsonObject::remove(QStringView key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;
    std::vector<JsonMember> &members = members_.mutableValues();
    members.erase(members.begin() + index);
    members_.changed();
    return true;
}

bool operator==(const JsonObject &a, const JsonObject &b)
{
    if (a.members_.sameNode(b.members_))
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

bool JsonArray::isSharedWith(const JsonArray &other) const noexcept
{
    return values_.sameNode(other.values_);
}

bool JsonObject::isSharedWith(const JsonObject &other) const noexcept
{
    return members_.sameNode(other.members_);
}

// ---- JsonTextView

const QString &JsonTextView::string() const
{
    return tree_->text(bytes_, size_);
}

bool operator==(const JsonTextView &a, const JsonTextView &b) noexcept
{
    return a.bytes() == b.bytes();
}

// ---- JsonFragment

struct JsonFragment::Held {
    QByteArray text;
    std::once_flag parsed;
    JsonValue value;
};

namespace {

// JsonValue::Type's number of the value a JSON text begins.
quint8 typeIndexOfText(const QByteArray &text) noexcept
{
    for (const char c : text) {
        switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            continue;
        case 'n':
            return quint8(JsonValue::Type::Null);
        case 't':
        case 'f':
            return quint8(JsonValue::Type::Bool);
        case '"':
            return quint8(JsonValue::Type::String);
        case '[':
            return quint8(JsonValue::Type::Array);
        case '{':
            return quint8(JsonValue::Type::Object);
        default:
            return quint8(JsonValue::Type::Number);
        }
    }
    return quint8(JsonValue::Type::Null);
}

} // namespace

// The type is read in the initializer list, before the body moves the text away.
JsonFragment::JsonFragment(QByteArray text) : held_(std::make_shared<Held>()), typeIndex_(typeIndexOfText(text))
{
    held_->text = std::move(text);
}

const QByteArray &JsonFragment::text() const noexcept
{
    return held_->text;
}

const JsonValue &JsonFragment::value() const
{
    Held &held = *held_;
    // Copies of a fragment share one Held, so a parse through one serves them all. If the parse
    // throws, the flag stays unset and the next call tries again.
    std::call_once(held.parsed, [&held] { held.value = Json::parse(QByteArrayView(held.text)); });
    return held.value;
}

bool operator==(const JsonFragment &a, const JsonFragment &b) noexcept
{
    return a.text() == b.text();
}

// ---- JsonValue

JsonValue::JsonValue(JsonFragment value) : data_(std::move(value)) {}

const JsonValue &JsonValue::fragmentValue() const
{
    return std::get<JsonFragment>(data_).value();
}

const QString &JsonValue::fragmentString() const
{
    return fragmentValue().asString();
}

JsonValue::JsonValue(const JsonValue &other) : data_(other.data_)
{
    // A parsed text leaves its document as a string of its own. (Built as
    // a copy rather than assigned: the variant's assignment over all its
    // alternatives is no longer inlined, its copy still is.)
    if (const JsonTextView *view = std::get_if<JsonTextView>(&data_))
        data_.emplace<QString>(view->string());
}

JsonValue::JsonValue(JsonValue &&other) noexcept = default;

JsonValue &JsonValue::operator=(const JsonValue &other)
{
    if (this != &other) {
        // The copy is complete before the old contents go, so other may live inside this very
        // value, as an element of its own array.
        JsonValue copy(other);
        data_ = std::move(copy.data_);
    }
    return *this;
}

JsonValue &JsonValue::operator=(JsonValue &&other) noexcept = default;
JsonValue::~JsonValue() = default;

bool operator==(const JsonValue &a, const JsonValue &b)
{
    const JsonValue::Type type = a.type();
    if (type != b.type())
        return false;
    // Equal bytes settle it without parsing, but different bytes may still hold equal values, as
    // [1,2] and [1, 2] do. The recursion ends because a fragment's parsed value is never a
    // fragment.
    if (a.fragmentText() || b.fragmentText()) {
        if (a.fragmentText() && b.fragmentText() && *a.fragmentText() == *b.fragmentText())
            return true;
        return (a.fragmentText() ? a.fragmentValue() : a) == (b.fragmentText() ? b.fragmentValue() : b);
    }
    // With fragments gone, equal types other than String mean the same variant alternative. A
    // string may be a QString or a text view, so it is compared by content below.
    if (type != JsonValue::Type::String)
        return a.data_ == b.data_;
    const std::optional<QByteArrayView> x = a.textBytes();
    const std::optional<QByteArrayView> y = b.textBytes();
    if (x && y)
        return *x == *y;
    // Text views hold plain ASCII, so reading their bytes as Latin-1 is exact and no QString has
    // to be made for the view.
    if (x)
        return QLatin1StringView(*x) == b.asString();
    if (y)
        return a.asString() == QLatin1StringView(*y);
    return a.asString() == b.asString();
}

} // namespace tavrin
