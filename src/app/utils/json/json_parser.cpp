#include "app/utils/json/json_parser.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_number_syntax.h"
#include "app/utils/json/json_plain_bytes.h"
#include "app/utils/json/json_scratch.h"
#include "app/utils/json/json_text_block.h"
#include "app/utils/json/json_text_pool.h"
#include "app/utils/json/json_tree.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>

namespace tavrin {

namespace {

// Keys and short texts repeat within an answer and from frame to frame
// ("price", "side", "USDT"): their QStrings are shared through a cache
// instead of allocated again. Longer strings are rarely repeated.
constexpr qsizetype cachedStringLimit = 24;
// Values longer than this that start with a digit are never cached.
constexpr qsizetype longestCachedNumeral = 4;
// Keys and values have a half each, so that texts seen once (ids, prices
// as strings) never push out the keys.
constexpr std::size_t cacheSlots = 512;
// A cached text seen this many times more moves into the permanent pool.
constexpr quint8 pooledAfterHits = 3;
// An object's first key is guessed at depths this shallow: the shapes that
// repeat from frame to frame. Every later key is guessed from the key
// before it.
constexpr std::size_t guessedDepths = 8;
constexpr std::size_t noGuess = std::size_t(-1);
// Scratch vectors that grew beyond this are released after a parse.
constexpr std::size_t keptScratch = 4096;
// The depths whose scratch is kept at all.
constexpr std::size_t keptLevels = 16;
// The same for the buffer that narrows ASCII text to bytes.
constexpr std::size_t keptNarrowed = 64 * 1024;

// The bytes of [p, p + n) folded into a word, with no call for short runs.
Q_ALWAYS_INLINE quint64 foldBytes(const char *p, qsizetype n, quint64 h) noexcept
{
    constexpr quint64 k = 0x9fb21c651e98df25ull;
    if (n >= 8) {
        const char *last = p + n - 8;
        for (; p < last; p += 8)
            h = (h ^ jsonLoad64(p)) * k;
        return (h ^ jsonLoad64(last)) * k;
    }
    if (n >= 4)
        return (h ^ (jsonLoad32(p) | quint64(jsonLoad32(p + n - 4)) << 32)) * k;
    if (n > 0)
        return (h ^ (uchar(p[0]) | uchar(p[n / 2]) << 8 | uchar(p[n - 1]) << 16)) * k;
    return h;
}

// The hash of a key's bytes, seeded per process so that input cannot aim
// at collisions.
Q_ALWAYS_INLINE quint32 hashBytes(const char *p, qsizetype n, quint64 seed) noexcept
{
    quint64 h = foldBytes(p, n, seed ^ quint64(n));
    h ^= h >> 32;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 29;
    return quint32(h);
}

// Equal keys hash equally whichever way they were written: keys within
// Latin-1 hash as their Latin-1 bytes, like the keys of the fast path;
// other keys cannot equal those and hash their UTF-16 units.
quint32 hashKey(QStringView key, quint64 seed)
{
    for (QChar c : key) {
        if (c.unicode() >= 0x100)
            return hashBytes(reinterpret_cast<const char *>(key.utf16()), key.size() * 2, ~seed);
    }
    const QByteArray latin1 = key.toLatin1();
    return hashBytes(latin1.constData(), latin1.size(), seed);
}

int hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isContinuation(uchar c) noexcept
{
    return (c & 0xC0) == 0x80;
}

} // namespace

// The parser of one thread. The nesting is kept on an explicit stack,
// never on the call stack, and the members and elements of open containers
// wait on scratch stores, one pair per depth, so that each finished
// container is allocated once at its exact size. The scratch and the string
// cache are kept from one parse to the next.
class JsonParser {
public:
    JsonValue parse(QByteArrayView input, const JsonParseOptions &options);

private:
    // The open container at one depth and what it has read so far.
    struct Level {
        Level *parent = nullptr; // the enclosing open container
        bool object = false;
        // A key or value read here owns memory that the tree must free.
        bool ownsMemory = false;
        std::size_t hashBase = 0; // an object's first member in memberHashes_
        std::size_t guessRow = noGuess; // where the next key's guesses are
        JsonScratch<JsonMember> members;
        JsonScratch<JsonValue> elements;
    };
    struct CachedString {
        quint32 hash = 0;
        qint32 size = -1;
        quint8 hits = 0;        // since the text came into the slot
        bool permanent = false; // text lives in the permanent pool
        char bytes[cachedStringLimit];
        QString text;
    };
    // A pooled plain key that followed a key (or opened an object at one
    // depth), tried before the general reading of the key there.
    struct KeyGuess {
        quint32 hash = 0;
        qint32 size = -1;
        char bytes[cachedStringLimit];
        QString text;
    };

