#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tavrin {

// A request body that can be read once only. Qt's HTTP layer sends a
// request again by itself when the link closes before the answer, also
// after the server has read it and acted; a body that cannot be rewound
// makes it fail instead ("content re-send"), so a request that must never
// be repeated (an order) is never repeated below the client either.
class SendOnceDevice : public QIODevice {
public:
    explicit SendOnceDevice(QByteArray bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 offset_ = 0;
};

} // namespace tavrin
