#pragma once

#include "app/modules/account/flow/controllers/web_page_opener.h"
#include "app/utils/format/key_text.h"

#include <QStringList>
#include <QTimer>

#include <QCoroSignal>

namespace tavrin::test {

// The translation of a key named in a test.
inline QString key(const char *name)
{
    return keyText(QString::fromLatin1(name));
}

// A web page opener that notes each address and keeps the page open until
// the test closes it.
class RecordingWebPageOpener final : public WebPageOpener {
public:
    RecordingWebPageOpener() { closing_.setSingleShot(true); }

    QCoro::Task<void> open(QString address) override
    {
        opened << address;
        ++open_;
        co_await qCoro(&closing_, &QTimer::timeout);
        --open_;
    }

    bool isOpen() const { return open_ > 0; }
    // The user leaves the page, in the next turn of the event loop.
    void close() { closing_.start(0); }

    QStringList opened;

private:
    QTimer closing_;
    int open_ = 0;
};

} // namespace tavrin::test
