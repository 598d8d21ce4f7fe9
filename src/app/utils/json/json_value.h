#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tavrin {

class JsonValue;
class JsonArray;
class JsonObject;
class JsonParser;
class JsonWriter;
struct JsonMember;

// A JSON number kept as the exact text it was written with. Its kind is
// "integer" when the text is an optional minus sign and digits only, and
// "decimal" otherwise (a fraction or an exponent: 1.0, 1e3). Money never
// passes through floating point: readers take the text.
class JsonNumber {
public:
    JsonNumber() noexcept = default; // the integer 0
    JsonNumber(const JsonNumber &other) noexcept;
    JsonNumber(JsonNumber &&other) noexcept;
    JsonNumber &operator=(const JsonNumber &other) noexcept;
    JsonNumber &operator=(JsonNumber &&other) noexcept;
    ~JsonNumber();

    static JsonNumber fromInteger(qint64 value);
    // The shortest text that reads back as the same double, in the form
    // ECMAScript's Number::toString gives, with ".0" added to integral
    // values below 1e21 (1.0, 0.5, 1e+21, 1e-7). Throws ArgumentError for
    // NaN and the infinities, which JSON cannot carry.
    static JsonNumber fromDouble(double value);
    // The number with this text, or nothing when the text is not a JSON
    // number (RFC 8259 grammar: no leading "+", no leading zeros, no "1.").
    static std::optional<JsonNumber> fromText(QStringView text);
    static std::optional<JsonNumber> fromText(QByteArrayView latin1);

    bool isInteger() const noexcept { return integer_; }
    // The exact text as written.
    QString text() const;
    QByteArray latin1Text() const;
    // The value when it is of integer kind and fits in 64 bits.
    std::optional<qint64> toInt64() const;
    // The nearest double (for the "real" readers only); out of range
    // texts give an infinity or zero of their sign.
    double toDouble() const;

    // Numbers are equal when their texts are equal (1.0 and 1 differ).
    friend bool operator==(const JsonNumber &a, const JsonNumber &b) noexcept;

private:
    friend class JsonParser;
    friend class JsonWriter;
    friend class JsonTree;
    // Sets the integer 0 to text, a valid JSON number; integer tells
    // whether it has neither a fraction nor an exponent. The parser builds
    // numbers in their final place with it.
    void setValidText(QByteArrayView latin1, bool integer) noexcept;
    static JsonNumber fromValidText(QByteArrayView latin1, bool integer);
    // The text, written into buffer when it is not stored as text.
    QByteArrayView view(char (&buffer)[24]) const noexcept;

    // Numbers are parsed by the million, so they avoid the heap: an integer
    // whose text is the canonical form of a 64-bit value is kept as that
    // value, other texts up to inlineCapacity characters in place, and only
    // longer ones on the heap. Each text has exactly one form.
    enum class Form : quint8 { Small, Inline, Long };
    using LongText = std::shared_ptr<const QByteArray>;
    static constexpr qsizetype inlineCapacity = 21;

    qint64 small() const noexcept;
    const LongText &longText() const noexcept;
    void release() noexcept;
    void take(const JsonNumber &other) noexcept;
    void take(JsonNumber &&other) noexcept;

    alignas(8) char data_[inlineCapacity] = {}; // the value, the text or a LongText
    quint8 size_ = 0;                            // of an inline text
    Form form_ = Form::Small;
    bool integer_ = true;
};

class JsonTree;

// The storage of an array's elements or an object's members. A node built
// by code lives on the heap with a count of its handles; a parsed one lives
// in its document's tree (JsonTree) and is counted with the tree.
template <typename T>
struct JsonNode {
    JsonTree *tree = nullptr; // null for a heap node
    const T *items = nullptr;
    qsizetype size = 0;
};

template <typename T>
struct JsonHeapNode : JsonNode<T> {
    std::atomic<qsizetype> refs{1};
    std::vector<T> values;
    void sync() noexcept
    {
        this->items = values.data();
        this->size = qsizetype(values.size());
    }
};

