// SPDX-License-Identifier: BSL-1.0
// ASSERT_EQUALS_WITH_DELTA: what holds, what fails, what it prints and how often
// it evaluates its operands.

#include "../Assert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The ANSI escapes turn [F] red and then reset the colour; the tests compare them too, so they
// must appear even when stdout is captured.
const std::string failureMark = "\033[31m[F]\033[0m";

struct Evaluations {
    int actual = 0;
    int expected = 0;
};

// Shared by countActual and countExpected and zeroed by run, so the counts a test reads belong to
// its latest run alone.
Evaluations evaluations;

float countActual(float v)
{
    ++evaluations.actual;
    return v;
}

float countExpected(float v)
{
    ++evaluations.expected;
    return v;
}

// Returns 2 when the assertion falls through, as the next statement would run.
const int assertLine = __LINE__ + 3;
int check(float actual, float expected, double delta)
{
    ASSERT_EQUALS_WITH_DELTA(countActual(actual), countExpected(expected), delta);
    return 2;
}

struct Outcome {
    int returned;
    std::string output;
};

// The counters are cleared and the capture opened before check; fetching the text afterwards also
// ends the capture, which must happen before another can start.
Outcome run(float actual, float expected, double delta)
{
    evaluations = Evaluations();
    testing::internal::CaptureStdout();
    const int returned = check(actual, expected, delta);
    return {returned, testing::internal::GetCapturedStdout()};
}

struct Case {
    const char *what;
    float actual;
    float expected;
    double delta;
    bool holds;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's description instead of
// the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

const float nearestToHundredth = 0.01F; // 0.009999999776482582
// The float one step up, about 0.0100000007, so the two neighbours straddle the double 0.01: the
// lower must hold at that tolerance and this one must fail. It is computed at start-up, so it has
// to stay above the table that copies it.
const float aboveHundredth = std::nextafter(nearestToHundredth, 1.0F);
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

// A tolerance of 1e300 is beyond float's range, so only an infinite difference can exceed it.
// Infinity minus infinity is NaN, hence equal infinities are expected to fail.
const Case cases[] = {
    {"equal values", 1.5F, 1.5F, 0.01, true},
    {"equal values, zero tolerance", 1.5F, 1.5F, 0.0, true},
    {"positive difference within", 1.005F, 1.0F, 0.01, true},
    {"negative difference within", 1.0F, 1.005F, 0.01, true},
    {"difference of the float nearest 0.01", nearestToHundredth, 0.0F, 0.01, true},
    {"negative difference of the float nearest 0.01", 0.0F, nearestToHundredth, 0.01, true},
    {"difference of the next float above", aboveHundredth, 0.0F, 0.01, false},
    {"negative difference of the next float above", 0.0F, aboveHundredth, 0.01, false},
    {"difference beyond the tolerance", 1.5F, 1.0F, 0.01, false},
    {"NaN actual", nan, 1.0F, 0.01, false},
    {"NaN expected", 1.0F, nan, 0.01, false},
    {"NaN on both sides", nan, nan, 0.01, false},
    {"infinite difference", inf, 1.0F, 1e300, false},
    {"negative infinite difference", 1.0F, inf, 1e300, false},
    {"infinity against infinity", inf, inf, 0.01, false},
};

class AssertCase : public testing::TestWithParam<Case> {};

TEST_P(AssertCase, HoldsOrFailsAndEvaluatesOperandsAsOften)
{
    const Case &c = GetParam();
    const Outcome r = run(c.actual, c.expected, c.delta);
    if (c.holds) {
        EXPECT_EQ(r.returned, 2);
        EXPECT_EQ(r.output, ".");
        // Operands are evaluated more than once, twice on success and three times on failure, so
        // an operand with side effects repeats them.
        EXPECT_EQ(evaluations.actual, 2);
        EXPECT_EQ(evaluations.expected, 2);
    } else {
        EXPECT_EQ(r.returned, 1);
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        EXPECT_EQ(r.output.rfind(failureMark + "\n\n", 0), 0U) << r.output;
        EXPECT_EQ(evaluations.actual, 3);
        EXPECT_EQ(evaluations.expected, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AssertCase, testing::ValuesIn(cases));

TEST(Assert, FailureReportIsByteForByte)
{
    const Outcome r = run(1.5F, 1.0F, 0.01);
    EXPECT_EQ(r.output, failureMark + "\n\ntests/unit/AssertTest.cpp - " +
                            std::to_string(assertLine) + ": 1.500000 != 1.000000\n");
}

// The 3 counts from here to the first assertion, past the signature and brace, so adding a line
// between them breaks the expected number; assertLine depends on the same spacing in check.
const int firstOfTwoLine = __LINE__ + 3;
int twoAssertions()
{
    ASSERT_EQUALS_WITH_DELTA(2.0F, 1.0F, 0.01);
    ASSERT_EQUALS_WITH_DELTA(1.0F, 1.0F, 0.01);
    std::printf("after");
    return 2;
}

TEST(Assert, FailureLeavesTheFunctionAtOnce)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(twoAssertions(), 1);
    // An exact match also shows that neither the second assertion's dot nor "after" was printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              failureMark + "\n\ntests/unit/AssertTest.cpp - " + std::to_string(firstOfTwoLine) +
                  ": 2.000000 != 1.000000\n");
}

int passingRow()
{
    ASSERT_EQUALS_WITH_DELTA(1.0F, 1.0F, 0.01);
    ASSERT_EQUALS_WITH_DELTA(2.0F, 2.0F, 0.01);
    ASSERT_EQUALS_WITH_DELTA(3.0F, 3.0F, 0.01);
    return 2;
}

TEST(Assert, PassingAssertionsPrintARowOfDots)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(passingRow(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "...");
}

// Compiles only if the macro is a single statement.
int unbraced(bool assert)
{
    if (assert)
        ASSERT_EQUALS_WITH_DELTA(1.0F, 1.0F, 0.01);
    else
        return 3;
    return 2;
}

TEST(Assert, IsOneStatementInUnbracedIfElse)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(unbraced(true), 2);
    EXPECT_EQ(unbraced(false), 3);
    // One dot for two calls: the false branch returns 3 without reaching the assertion.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ".");
}

} // namespace