    JsonValue run();
    void reset();

    [[noreturn]] void fail(const QString &message, const char *at) const;
    // Most values follow one another with no white space between them.
    void skipSpace() noexcept
    {
        if (p_ != end_ && uchar(*p_) <= ' ')
            skipSpaceRun();
    }
    void skipSpaceRun() noexcept;
    void expectMore() const
    {
        if (p_ == end_)
            failAtEnd();
    }
    [[noreturn]] void failAtEnd() const;

    bool beginValue(JsonValue &value);
    void open(bool object);
    void leave() noexcept;
    // The place of the next value in the innermost open container (an
    // object's member is added by readKey). Inline: it runs for every value.
    JsonValue *nextSlot()
    {
        return level_->object ? &level_->members.back().value : &level_->elements.emplaceBack();
    }
    void close(JsonValue &result);
    void readKey();
    const KeyGuess *takeGuess(KeyGuess *guesses);
    static void rememberGuess(KeyGuess *guesses, const CachedString &slot);
    QString readString(quint32 *hash);
    template <int ways>
    CachedString *findCached(std::size_t half, quint32 hash, const char *start, qsizetype size, CachedString **free);
    static void poolRecurring(CachedString &slot, const char *start, qsizetype size);
    static bool becomesRecurring(CachedString &slot, qsizetype size);
    static void makePermanent(CachedString &slot, QString pooled);
    static void fillSlot(CachedString &slot, quint32 hash, const char *start, qsizetype size);
    QString readEscapedValue(const char *quote, const char *clean);
    void decodeEscaped(const char *quote, const char *clean);
    const char *readUtf8(const char *p, std::u16string &out) const;
    char16_t readUnicodeEscape(const char *backslash) const;
    void readNumber(JsonValue &value);
    void readLiteral(JsonValue &value);
    template <typename T>
    JsonNode<T> *placeNode(JsonScratch<T> &scratch, bool ownsMemory);
    void own(JsonValue &value);
    void own(JsonMember &member);
    void readStringValue(JsonValue &value);
    void removeDuplicateKeys(JsonScratch<JsonMember> &members, std::size_t hashBase);
    qsizetype earlierKey(const JsonScratch<JsonMember> &members, std::size_t hashBase, std::size_t index, bool useTable);

    const char *begin_ = nullptr;
    const char *end_ = nullptr;
    const char *p_ = nullptr;
    JsonParseOptions options_;