// The handle of a node, shared by JsonArray and JsonObject. Copies share
// the node until one of them is changed (copy on write). A handle inside a
// parsed document borrows its node: the document holds the count.
template <typename T>
class JsonNodeHandle {
public:
    JsonNodeHandle() noexcept = default;
    JsonNodeHandle(const JsonNodeHandle &other) noexcept : node_(other.node_) { acquire(); }
    JsonNodeHandle(JsonNodeHandle &&other) noexcept : node_(other.node_), borrowed_(other.borrowed_)
    {
        other.node_ = nullptr;
        other.borrowed_ = false;
    }
    JsonNodeHandle &operator=(const JsonNodeHandle &other) noexcept
    {
        if (this != &other) {
            JsonNodeHandle copy(other);
            swap(copy);
        }
        return *this;
    }
    JsonNodeHandle &operator=(JsonNodeHandle &&other) noexcept
    {
        JsonNodeHandle moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~JsonNodeHandle() { release(); }

    qsizetype size() const noexcept { return node_ ? node_->size : 0; }
    const T *begin() const noexcept { return node_ ? node_->items : nullptr; }
    const T *end() const noexcept { return node_ ? node_->items + node_->size : nullptr; }
    bool sameNode(const JsonNodeHandle &other) const noexcept { return node_ == other.node_; }

    // The values, unshared and on the heap.
    std::vector<T> &mutableValues();
    // The heap node's values after a change.
    void changed() noexcept { static_cast<JsonHeapNode<T> *>(node_)->sync(); }

    // A parsed node, borrowed: only its tree holds the count.
    static JsonNodeHandle borrow(JsonNode<T> *node) noexcept
    {
        JsonNodeHandle handle;
        handle.node_ = node;
        handle.borrowed_ = true;
        return handle;
    }
    // Turns a borrowed handle into one that holds the tree's first count.
    void adopt() noexcept { borrowed_ = false; }

private:
    void swap(JsonNodeHandle &other) noexcept
    {
        std::swap(node_, other.node_);
        std::swap(borrowed_, other.borrowed_);
    }
    void acquire() noexcept;
    void release() noexcept;

    JsonNode<T> *node_ = nullptr; // null while empty: empty containers cost no allocation
    bool borrowed_ = false;
};

// An ordered list of JSON values. Copies share their elements until one of
// them is changed (copy on write), so handing out a copy is cheap.
class JsonArray {
public:
    using const_iterator = const JsonValue *;

    JsonArray() noexcept = default;
    JsonArray(std::initializer_list<JsonValue> values);

    qsizetype size() const noexcept { return values_.size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    const JsonValue &at(qsizetype index) const;
    const JsonValue &operator[](qsizetype index) const { return at(index); }
    const_iterator begin() const noexcept { return values_.begin(); }
    const_iterator end() const noexcept { return values_.end(); }

    void append(JsonValue value);
    void reserve(qsizetype count);
    void replace(qsizetype index, JsonValue value);
    void removeAt(qsizetype index);

    friend bool operator==(const JsonArray &a, const JsonArray &b);

    // Whether both handles share one storage node: they then hold the same
    // elements, and a change through either one copies first. Two empty
    // arrays count as shared (they have no storage).
    bool isSharedWith(const JsonArray &other) const noexcept;

private:
    friend class JsonParser;
    JsonNodeHandle<JsonValue> values_;
};

// A JSON object whose members keep the order in which they were inserted.
// Keys are compared exactly (case-sensitive). Copy on write, like JsonArray.
// Look-ups are linear: objects of the wire are small.
class JsonObject {
public:
    using const_iterator = const JsonMember *;

    JsonObject() noexcept = default;
    JsonObject(std::initializer_list<std::pair<QString, JsonValue>> members);

