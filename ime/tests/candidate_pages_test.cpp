#include "ime/candidate_pages.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

std::vector<std::u16string> Codes(int count, unsigned first = 0x4E00) {
  std::vector<std::u16string> codes;
  for (int i = 0; i < count; ++i) {
    const std::string hex = [&] {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04X", first + i);
      return std::string(digits);
    }();
    codes.emplace_back(hex.begin(), hex.end());
  }
  return codes;
}

TEST(Sapxep, TenCandidatesFillPageZeroAndLeaveTheEndMarkAlone) {
  CandidateState state;
  Sapxep(state, Codes(10), true, u"");
  EXPECT_EQ(state.LastPageIndex, 1);
  EXPECT_EQ(state.CandidatePages[0].substr(0, 15), u"&#19968;.&#1996");
  EXPECT_EQ(state.CandidatePages[1], u" ! End");
  EXPECT_EQ(state.CandidateCodes[9], u"4E09");
}

TEST(Sapxep, TwentyFiveCandidatesEndAfterTheFifthOfPageTwo) {
  CandidateState state;
  Sapxep(state, Codes(25), true, u"");
  EXPECT_EQ(state.LastPageIndex, 2);
  EXPECT_EQ(state.CandidatePages[2], u"&#19988;.&#19989;.&#19990;.&#19991;.&#19992; ! End");
}

TEST(Sapxep, EmptyLineGivesTheEndMarkOnly) {
  CandidateState state;
  Sapxep(state, {}, true, u"");
  EXPECT_EQ(state.CandidatePages[0], u" ! End");
  EXPECT_TRUE(state.hasPage());
  EXPECT_EQ(CandidateAt(state, 0), u"");
}

TEST(Sapxep, KeepsAtMost101Candidates) {
  CandidateState state;
  Sapxep(state, Codes(130), true, u"");
  EXPECT_EQ(state.LastPageIndex, 10);
  EXPECT_EQ(state.CandidateCodes[100], u"4E64");
  EXPECT_EQ(state.CandidatePages[10], u"&#20068; ! End");
}

TEST(Sapxep, ColoursListedCharactersInFourDigitTablesOnly) {
  const std::u16string line2 = u"/2032020322/";  // 你 (20320) is the partner of 20322
  CandidateState state;
  Sapxep(state, {u"4F60", u"4F62"}, true, line2);
  EXPECT_EQ(state.CandidatePages[0], u"&#20320;<FONT color=\"#0066AA\">.&#20322;</FONT> ! End");
  Sapxep(state, {u"4F60", u"4F62"}, false, line2);
  EXPECT_EQ(state.CandidatePages[0], u"&#20320;.&#20322; ! End");
  Sapxep(state, {u"20000", u"8A9E"}, false, u"");
  EXPECT_EQ(state.CandidatePages[0], u"&#131072;.&#35486; ! End");
}

TEST(MeaningCode, LooksUpTheListedPartner) {
  const std::u16string line2 = u"/2032020322/1996820014/";
  EXPECT_EQ(MeaningCode(u"4F62", line2), u"4F60");
  EXPECT_EQ(MeaningCode(u"4E2E", line2), u"4E00");
  EXPECT_EQ(MeaningCode(u"4F60", line2), u"4F60");  // only the second of a pair is listed
  EXPECT_EQ(MeaningCode(u"26F0", line2), u"26F0");  // 9968 is only the tail of 19968
}

TEST(TurnPage, StopsAtBothEnds) {
  CandidateState state;
  Sapxep(state, Codes(15), true, u"");
  EXPECT_FALSE(TurnPage(state, -1));
  EXPECT_EQ(state.PageIndex, 0);
  EXPECT_TRUE(TurnPage(state, +1));
  EXPECT_EQ(CandidateAt(state, 4), u"4E0E");
  EXPECT_EQ(CandidateAt(state, 5), u"");
  EXPECT_FALSE(TurnPage(state, +1));
  EXPECT_EQ(state.PageIndex, 1);
}

TEST(CandidatePageText, IsThePageFileByteForByte) {
  EXPECT_EQ(CandidatePageText(u"&#19968; ! End"),
            "<META content=\"text/html; charset=x-user-defined\" http-equiv=Content-Type>\r\n"
            "<FONT FACE=\"Lotusink U\" COLOR=\"#004466\" style=\"font-size: 18 pt\">\r\n"
            "<P>&#19968; ! End</P>\r\n"
            "</FONT>\r\n"
            "<script language=\"javascript\">function click() {if (event.button==2) "
            "{alert('Khong co menu cho nut phai!')}}document.onmousedown=click</script>\r\n");
}

}  // namespace
}  // namespace tavrin::ime