    // One per depth opened so far; a deque, so that a level stays in place
    // while deeper ones are added.
    std::deque<Level> levels_;
    std::size_t depth_ = 0;   // of the open containers
    Level *level_ = nullptr; // the innermost open container
    std::vector<quint32> memberHashes_;
    std::vector<qint32> keyTable_;
    std::vector<CachedString> cache_;
    // Two for each key's cache slot, then two for each guessed depth.
    std::vector<KeyGuess> guesses_;
    // The cache slot of the last plain short text read, else nullptr.
    const CachedString *lastSlot_ = nullptr;
    unsigned fills_ = 0; // turns the place a new text takes in the cache
    std::u16string scratch_;
    // Texts read once: those seen again are shared through the cache, and
    // the cache never holds a block's text, so that it keeps no block alive.
    JsonTextBlock texts_;
    // The document being read: its containers and plain texts.
    JsonTree *tree_ = nullptr;
    const quint64 seed_ = QHashSeed::globalSeed();
};

JsonValue JsonParser::parse(QByteArrayView input, const JsonParseOptions &options)
{
    begin_ = p_ = input.data();
    end_ = input.data() + input.size();
    options_ = options;
    if (cache_.empty()) {
        cache_.resize(2 * cacheSlots);
        guesses_.resize(2 * (cacheSlots + guessedDepths));
    }
    tree_ = JsonTree::create(input.size());
    try {
        JsonValue value = run();
        reset();
        JsonTree *tree = std::exchange(tree_, nullptr);
        // A container holds the tree's first count; any other value needs
        // nothing of it.
        if (JsonArray *array = std::get_if<JsonArray>(&value.data_); array && !array->isEmpty()) {
            array->values_.adopt();
            return value;
        }
        if (JsonObject *object = std::get_if<JsonObject>(&value.data_); object && !object->isEmpty()) {
            object->members_.adopt();
            return value;
        }
        if (const JsonTextView *view = std::get_if<JsonTextView>(&value.data_)) {
            const QByteArrayView bytes = view->bytes();
            value.data_.emplace<QString>(QString::fromLatin1(bytes.data(), bytes.size()));
        }
        tree->deref();
        return value;
    } catch (...) {
        reset();
        std::exchange(tree_, nullptr)->deref();
        throw;
    }
}

// Drops what a failed parse left behind and gives back outsized scratch.
void JsonParser::reset()
{
    const auto trim = [](auto &vector, std::size_t kept = keptScratch) {
        vector.clear();
        if (vector.capacity() > kept)
            std::decay_t<decltype(vector)>().swap(vector);
    };
    level_ = nullptr;
    depth_ = 0;
    while (levels_.size() > keptLevels)
        levels_.pop_back();
    // The depths share one budget, so that a large array's scratch is kept
    // for the next answer of its shape while the total stays bounded.
    std::size_t budget = keptScratch;
    for (Level &level : levels_) {
        level.members.trim(budget);
        budget -= level.members.capacity();
        level.elements.trim(budget);
        budget -= level.elements.capacity();
    }
    trim(memberHashes_);
    trim(keyTable_);
    if (scratch_.capacity() > keptScratch)
        std::u16string().swap(scratch_);
}

void JsonParser::fail(const QString &message, const char *at) const
{
    throw FormatException(message, at - begin_);
}

void JsonParser::skipSpaceRun() noexcept
{
    while (p_ != end_ && isJsonSpace(*p_))
        ++p_;
}

void JsonParser::failAtEnd() const
{
    fail(QStringLiteral("Unexpected end of input"), p_);
}

JsonValue JsonParser::run()
{
    if (end_ - begin_ > options_.maxBytes)
        fail(QStringLiteral("Input larger than %1 bytes").arg(options_.maxBytes), begin_ + options_.maxBytes);
    skipSpace();
    if (p_ == end_)
        fail(QStringLiteral("Empty input"), p_);

    // Each value is read straight into its place: the result, or the last
    // member or element of the innermost open container.
    JsonValue result;
    JsonValue *slot = &result;
    for (;;) {
        if (!beginValue(*slot)) {
            slot = nextSlot(); // opened a container; its first value follows
            continue;
        }
        // A value is complete: read what follows it.
        for (;;) {
            if (!level_) {
                skipSpace();
                if (p_ != end_)
                    fail(QStringLiteral("Unexpected data after the value"), p_);
                return result;
            }
            const bool object = level_->object;
            skipSpace();
            expectMore();
            const char c = *p_;
            if (c == ',') {
                ++p_;
                skipSpace();
                expectMore();
                if (*p_ == (object ? '}' : ']'))
                    fail(object ? QStringLiteral("Trailing comma in object") : QStringLiteral("Trailing comma in array"), p_);
                if (object)
                    readKey();
                slot = nextSlot();
                break;
            }
            if (c != (object ? '}' : ']'))
                fail(object ? QStringLiteral("Expected ',' or '}'") : QStringLiteral("Expected ',' or ']'"), p_);
            ++p_;
            close(result);
        }
    }
}


// Reads a scalar into value (true), or opens a container and reads up to
// its first value (false); an empty container is a complete value.
bool JsonParser::beginValue(JsonValue &value)
{
    skipSpace();
    expectMore();
    switch (*p_) {
    case '"':
        readStringValue(value);
        return true;
    case '{':
        open(true);
        skipSpace();
        expectMore();
        if (*p_ == '}') {
            ++p_;
            leave();
            value.data_.emplace<JsonObject>();
            return true;
        }
        readKey();
        return false;
    case '[':
        open(false);
        skipSpace();
        expectMore();
        if (*p_ == ']') {
            ++p_;
            leave();
            value.data_.emplace<JsonArray>();
            return true;
        }
        return false;
    case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        readNumber(value);
        return true;
    default:
        readLiteral(value);
        return true;
    }
}

void JsonParser::open(bool object)
{
    if (qsizetype(depth_) >= options_.maxDepth)
        fail(QStringLiteral("Nesting deeper than %1 levels").arg(options_.maxDepth), p_);
    if (levels_.size() == depth_)
        levels_.emplace_back();
    Level &level = levels_[depth_];
    level.parent = level_;
    level.object = object;
    level.ownsMemory = false;
    level.hashBase = memberHashes_.size();
    level.guessRow = depth_ < guessedDepths ? cacheSlots + depth_ : noGuess;
    ++depth_;
    level_ = &level;
    ++p_;
}

// Closes the innermost container; its scratch is empty by then.
void JsonParser::leave() noexcept
{
    --depth_;
    level_ = level_->parent;
}

// The finished container's node in the tree, its values moved there. The
// values that own memory are listed with the tree, which destroys them.
template <typename T>
JsonNode<T> *JsonParser::placeNode(JsonScratch<T> &scratch, bool ownsMemory)
{
    const std::size_t size = scratch.size();
    auto *items = static_cast<T *>(tree_->allocate(size * sizeof(T), alignof(T)));
    scratch.relocateTo(items);
    if (ownsMemory) {
        for (std::size_t i = 0; i < size; ++i)
            own(items[i]);
    }
    return new (tree_->allocate(sizeof(JsonNode<T>), alignof(JsonNode<T>))) JsonNode<T>{tree_, items, qsizetype(size)};
}

void JsonParser::own(JsonValue &value)
{
    // Plain texts, pooled ones, containers and short numbers live in the
    // tree or the pool and own nothing.
    if (QString *text = std::get_if<QString>(&value.data_)) {
        if (text->data_ptr().d_ptr())
            tree_->own(&value);
    } else if (const auto *number = std::get_if<JsonNumber>(&value.data_); number && number->form_ == JsonNumber::Form::Long) {
        tree_->own(&value);
    }
}

void JsonParser::own(JsonMember &member)
{
    // A pooled key owns nothing.
    if (member.key.data_ptr().d_ptr())
        tree_->own(&member.key);
    own(member.value);
}

// Closes the innermost container and puts it into its place.
void JsonParser::close(JsonValue &result)
{
    Level &level = *level_;
    leave();
    // The container's place: the value that opened it, the last of its
    // parent's (or the result).
    JsonValue &place = !level_ ? result : level_->object ? level_->members.back().value : level_->elements.back();
    if (level.object) {
        removeDuplicateKeys(level.members, level.hashBase);
        JsonObject object;
        object.members_ = JsonNodeHandle<JsonMember>::borrow(placeNode(level.members, level.ownsMemory));
        memberHashes_.resize(level.hashBase);
        place.data_.emplace<JsonObject>(std::move(object));
    } else {
        JsonArray array;
        array.values_ = JsonNodeHandle<JsonValue>::borrow(placeNode(level.elements, level.ownsMemory));
        place.data_.emplace<JsonArray>(std::move(array));
    }
}

void JsonParser::readKey()
{
    if (*p_ != '"')
        fail(QStringLiteral("Expected a string key"), p_);
    Level &level = *level_;
    KeyGuess *guesses = level.guessRow != noGuess ? &guesses_[2 * level.guessRow] : nullptr;
    // Built in place: a member moved in would cost a move of its value.
    quint32 hash = 0;
    if (const KeyGuess *guess = guesses ? takeGuess(guesses) : nullptr) {
        // A copy assigned by move: QString's own copy assignment is a call.
        level.members.emplaceBack().key = QString(guess->text);
        hash = guess->hash;
    } else {
        lastSlot_ = nullptr;
        QString &key = level.members.emplaceBack().key;
        key = readString(&hash);
        if (key.data_ptr().d_ptr())
            level.ownsMemory = true;
        if (guesses && lastSlot_ && lastSlot_->permanent)
            rememberGuess(guesses, *lastSlot_);
    }
    level.guessRow = hash & (cacheSlots - 1);
    memberHashes_.push_back(hash);
    skipSpace();
    expectMore();
    if (*p_ != ':')
        fail(QStringLiteral("Expected ':'"), p_);
    ++p_;
}

// The guess that is the key at p_, or nullptr; if one is, the key is read
// (the guesses are plain ASCII, so the bytes alone settle it) and the guess
// that hit goes first.
const JsonParser::KeyGuess *JsonParser::takeGuess(KeyGuess *guesses)
{
    for (int i = 0; i < 2; ++i) {
        const KeyGuess &guess = guesses[i];
        const qsizetype size = guess.size;
        if (size < 0 || end_ - p_ < size + 2 || p_[size + 1] != '"' || !sameJsonBytes(p_ + 1, guess.bytes, size))
            continue;
        p_ += size + 2;
        if (i == 1)
            std::swap(guesses[0], guesses[1]);
        return &guesses[0];
    }
    return nullptr;
}

void JsonParser::rememberGuess(KeyGuess *guesses, const CachedString &slot)
{
    guesses[1] = std::move(guesses[0]);
    KeyGuess &guess = guesses[0];
    guess.hash = slot.hash;
    guess.size = slot.size;
    std::memcpy(guess.bytes, slot.bytes, std::size_t(slot.size));
    guess.text = slot.text;
}

// The index of an earlier member of the open object with the same key as
// members[index], or -1; the members' hashes start at hashBase. Small
// objects compare hashes pairwise; large ones go through an open-addressing
// table, so that a hostile object with many members costs linear time.
qsizetype JsonParser::earlierKey(const JsonScratch<JsonMember> &members, std::size_t hashBase, std::size_t index, bool useTable)
{
    const quint32 *hashes = memberHashes_.data() + hashBase;
    const quint32 hash = hashes[index];
    const QString &key = members[index].key;
    if (!useTable) {
        for (std::size_t j = 0; j < index; ++j) {
            if (hashes[j] == hash && members[j].key == key)
                return qsizetype(j);
        }
        return -1;
    }
    const std::size_t mask = keyTable_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qint32 j = keyTable_[slot];
        if (j < 0) {
            keyTable_[slot] = qint32(index);
            return -1;
        }
        if (hashes[j] == hash && members[std::size_t(j)].key == key)
            return j;
    }
}

