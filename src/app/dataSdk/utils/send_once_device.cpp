#include "app/dataSdk/utils/send_once_device.h"

#include <algorithm>
#include <cstring>

namespace tavrin {

SendOnceDevice::SendOnceDevice(QByteArray bytes, QObject *parent) : QIODevice(parent), bytes_(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 SendOnceDevice::bytesAvailable() const
{
    return bytes_.size() - offset_ + QIODevice::bytesAvailable();
}

bool SendOnceDevice::atEnd() const
{
    return offset_ >= bytes_.size() && QIODevice::bytesAvailable() == 0;
}

qint64 SendOnceDevice::readData(char *data, qint64 maxSize)
{
    if (offset_ >= bytes_.size())
        return -1;
    const qint64 count = std::min<qint64>(maxSize, bytes_.size() - offset_);
    std::memcpy(data, bytes_.constData() + offset_, size_t(count));
    offset_ += count;
    return count;
}

} // namespace tavrin
