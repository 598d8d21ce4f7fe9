#pragma once

#include "app/quant/adapters/service/quant_application_service.h"

#include <QString>

#include <memory>

namespace tavrin::test {

// The account's quant host for a live Python run in a test or its child:
// a service over the folder with the real runtime, its environment the
// machine's python3 with the worker and SDK under `assets` (a source
// tree's assets/quant_host), selected and taken as it is.
std::shared_ptr<QuantApplicationService> openLivePythonHost(const QString &folder, const QString &assets);

// The source of a strategy class `Live` whose live bars run the method
// lines `liveBar` (its warm-up bars do nothing), with `header` after the
// imports (os, subprocess, time and the SDK's Strategy and RequestError).
QString liveBarStrategy(const QString &header, const QString &liveBar);
// Method lines that leave a child behind, asleep for ten minutes, its pid
// in `sleeper`.
extern const QString forkSleeper;

// The source of a strategy class `Live` that trades what it holds: on each
// live bar it logs what the run holds ("held N"), buys 100 while that is
// nothing, else sells it. Its parts add Python lines around that.
struct HoldingTrader {
    QString header = {};     // module lines after the imports
    QString everyBar = {};   // method lines at the start of every bar
    QString warmUp = {};     // method lines of a warm-up bar, before it returns
    QString afterOrder = {}; // method lines after a live bar's order

    QString source() const;
};

} // namespace tavrin::test