// A key given twice keeps its first place and takes its last value.
void JsonParser::removeDuplicateKeys(JsonScratch<JsonMember> &members, std::size_t hashBase)
{
    const std::size_t count = members.size();
    if (count < 2)
        return;
    quint32 *hashes = memberHashes_.data() + hashBase;
    // Most objects have distinct keys: when no two hashes are equal, no two
    // keys can be, and no key is compared. A filter settles most hashes;
    // only one whose bit is taken is compared with the hashes before it.
    if (count <= 64) {
        quint64 filter[16] = {};
        bool clash = false;
        for (std::size_t i = 0; i < count && !clash; ++i) {
            const quint32 bit = hashes[i] >> 22; // 10 bits
            quint64 &word = filter[bit >> 6];
            const quint64 mask = quint64(1) << (bit & 63);
            if (word & mask)
                clash = std::find(hashes, hashes + i, hashes[i]) != hashes + i;
            word |= mask;
        }
        if (!clash)
            return;
    }
    const bool useTable = count > 16;
    if (useTable) {
        std::size_t size = 1;
        while (size < count * 2)
            size *= 2;
        keyTable_.assign(size, -1);
    }
    std::vector<bool> dropped;
    for (std::size_t i = 0; i < count; ++i) {
        const qsizetype first = earlierKey(members, hashBase, i, useTable);
        if (first < 0)
            continue;
        if (dropped.empty())
            dropped.resize(count);
        members[std::size_t(first)].value = std::move(members[i].value);
        dropped[i] = true;
    }
    if (dropped.empty())
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (dropped[i])
            continue;
        if (kept != i) {
            members[kept] = std::move(members[i]);
            hashes[kept] = hashes[i];
        }
        ++kept;
    }
    members.truncate(kept);
    memberHashes_.resize(hashBase + kept);
}