    qsizetype size() const noexcept { return members_.size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    bool contains(QStringView key) const;
    // The member's value, or nullptr when the key is absent.
    const JsonValue *find(QStringView key) const;
    // The member's value, or null when the key is absent.
    JsonValue value(QStringView key) const;
    const_iterator begin() const noexcept { return members_.begin(); }
    const_iterator end() const noexcept { return members_.end(); }
    QStringList keys() const;

    // Sets the key's value: in its place when the key exists, else appended.
    void insert(QString key, JsonValue value);
    // Appends without looking for an existing member: for writers that
    // know their keys are distinct.
    void append(QString key, JsonValue value);
    void reserve(qsizetype count);
    bool remove(QStringView key);

    // Equal when the same keys hold equal values, in the same order.
    friend bool operator==(const JsonObject &a, const JsonObject &b);

    // Whether both handles share one storage node (as JsonArray's).
    bool isSharedWith(const JsonObject &other) const noexcept;

private:
    friend class JsonParser;
    qsizetype indexOf(QStringView key) const;
    JsonNodeHandle<JsonMember> members_;
};

// A plain ASCII text of a parsed document, kept as its bytes there until
// it is asked for as a QString. Only values inside a document hold one: a
// copy of the value takes the QString.
class JsonTextView {
public:
    const QString &string() const;
    QByteArrayView bytes() const noexcept { return QByteArrayView(bytes_, size_); }
    friend bool operator==(const JsonTextView &a, const JsonTextView &b) noexcept;

private:
    friend class JsonParser;
    JsonTextView(JsonTree *tree, const char *bytes, qsizetype size) noexcept : tree_(tree), bytes_(bytes), size_(size) {}
    JsonTree *tree_;
    const char *bytes_;
    qsizetype size_;
};

// A value handed over as its JSON text, written beforehand in a form its
// maker knows (a canonical writer's, say), so that a writer of that very
// form can copy the bytes as they stand instead of walking the value again
// (JsonValue::fragmentText). To every other reader the value is the one the
// text holds: its type is the text's, and the first read parses it once.
// The maker vouches for the text being one JSON value.
class JsonFragment {
public:
    explicit JsonFragment(QByteArray text);
    const QByteArray &text() const noexcept;
    // The value's type as JsonValue::Type numbers it, read off the text's
    // first character.
    quint8 typeIndex() const noexcept { return typeIndex_; }
    // The value the text holds, parsed on the first call (from any thread).
    const JsonValue &value() const;
    // Fragments are equal when their texts are (JsonValue's equality
    // compares the values they hold).
    friend bool operator==(const JsonFragment &a, const JsonFragment &b) noexcept;

private:
    struct Held;
    std::shared_ptr<Held> held_;
    quint8 typeIndex_ = 0;
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) : data_(value) {}
    JsonValue(int value) : data_(JsonNumber::fromInteger(value)) {}
    // qsizetype and std::int64_t are long, not long long, on 64-bit Linux.
    JsonValue(long value) : data_(JsonNumber::fromInteger(value)) {}
    JsonValue(qint64 value) : data_(JsonNumber::fromInteger(value)) {}
    JsonValue(JsonNumber value) : data_(std::move(value)) {}
    JsonValue(QString value) : data_(std::move(value)) {}
    JsonValue(QLatin1StringView value) : data_(QString(value)) {}
    JsonValue(const char *utf8) : data_(QString::fromUtf8(utf8)) {}
    JsonValue(JsonArray value) : data_(std::move(value)) {}
    JsonValue(JsonObject value) : data_(std::move(value)) {}
    JsonValue(JsonFragment value);
    // Copied, moved and destroyed out of line: inlined into a caller, the
    // variant's visit over every alternative leads GCC's optimiser to warn
    // that a moved string may be used uninitialised where it cannot be.
    JsonValue(const JsonValue &other);
    JsonValue(JsonValue &&other) noexcept;
    JsonValue &operator=(const JsonValue &other);
    JsonValue &operator=(JsonValue &&other) noexcept;
    ~JsonValue();

