/*
 * Supplies candles and a scripted page source for tests of the chart's controller. A test queues
 * answers, hands function() to the controller as its page request, and then moves the clock to let
 * the delayed answers arrive. Answers are used up in the order they were queued, whatever a
 * request asks for, and the requests are kept for the test to inspect.
 */
#pragma once

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QDateTime>

#include <deque>

namespace tavrin::test {

using namespace std::chrono_literals;

inline qint64 utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

inline KlineResponseDTO item(qint64 time, const char *open = "1.10", const char *high = "1.20", const char *low = "1.00",
                      const char *close = "1.15", const char *volume = "10")
{
    KlineResponseDTO dto;
    dto.openTimeMs = time;
    dto.open = Decimal::parse(QString::fromLatin1(open));
    dto.high = Decimal::parse(QString::fromLatin1(high));
    dto.low = Decimal::parse(QString::fromLatin1(low));
    dto.close = Decimal::parse(QString::fromLatin1(close));
    dto.volume = Decimal::parse(QString::fromLatin1(volume));
    return dto;
}

// Candles open 60,000 ms apart: three from 09:00 open at 09:00, 09:01 and 09:02. A count of zero
// gives an empty list.
inline QList<KlineResponseDTO> minutes(qint64 first, int count)
{
    QList<KlineResponseDTO> items;
    for (int i = 0; i < count; ++i)
        items.append(item(first + i * 60'000));
    return items;
}

// A page source that answers in order after a delay on the clock; a
// missing answer, or a failing one, fails the request.
class ScriptedPages {
public:
    struct Answer {
        QList<KlineResponseDTO> items;
        std::chrono::milliseconds delay = 0ms;
        bool fails = false;
    };

    void answer(QList<KlineResponseDTO> items, std::chrono::milliseconds delay = 0ms)
    {
        answers_.push_back({std::move(items), delay, false});
    }
    void fail() { answers_.push_back({{}, 0ms, true}); }

    KLineLogic::PageRequest function()
    {
        // The lambda holds a pointer to this object, so the object must outlive whoever keeps the
        // function.
        return [this](KlineRequestDTO request) -> QCoro::Task<QList<KlineResponseDTO>> {
            // Recorded before the outcome is known, so failed requests count too.
            requests.push_back(request);
            if (answers_.empty())
                throw FormatException(QStringLiteral("no page"));
            // The answer leaves the queue before the wait, so a second request made meanwhile
            // takes the next one.
            Answer next = answers_.front();
            answers_.pop_front();
            co_await Clock::current().delay(next.delay);
            if (next.fails)
                throw FormatException(QStringLiteral("the page is no list of candles"));
            co_return next.items;
        };
    }

    std::vector<KlineRequestDTO> requests;

private:
    std::deque<Answer> answers_;
};

} // namespace tavrin::test
