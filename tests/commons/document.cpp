/*
 * Exercises the document's property fields, its use as an output buffer and the reading of its
 * timestamp text. The timestamp tests set a text through withStamp, ask for the time point and
 * compare it with UTC seconds computed independently. Texts without a zone depend on the process
 * time zone, so those tests hold a LocalZone for their whole run.
 */
#include "commons/document.h"

#include <gtest/gtest.h>

#include <ctime>

#include "commons/errors.h"
#include "tests/support/testutil.h"

namespace {

using namespace std::chrono;

// A fixed zone for the test (POSIX rule, no zone database needed): UTC+2, summer UTC+3.
class LocalZone {
public:
  // The variable has to be set before tzset reads it, which the member initialiser guarantees by
  // running ahead of the body.
  explicit LocalZone(const char* tz) : guard_("TZ", tz) { tzset(); }
  ~LocalZone() { restore(); }

private:
  static void restore() { tzset(); }
  EnvGuard guard_;
};

// Drops the fraction of a second, so fractions are checked through microsOf instead.
std::int64_t secondsOf(TTimestamp t) { return duration_cast<seconds>(t.time_since_epoch()).count(); }
std::int64_t microsOf(TTimestamp t) { return t.time_since_epoch().count(); }

// Computes the expected value with calendar types alone, so the zone set for the test cannot
// influence it.
std::int64_t utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  sys_seconds t = sys_days(year_month_day{year(y), month(m), day(d)}) + hours(hh) + minutes(mm) + seconds(ss);
  return t.time_since_epoch().count();
}

TDocument withStamp(const std::string& text) {
  TDocument d("doc.xml", true, "doc.css");
  d.setTimestampText(text);
  return d;
}

}  // namespace

TEST(Document, ConstructorKeepsItsArgumentsAndStartsEmpty) {
  TDocument d("report.xml", true, "report.css");
  EXPECT_EQ(d.fileName, "report.xml");
  EXPECT_TRUE(d.validate);
  EXPECT_EQ(d.cssPath, "report.css");
  EXPECT_EQ(d.size(), 0u);
  for (const std::string& s : {d.cssBody(), d.title(), d.author(), d.creator(), d.subject(), d.keywords(), d.tags(),
                               d.fontsEmbedMode(), d.output(), d.lang(), d.timestampText})
    EXPECT_EQ(s, "");
  EXPECT_EQ(d.log(), nullptr);
  EXPECT_EQ(d.timeLimit(), 0);
  // Even well-formed XML gives false here; the length 4 leaves out the terminating zero.
  EXPECT_FALSE(d.load(reinterpret_cast<const std::uint8_t*>("<x/>"), 4));
}

TEST(Document, GettersReturnTheirFields) {
  TDocument d("a.xml", false, "");
  d.setTitle("T");
  d.setAuthor("A");
  d.setCreator("C");
  d.setSubject("S");
  d.setKeywords("K");
  d.setTags("#a");
  d.setLang("fi");
  d.setOutput("out");
  d.setFontsEmbedMode("subset");
  d.setCssBody("p{}");
  d.setTimeLimit(30);
  // Five distinct letters are joined in a fixed order, so a getter that returned another's field
  // would change the text.
  EXPECT_EQ(d.title() + d.author() + d.creator() + d.subject() + d.keywords(), "TACSK");
  EXPECT_EQ(d.tags(), "#a");
  EXPECT_EQ(d.lang(), "fi");
  EXPECT_EQ(d.output(), "out");
  EXPECT_EQ(d.fontsEmbedMode(), "subset");
  EXPECT_EQ(d.cssBody(), "p{}");
  EXPECT_EQ(d.timeLimit(), 30);
}

TEST(Document, IsABufferForTheOutput) {
  TDocument d("a.xml", false, "");
  d.addChars("%PDF-1.7");
  EXPECT_EQ(d.to_string(), "%PDF-1.7");
}

