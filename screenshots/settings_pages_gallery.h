#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The settings pages over a demo user of the local back end: the
// notification switches and the privacy switches, each in the form the
// window width selects.
std::unique_ptr<QWidget> noticePageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> socialPageScreen(const ScreenContext &context);

} // namespace tavrin