// A string value: plain ASCII stays bytes in the tree until asked for;
// escapes and other text are decoded at once.
void JsonParser::readStringValue(JsonValue &value)
{
    const char *quote = p_;
    const char *start = quote + 1;
    const char *q = endOfPlainJsonText(start, end_);
    if (q == end_)
        fail(QStringLiteral("Unterminated string"), quote);
    if (*q != '"') {
        // A recurring text is pooled and owns nothing.
        if (value.data_.emplace<QString>(readEscapedValue(quote, q)).data_ptr().d_ptr() && level_)
            level_->ownsMemory = true;
        return;
    }
    p_ = q + 1;
    const qsizetype size = q - start;
    // Short texts that recur ("BUY", "USDT") move into the permanent pool,
    // whose strings cost nothing to hand out. Values that start with a
    // digit (prices, amounts and ids sent as text) seldom recur: looking
    // them up would only push recurring texts out of the cache.
    if (size <= cachedStringLimit && !(size > longestCachedNumeral && start[0] >= '0' && start[0] <= '9')) {
        const quint32 h = hashBytes(start, size, seed_);
        CachedString *free = nullptr;
        if (CachedString *slot = findCached<2>(cacheSlots, h, start, size, &free)) {
            poolRecurring(*slot, start, size);
            if (slot->permanent) {
                value.data_.emplace<QString>(slot->text);
                return;
            }
        } else {
            fillSlot(*free, h, start, size);
        }
    }
    value.data_.emplace<JsonTextView>(JsonTextView(tree_, tree_->keepText(start, size), size));
}

