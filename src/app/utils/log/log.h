#pragma once

#include <QString>

#include <exception>

namespace tavrin {

// Console logging of the whole system. The threshold is warning: debug and
// info lines are never printed, and a release build prints nothing at all.
// Never pass a secret (token, password, whole answer body) to it.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void d(const QString &message);
    static void i(const QString &message);
    static void w(const QString &message, const std::exception *error = nullptr);
    static void e(const QString &message, const std::exception *error = nullptr);

    // Whether a line of this level reaches the console in this build.
    static bool passes(Level level);

    // Receives every line that passes; tests install one to read the output.
    using Sink = void (*)(Level, const QString &);
    static Sink setSink(Sink sink);

private:
    static void write(Level level, const QString &message, const std::exception *error);
};

} // namespace tavrin
