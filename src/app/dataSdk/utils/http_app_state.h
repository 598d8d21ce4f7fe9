#pragma once

#include <QString>

namespace tavrin {

// What the HTTP layer reads and changes of the application's global state
// (the global service implements it and registers itself under this type):
// the current language for "Accept-Language" and the signed-in flag, whose
// turning false signs the user out.
class HttpAppState {
public:
    virtual ~HttpAppState() = default;

    // The language tag of the current locale: language and country joined
    // by a hyphen ("en-US", "zh-CN").
    virtual QString languageTag() const = 0;
    virtual bool isSignedIn() const = 0;
    // Sets the signed-in flag to false.
    virtual void setSignedOut() = 0;
};

} // namespace tavrin
