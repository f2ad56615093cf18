// Lengths as the layout reads them, and the same answers when a text comes back after
// many others were read on the thread in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/nonumber.h"
#include "pdf/views/viewlength.h"

namespace {

struct SLengthCase {
  const char* text;
  float points;  // kNoNumber when not set
  float number;
  Unit unit;
};

const SLengthCase kCases[] = {
    {"12pt", 12.0f, 12.0f, Unit::Pt},
    {"10mm", 10.0f * 2.8346457f, 10.0f, Unit::Mm},
    {"50%", 0.5f, 50.0f, Unit::Percent},
    {"auto", kNoNumber, kNoNumber, Unit::Auto},
    {"", kNoNumber, kNoNumber, Unit::None},
    {"inline", kNoNumber, kNoNumber, Unit::Inline},
    {"1-2pt", kNoNumber, kNoNumber, Unit::Pt},  // digits that make no number
    {"none", kNoNumber, kNoNumber, Unit::None},
    {"3in", 216.0f, 3.0f, Unit::In},
    {"1,5cm", 1.5f * 28.346457f, 1.5f, Unit::Cm},
};

void expectSame(float expected, float got, const char* what, const char* text) {
  if (isNoNumber(expected))
    EXPECT_TRUE(isNoNumber(got)) << what << " of '" << text << "' is " << got;
  else
    EXPECT_FLOAT_EQ(got, expected) << what << " of '" << text << "'";
}

TEST(ViewLength, ReadsEachTextTheSameWhateverWasReadBefore) {
  // Three rounds over more texts than the thread keeps, forwards and back.
  std::vector<const SLengthCase*> order;
  for (const SLengthCase& c : kCases) order.push_back(&c);
  for (auto it = std::rbegin(kCases); it != std::rend(kCases); ++it) order.push_back(&*it);
  for (const SLengthCase& c : kCases) order.push_back(&c);
  for (const SLengthCase* c : order) {
    const SUnit u(c->text);
    expectSame(c->points, viewlength::pt(u), "points", c->text);
    expectSame(c->number, viewlength::number(u), "number", c->text);
    EXPECT_EQ(viewlength::unitOf(u), c->unit) << c->text;
    EXPECT_EQ(viewlength::isSet(u), !isNoNumber(c->number)) << c->text;
  }
}

}  // namespace
