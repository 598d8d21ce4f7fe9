/*
 * Funnels the logging calls into one private write, which drops a line below the threshold, joins
 * an excerpt of the failure's text to the rest and hands the result to the current sink. That sink
 * is process-wide state, swapped through setSink.
 */
#include "app/utils/log/log.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log_excerpt.h"

#include <atomic>
#include <cstdio>

namespace tavrin {

namespace {

void consoleSink(Log::Level level, const QString &line)
{
    const char *tag = level == Log::Level::Error ? "E" : level == Log::Level::Warning ? "W"
                    : level == Log::Level::Info ? "I" : "D";
    const QByteArray text = line.toUtf8();
    std::fprintf(stderr, "[%s] %s\n", tag, text.constData());
}

// Atomic, because one thread may log while another swaps the sink.
std::atomic<Log::Sink> currentSink{&consoleSink};

} // namespace

bool Log::passes(Level level)
{
#ifdef TAVRIN_DEVELOPMENT_BUILD
    // Relies on Level being declared in rising order of severity.
    return level >= Level::Warning;
#else
    Q_UNUSED(level);
    return false;
#endif
}

Log::Sink Log::setSink(Sink sink)
{
    // Null brings the console sink back; the previous sink is returned so that a caller can
    // restore it.
    return currentSink.exchange(sink ? sink : &consoleSink);
}

void Log::d(const QString &message) { write(Level::Debug, message, nullptr); }
void Log::i(const QString &message) { write(Level::Info, message, nullptr); }
void Log::w(const QString &message, const std::exception *error) { write(Level::Warning, message, error); }
void Log::e(const QString &message, const std::exception *error) { write(Level::Error, message, error); }

void Log::write(Level level, const QString &message, const std::exception *error)
{
    if (!passes(level))
        return;
    QString line = message;
    // A failure's text may quote what a peer sent.
    if (error)
        line += QStringLiteral(" | ") + logExcerpt(exceptionText(*error));
    currentSink.load()(level, line);
}

} // namespace tavrin