    Type type() const noexcept
    {
        // A parsed document's text is a string; a fragment is of its
        // text's type.
        const std::size_t index = data_.index();
        if (index == fragmentIndex)
            return static_cast<Type>(std::get_if<fragmentIndex>(&data_)->typeIndex());
        return index == textViewIndex ? Type::String : static_cast<Type>(index);
    }
    bool isNull() const noexcept { return type() == Type::Null; }
    bool isBool() const noexcept { return type() == Type::Bool; }
    bool isNumber() const noexcept { return type() == Type::Number; }
    bool isInteger() const noexcept { return isNumber() && asNumber().isInteger(); }
    bool isString() const noexcept { return type() == Type::String; }
    bool isArray() const noexcept { return type() == Type::Array; }
    bool isObject() const noexcept { return type() == Type::Object; }

    // Typed access. The as* forms require the matching type (another type
    // throws std::bad_variant_access); the to* forms give the default for
    // another type.
    //
    // A temporary value (a member just looked up with `value`) gives its
    // contents by value, sharing their storage: `for (x :
    // object.value(u"list").asArray())` then iterates an array that lives
    // for the whole loop, where a reference into the temporary would
    // dangle once the statement's first expression ended.
    bool asBool() const { return held<bool>(); }
    const JsonNumber &asNumber() const & { return held<JsonNumber>(); }
    JsonNumber asNumber() const && { return held<JsonNumber>(); }
    const QString &asString() const &
    {
        if (const QString *text = std::get_if<QString>(&data_))
            return *text;
        if (const JsonTextView *view = std::get_if<JsonTextView>(&data_))
            return view->string();
        return fragmentString();
    }
    QString asString() const && { return static_cast<const JsonValue &>(*this).asString(); }
    const JsonArray &asArray() const & { return held<JsonArray>(); }
    JsonArray asArray() const && { return held<JsonArray>(); }
    const JsonObject &asObject() const & { return held<JsonObject>(); }
    JsonObject asObject() const && { return held<JsonObject>(); }

    bool toBool(bool fallback = false) const { return isBool() ? asBool() : fallback; }
    QString toString() const { return isString() ? asString() : QString(); }
    JsonArray toArray() const { return isArray() ? asArray() : JsonArray(); }
    JsonObject toObject() const { return isObject() ? asObject() : JsonObject(); }

    // Deep equality; numbers compare by their text.
    friend bool operator==(const JsonValue &a, const JsonValue &b);

    // A parsed text's UTF-8 bytes without making its QString, when the
    // value holds one (for writers and readers that take bytes).
    std::optional<QByteArrayView> textBytes() const noexcept
    {
        if (const JsonTextView *view = std::get_if<JsonTextView>(&data_))
            return view->bytes();
        return std::nullopt;
    }

    // The text of a value made from a JsonFragment, for the writer of its
    // form; nothing for any other value.
    const QByteArray *fragmentText() const noexcept
    {
        if (const JsonFragment *fragment = std::get_if<JsonFragment>(&data_))
            return &fragment->text();
        return nullptr;
    }

private:
    friend class JsonParser;
    friend class JsonTree;
    static constexpr std::size_t textViewIndex = 6;
    static constexpr std::size_t fragmentIndex = 7;
    // The value of a fragment, or std::bad_variant_access as any other
    // type's mismatch (the as* forms' slow path).
    const JsonValue &fragmentValue() const;
    // asString's text of a fragment.
    const QString &fragmentString() const;
    // The alternative T, held here or by the fragment's value (a parsed
    // value, never a fragment itself); the fragment's path stays out of
    // line, so that the common one inlines as std::get would.
    template <typename T>
    const T &held() const
    {
        if (const T *value = std::get_if<T>(&data_)) [[likely]]
            return *value;
        return std::get<T>(fragmentValue().data_);
    }
    std::variant<std::monostate, bool, JsonNumber, QString, JsonArray, JsonObject, JsonTextView, JsonFragment> data_;
};

struct JsonMember {
    QString key;
    JsonValue value;
    friend bool operator==(const JsonMember &, const JsonMember &) = default;
};

} // namespace tavrin

// The reader and the writers come with the value type, so that one include
// gives the whole JSON interface.
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