// Reads a key at p_ (the opening quotation mark) with its hash, for the
// duplicate check. Keys use their own half of the cache.
QString JsonParser::readString(quint32 *hash)
{
    const char *quote = p_;
    const char *start = quote + 1;
    const char *q = endOfPlainJsonText(start, end_);
    if (q == end_)
        fail(QStringLiteral("Unterminated string"), quote);
    if (*q != '"') {
        decodeEscaped(quote, q);
        QString text = texts_.fromUtf16(scratch_.data(), qsizetype(scratch_.size()));
        *hash = hashKey(text, seed_);
        return text;
    }

    // Plain ASCII, the common case.
    p_ = q + 1;
    const qsizetype size = q - start;
    if (size > cachedStringLimit) {
        *hash = hashBytes(start, size, seed_);
        return texts_.fromLatin1(start, size);
    }
    const quint32 h = hashBytes(start, size, seed_);
    *hash = h;
    CachedString *free = nullptr;
    if (CachedString *slot = findCached<3>(0, h, start, size, &free)) {
        lastSlot_ = slot;
        // Seen before: from now on the text is shared.
        if (slot->text.isNull())
            slot->text = QString::fromLatin1(start, size);
        poolRecurring(*slot, start, size);
        return slot->text;
    }
    fillSlot(*free, h, start, size);
    return texts_.fromLatin1(start, size);
}

// The slot of the text in one half of the cache (keys at 0, values at
// cacheSlots), or nullptr and in *free the slot it is to take. Each hash
// has several places (more for keys, which must all stay), so that
// recurring texts whose hashes meet all stay. A new text pushes out one
// that is not yet permanent where it can, and the place it takes turns
// among those, so that two texts that meet in one place soon settle in
// different ones.
template <int ways>
inline JsonParser::CachedString *JsonParser::findCached(std::size_t half, quint32 hash, const char *start, qsizetype size, CachedString **free)
{
    static_assert(ways >= 1 && ways <= 3, "each place takes nine bits of the hash");
    CachedString *places[ways];
    int open = 0; // places[0, open) hold no permanent text
    for (int way = 0; way < ways; ++way) {
        CachedString &slot = cache_[half + ((hash >> (9 * way)) & (cacheSlots - 1))];
        if (slot.hash == hash && slot.size == size && sameJsonBytes(slot.bytes, start, size))
            return &slot;
        places[way] = &slot;
        if (!slot.permanent)
            std::swap(places[way], places[open++]);
    }
    *free = places[fills_++ % unsigned(open ? open : ways)];
    return nullptr;
}

// Counts one more sighting of the slot's text; the one that makes it
// recurring moves it into the permanent pool, whose copies cost no
// reference count.
void JsonParser::poolRecurring(CachedString &slot, const char *start, qsizetype size)
{
    if (becomesRecurring(slot, size))
        makePermanent(slot, JsonTextPool::keep(start, size));
}

// Counts one more sighting of the slot's text: whether it is the one that
// makes the text recurring.
bool JsonParser::becomesRecurring(CachedString &slot, qsizetype size)
{
    return !slot.permanent && size != 0 && slot.hits < pooledAfterHits && ++slot.hits == pooledAfterHits;
}

// Unless the pool was full (pooled is null).
void JsonParser::makePermanent(CachedString &slot, QString pooled)
{
    if (!pooled.isNull()) {
        slot.text = std::move(pooled);
        slot.permanent = true;
    }
}

void JsonParser::fillSlot(CachedString &slot, quint32 hash, const char *start, qsizetype size)
{
    slot.hash = hash;
    slot.size = qint32(size);
    slot.hits = 0;
    slot.permanent = false;
    std::memcpy(slot.bytes, start, std::size_t(size));
    slot.text = QString();
}

