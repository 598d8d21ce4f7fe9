/*
 * Runs requireBrokerQuoteCurrency over a table of codes: an accepted code must come back
 * unchanged, and a refused one must raise StateError with one fixed message.
 */
#include "app/quant/market/quant_broker_instrument_metadata.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QList>

namespace tavrin {
namespace {

TEST(QuantBrokerInstrumentMetadataTest, OnlyUpperCaseCodesOfTwoToTwelveCharactersPass)
{
    struct Case {
        std::optional<QString> currency;
        bool accepted;
    };
    // Two and twelve characters pass, one and thirteen do not. The line-feed case catches a
    // pattern whose end anchor also matches before a final line feed. QString() is a present but
    // empty code, std::nullopt an absent one.
    const QList<Case> cases{
        {QStringLiteral("USDT"), true},          {QStringLiteral("X1"), true},
        {QStringLiteral("ABCDEFGHIJKL"), true},  {QStringLiteral("ABCDEFGHIJKLM"), false},
        {QStringLiteral("usdt"), false},         {QStringLiteral("U"), false},
        {QStringLiteral("1USD"), false},         {QStringLiteral("USD\n"), false},
        {QString(), false},                      {std::nullopt, false},
    };
    for (const Case &c : cases) {
        const std::string shown = c.currency ? c.currency->toStdString() : "(absent)";
        if (c.accepted) {
            EXPECT_EQ(requireBrokerQuoteCurrency(c.currency), *c.currency) << shown;
            continue;
        }
        try {
            requireBrokerQuoteCurrency(c.currency);
            // ADD_FAILURE records the failure without throwing, so the loop still reaches the
            // later cases.
            ADD_FAILURE() << shown << " was accepted";
        } catch (const StateError &failure) {
            EXPECT_EQ(failure.message(),
                      QStringLiteral("Broker product quote currency is missing or invalid; Python live execution was not started."))
                << shown;
        }
    }
}

} // namespace
} // namespace tavrin
