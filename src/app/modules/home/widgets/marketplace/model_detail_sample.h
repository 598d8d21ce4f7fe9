#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace tavrin {

// The figures and texts of the model detail page, without a window: the
// page is a demonstration, so everything but the model's identity and its
// return, drawdown and Sharpe figures is built-in sample content, scaled by
// those three figures where it shows numbers.
class ModelDetailSample {
public:
    // The nine tabs, in bar order; the first is the one shown at first.
    static const QStringList &tabs();

    // Digits grouped by three with "," (1268 -> "1,268").
    static QString installsText(qint64 installs);
    // A return with its sign: "+" before a value that is not negative.
    static QString signedPercent(double value, int decimals);

    // The sample equity curves for a return figure R (E = 10 x R): 105
    // points each at x = 0..104, and the plot's top.
    static QList<QPointF> strategyCurve(double returnRate);
    static QList<QPointF> benchmarkCurve();
    static double plotTop(double returnRate);
    // The month of a point of the curves: "2018-01" at 0 up to "2026-10".
    static QString monthAt(double x);
    // The year under a bottom label at x (every 13 units from 2018).
    static int yearAt(double x);

    struct Row {
        QString label;
        QString value;
        enum class Tone { text, gain, loss } tone = Tone::text;
    };
    // The eight key metrics of the backtest source.
    static QList<Row> keyMetrics(double returnRate, double maxDrawdown, double sharpe);
    // The annual table: the header, then five years of cells.
    static QStringList annualHeader();
    static QList<QStringList> annualRows(double returnRate);

    // The fifteen lines of example code for a title, ending in a line break.
    static QString exampleCode(const QString &title);
    enum class CodeTone { comment, keyword, plain };
    static CodeTone codeTone(const QString &line);

    // The parameters as rows and as the copied text (numbers only).
    static QList<Row> parameters();
    static QString parametersCopied();

    // Page geometry.
    static bool headerNarrow(int innerWidth) { return innerWidth < 950; }
    static bool sideBeside(int mainWidth) { return mainWidth >= 1150; }
    static bool pairBeside(int width) { return width >= 820; }
    static int workflowStepWidth(int width) { return width >= 600 ? (width - 108) / 4 : 126; }

    // The screenshot gallery's index after the arrows.
    static int nextScreenshot(int index) { return (index + 1) % 3; }
    static int previousScreenshot(int index) { return (index + 2) % 3; }

    ModelDetailSample() = delete;
};

} // namespace tavrin