// A value with escapes or non-ASCII text ("分批建仓", "a\"b"). Short ones
// recur like plain ones and are cached by their raw bytes, and pooled like
// them: equal bytes decode to equal text, and a raw form is stored only
// once it has decoded without fault.
QString JsonParser::readEscapedValue(const char *quote, const char *clean)
{
    const char *start = quote + 1;
    const char *limit = end_ - start > cachedStringLimit ? start + cachedStringLimit : end_;
    const char *q = clean;
    while (q < limit && *q != '"')
        q += *q == '\\' ? 2 : 1;
    if (q >= limit || *q != '"') {
        decodeEscaped(quote, clean);
        return texts_.fromUtf16(scratch_.data(), qsizetype(scratch_.size()));
    }
    const qsizetype size = q - start;
    const quint32 h = hashBytes(start, size, seed_);
    CachedString *free = nullptr;
    if (CachedString *slot = findCached<2>(cacheSlots, h, start, size, &free)) {
        p_ = q + 1;
        if (becomesRecurring(*slot, size))
            makePermanent(*slot, JsonTextPool::keep(reinterpret_cast<const char16_t *>(slot->text.utf16()), slot->text.size()));
        return slot->text;
    }
    decodeEscaped(quote, clean);
    QString text(reinterpret_cast<const QChar *>(scratch_.data()), qsizetype(scratch_.size()));
    if (p_ == q + 1) {
        fillSlot(*free, h, start, size);
        free->text = text;
    }
    return text;
}

// The slow path of readString: escapes and non-ASCII text, decoded into
// scratch_. [quote + 1, clean) is plain ASCII already checked.
void JsonParser::decodeEscaped(const char *quote, const char *clean)
{
    scratch_.clear();
    for (const char *c = quote + 1; c != clean; ++c)
        scratch_.push_back(char16_t(*c));
    const char *q = clean;
    for (;;) {
        if (q == end_)
            fail(QStringLiteral("Unterminated string"), quote);
        const uchar c = uchar(*q);
        if (c == '"')
            break;
        if (c == '\\') {
            if (end_ - q < 2)
                fail(QStringLiteral("Unterminated string"), quote);
            char16_t unit = 0;
            switch (q[1]) {
            case '"': unit = u'"'; break;
            case '\\': unit = u'\\'; break;
            case '/': unit = u'/'; break;
            case 'b': unit = u'\b'; break;
            case 'f': unit = u'\f'; break;
            case 'n': unit = u'\n'; break;
            case 'r': unit = u'\r'; break;
            case 't': unit = u'\t'; break;
            case 'u':
                // A lone surrogate stays as it is, so that no data is lost.
                unit = readUnicodeEscape(q);
                q += 4;
                break;
            default:
                fail(QStringLiteral("Invalid escape"), q);
            }
            scratch_.push_back(unit);
            q += 2;
        } else if (c < 0x20) {
            fail(QStringLiteral("Control character in string"), q);
        } else if (c < 0x80) {
            scratch_.push_back(char16_t(c));
            ++q;
        } else {
            q = readUtf8(q, scratch_);
        }
    }
    p_ = q + 1;
}

char16_t JsonParser::readUnicodeEscape(const char *backslash) const
{
    if (end_ - backslash < 6)
        fail(QStringLiteral("Invalid unicode escape"), backslash);
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexValue(backslash[i]);
        if (digit < 0)
            fail(QStringLiteral("Invalid unicode escape"), backslash);
        unit = unit * 16 + digit;
    }
    return char16_t(unit);
}

// Decodes one UTF-8 sequence at p (a byte >= 0x80) into out; rejects
// overlong forms, encoded surrogates and code points beyond U+10FFFF.
const char *JsonParser::readUtf8(const char *p, std::u16string &out) const
{
    const auto at = [&](std::ptrdiff_t i) { return p + i < end_ ? uchar(p[i]) : uchar(0); };
    const uchar lead = uchar(*p);
    char32_t code = 0;
    int length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar second = at(1);
        const bool valid = lead == 0xE0 ? second >= 0xA0 && second <= 0xBF
            : lead == 0xED             ? second >= 0x80 && second <= 0x9F
                                       : isContinuation(second);
        if (!valid)
            fail(QStringLiteral("Invalid UTF-8"), p);
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar second = at(1);
        const bool valid = lead == 0xF0 ? second >= 0x90 && second <= 0xBF
            : lead == 0xF4             ? second >= 0x80 && second <= 0x8F
                                       : isContinuation(second);
        if (!valid)
            fail(QStringLiteral("Invalid UTF-8"), p);
        length = 4;
        code = lead & 0x07;
    } else {
        fail(QStringLiteral("Invalid UTF-8"), p);
    }
    for (int i = 1; i < length; ++i) {
        const uchar next = at(i);
        if (!isContinuation(next))
            fail(QStringLiteral("Invalid UTF-8"), p);
        code = (code << 6) | (next & 0x3F);
    }
    if (code >= 0x10000) {
        out.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
        out.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
        out.push_back(char16_t(code));
    }
    return p + length;
}