TEST(DocumentTimestamp, EmptyTextGivesNow) {
  TDocument d("a.xml", false, "");
  // Both bounds are cut to microseconds like the result. An uncut earlier bound could lie some
  // nanoseconds after a cut timestamp and fail the comparison.
  auto before = time_point_cast<microseconds>(system_clock::now());
  auto t = d.timestamp();
  auto after = time_point_cast<microseconds>(system_clock::now());
  EXPECT_LE(before, t);
  EXPECT_LE(t, after);
}

TEST(DocumentTimestamp, ReadsEpochSecondsAndIsoTexts) {
  // POSIX zone texts count westward, so "-2" means two hours ahead of UTC.
  LocalZone zone("EET-2EEST,M3.5.0/3,M10.5.0/4");
  struct Case {
    const char* text;
    std::int64_t expect;  // seconds since 1970 UTC
  };
  // Digits alone are seconds since 1970 and ignore the local zone: 1714566600 is 2024-05-01 12:30
  // UTC. A given offset is subtracted, so 12:30 at -0530 becomes 18:00 UTC. A bare date means
  // local midnight, which for 1 May at UTC+3 is 21:00 UTC on 30 April.
  const Case cases[] = {
      {"0", 0},
      {"1714566600", 1714566600},
      {"+5", 5},
      {"18446744073", 18446744073},
      // Without a zone: local time (summer time here: UTC+3).
      {"2024-05-01T12:30:00", utc(2024, 5, 1, 9, 30, 0)},
      {"2024-01-15T08:00:00", utc(2024, 1, 15, 6, 0, 0)},
      {"2024-05-01T12:30", utc(2024, 5, 1, 9, 30, 0)},
      {"2024-05-01", utc(2024, 4, 30, 21, 0, 0)},
      // With a zone.
      {"2024-05-01T12:30:00Z", utc(2024, 5, 1, 12, 30, 0)},
      {"2024-05-01T12:30:00+02:00", utc(2024, 5, 1, 10, 30, 0)},
      {"2024-05-01T12:30:00-0530", utc(2024, 5, 1, 18, 0, 0)},
      {"2024-05-01T12:30:00+01", utc(2024, 5, 1, 11, 30, 0)},
      {"2024-05-01T12:30:00.750Z", utc(2024, 5, 1, 12, 30, 0)},
      {"2024-02-29T00:00:00Z", utc(2024, 2, 29, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(secondsOf(withStamp(c.text).timestamp()), c.expect) << c.text;
  // Fraction digits are scaled by their place, so .75 is 750000 microseconds; a comma works like a
  // point.
  EXPECT_EQ(microsOf(withStamp("2024-05-01T12:30:00.75Z").timestamp()) % 1000000, 750000);
  EXPECT_EQ(microsOf(withStamp("2024-05-01T12:30:00,5").timestamp()) % 1000000, 500000);
}

TEST(DocumentTimestamp, ZeroIsTheEpochInLocalTime) {
  LocalZone zone("EET-2EEST,M3.5.0/3,M10.5.0/4");
  std::time_t t = static_cast<std::time_t>(secondsOf(withStamp("0").timestamp()));
  std::tm local{};
  localtime_r(&t, &local);
  // The tm_year field counts from 1900, so 70 is 1970.
  EXPECT_EQ(local.tm_year, 70);
  EXPECT_EQ(local.tm_hour, 2);  // 00:00 UTC is 02:00 here
}

TEST(DocumentTimestamp, BadTextsRaise) {
  // A correct shape is not enough: 30 February and hour 25 are refused. Fields need their full
  // width, so "2024-5-1" fails, and a decimal point must be followed by digits.
  for (const char* text : {"1.5", "-3", "1e3", "18446744073709551616", "99999999999999999", "inf", "nan", "abc",
                           "2024-13-01T00:00:00", "2024-02-30T00:00:00", "2024-05-01T25:00:00",
                           "2024-05-01T12:60:00", "2024-05-01 12:30:00", "2024-05-01T12:30:00+", "2024-5-1",
                           "2024-05-01T12:30:00Zjunk", "2024-05-01T12:30:00.Z"})
    EXPECT_THROW(withStamp(text).timestamp(), TException) << text;
}
