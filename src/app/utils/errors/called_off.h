#pragma once

namespace tavrin {

// Borne by a failure that may only tell that its work was called off
// because what the work was for has ended (a request of an account that
// has since signed out): no fault to report.
class CalledOff {
public:
    virtual ~CalledOff() = default;
    virtual bool calledOff() const noexcept = 0;

protected:
    CalledOff() = default;
    CalledOff(const CalledOff &) = default;
    CalledOff &operator=(const CalledOff &) = default;
};

} // namespace tavrin