void JsonParser::readNumber(JsonValue &value)
{
    const JsonNumberSyntax syntax = JsonNumberSyntax::scan(p_, end_);
    switch (syntax.fault) {
    case JsonNumberSyntax::Fault::None:
        break;
    case JsonNumberSyntax::Fault::MissingDigit:
        fail(QStringLiteral("Expected a digit"), syntax.stop);
    case JsonNumberSyntax::Fault::LeadingZero:
        fail(QStringLiteral("Leading zero in number"), syntax.stop);
    case JsonNumberSyntax::Fault::MissingFractionDigit:
        fail(QStringLiteral("Expected a digit after the decimal point"), syntax.stop);
    case JsonNumberSyntax::Fault::MissingExponentDigit:
        fail(QStringLiteral("Expected a digit in the exponent"), syntax.stop);
    }
    const char *start = p_;
    p_ = syntax.stop;
    // Built in place: a number copied right after its bytes were written
    // costs a stall of the processor's store forwarding.
    JsonNumber &number = value.data_.emplace<JsonNumber>();
    number.setValidText(QByteArrayView(start, p_ - start), syntax.integer);
    if (number.form_ == JsonNumber::Form::Long && level_)
        level_->ownsMemory = true;
}

void JsonParser::readLiteral(JsonValue &value)
{
    const auto matches = [this](const char *word, qsizetype size) {
        return end_ - p_ >= size && std::memcmp(p_, word, std::size_t(size)) == 0;
    };
    if (matches("true", 4)) {
        value.data_.emplace<bool>(true);
        p_ += 4;
    } else if (matches("false", 5)) {
        value.data_.emplace<bool>(false);
        p_ += 5;
    } else if (matches("null", 4)) {
        value.data_.emplace<std::monostate>();
        p_ += 4;
    } else if ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')) {
        fail(QStringLiteral("Invalid literal"), p_);
    } else {
        fail(QStringLiteral("Unexpected character"), p_);
    }
}

namespace Json {

JsonValue parse(QByteArrayView utf8, const JsonParseOptions &options)
{
    // Nothing inside a parse calls back into one, so a thread's parser is
    // never entered twice at a time.
    static thread_local JsonParser parser;
    return parser.parse(utf8, options);
}

JsonValue parse(QStringView text, const JsonParseOptions &options)
{
    if (text.size() > options.maxBytes)
        throw FormatException(QStringLiteral("Input larger than %1 bytes").arg(options.maxBytes), options.maxBytes);
    // Wire text is nearly always ASCII: its UTF-8 form is its units
    // narrowed, it holds no surrogate, and byte offsets are unit offsets.
    // It is narrowed in one pass into a buffer kept per thread, which is
    // free while the parse runs (a parse never starts another).
    static thread_local std::string narrowed;
    struct Trim {
        ~Trim()
        {
            if (narrowed.capacity() > keptNarrowed)
                std::string().swap(narrowed);
        }
    } trim;
    narrowed.resize(std::size_t(text.size()));
    char16_t seen = 0;
    const char16_t *units = text.utf16();
    char *out = narrowed.data();
    for (qsizetype i = 0, size = text.size(); i < size; ++i) {
        seen |= units[i];
        out[i] = char(units[i]);
    }
    if (seen < 0x80)
        return parse(QByteArrayView(narrowed.data(), qsizetype(narrowed.size())), options);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            throw FormatException(QStringLiteral("Invalid UTF-16"), i);
    }
    const QByteArray utf8 = text.toUtf8();
    try {
        return parse(QByteArrayView(utf8), options);
    } catch (const FormatException &error) {
        // Count the offset in UTF-16 units: a four-byte sequence is two
        // units, any other sequence one.
        qsizetype units = 0;
        for (qsizetype i = 0; i < error.offset() && i < utf8.size(); ++i) {
            const uchar c = uchar(utf8[i]);
            if (!isContinuation(c))
                units += c >= 0xF0 ? 2 : 1;
        }
        throw FormatException(error.message(), error.offset() < 0 ? -1 : units);
    }
}

} // namespace Json

} // namespace tavrin
