#pragma once

namespace tavrin {

// Turns a pull on a list that is at its top into at most one refresh: a
// pull that goes past the threshold asks for a refresh when it is let go
// (or at once, for wheel steps that have no end), a shorter one asks for
// nothing, and no new refresh is asked for until the running one is done.
class PullRefreshGesture {
public:
    static constexpr double threshold = 72;

    // A pull starts; `atTop` says whether the list was at its top then,
    // since only such a pull counts.
    void begin(bool atTop);
    // The pull moved by `delta` (down is positive); it never goes below 0.
    void moveBy(double delta);
    // The pull ends: answers whether a refresh starts now.
    bool release();
    // The pull is dropped without a refresh (a wheel that went quiet).
    void cancel();
    // The refresh that `release` started is over.
    void finishRefresh() { refreshing_ = false; }

    bool isPulling() const { return pulling_; }
    bool isRefreshing() const { return refreshing_; }
    double distance() const { return distance_; }
    bool isPastThreshold() const { return distance_ >= threshold; }

private:
    bool pulling_ = false;
    bool refreshing_ = false;
    double distance_ = 0;
};

} // namespace tavrin
