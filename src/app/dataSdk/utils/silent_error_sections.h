#pragma once

namespace tavrin {

struct HttpRequestExtra;

// The process-wide count of open silent sections: while one is open, no
// error notice is shown for any request (the notice of a sign-out on HTTP
// 401 excepted). Sections may overlap and nest. UI thread only.
class SilentErrorSections {
public:
    static void enter();
    // Lowers the count when it is above 0.
    static void leave();
    static int openCount();
    // True while a section is open or when the request asks for silence.
    static bool shouldSilence(const HttpRequestExtra &extra);

    // Holds one section open for its lifetime.
    class Scope {
    public:
        Scope() { enter(); }
        ~Scope() { leave(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    SilentErrorSections() = delete;
};

} // namespace tavrin
