#include "app/utils/json/json_text_pool.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace tavrin::JsonTextPool {

namespace {

// Texts are placed in chunks of this many units, one after the other.
constexpr qsizetype chunkUnits = 32 * 1024;

struct Pool {
    // Set once the bound is reached, so that callers stop taking the lock.
    std::atomic<bool> full{false};
    QMutex mutex;
    std::vector<std::unique_ptr<char16_t[]>> chunks;
    qsizetype freeUnits = 0; // left in the last chunk
    qsizetype used = 0;      // bytes of every chunk taken
};

Pool &pool()
{
    // Never destroyed: strings over the texts may outlive every other
    // static object.
    static Pool *const instance = new Pool;
    return *instance;
}

// Room for size units and the zero unit after them, or nullptr when the
// pool is full. The place is the caller's alone.
char16_t *place(qsizetype size)
{
    const qsizetype units = size + 1;
    if (units > chunkUnits)
        return nullptr;
    Pool &p = pool();
    if (p.full.load(std::memory_order_relaxed))
        return nullptr;
    char16_t *place = nullptr;
    {
        QMutexLocker lock(&p.mutex);
        if (p.freeUnits < units) {
            if (p.used + chunkUnits * qsizetype(sizeof(char16_t)) > capacityBytes) {
                p.full.store(true, std::memory_order_relaxed);
                return nullptr;
            }
            p.chunks.push_back(std::make_unique<char16_t[]>(std::size_t(chunkUnits)));
            p.freeUnits = chunkUnits;
            p.used += chunkUnits * qsizetype(sizeof(char16_t));
        }
        place = p.chunks.back().get() + (chunkUnits - p.freeUnits);
        p.freeUnits -= units;
    }
    place[size] = 0;
    return place;
}

QString rawString(const char16_t *place, qsizetype size)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(place), size);
}

} // namespace

QString keep(const char *latin1, qsizetype size)
{
    char16_t *text = place(size);
    if (!text)
        return QString();
    for (qsizetype i = 0; i < size; ++i)
        text[i] = char16_t(uchar(latin1[i]));
    return rawString(text, size);
}

QString keep(const char16_t *units, qsizetype size)
{
    char16_t *text = place(size);
    if (!text)
        return QString();
    std::memcpy(text, units, std::size_t(size) * sizeof(char16_t));
    return rawString(text, size);
}

qsizetype usedBytes()
{
    Pool &p = pool();
    QMutexLocker lock(&p.mutex);
    return p.used;
}

} // namespace tavrin::JsonTextPool
