#pragma once

namespace tavrin {

// Base of every event of the event bus. An event is a plain value whose
// fields are set when it is made; all its listeners share the one object
// and never change it. Its class is the message: listeners pick events by
// class.
class AppEvent {
public:
    virtual ~AppEvent() = default;

protected:
    AppEvent() = default;
    AppEvent(const AppEvent &) = default;
    AppEvent(AppEvent &&) = default;
    AppEvent &operator=(const AppEvent &) = default;
    AppEvent &operator=(AppEvent &&) = default;
};

} // namespace tavrin
