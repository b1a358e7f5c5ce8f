#include "ime/candidate_place.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

using platform::Point;
using platform::Rect;

constexpr int kWidth = 586, kHeight = 73;
constexpr Rect kScreen{0, 0, 1280, 1024};

struct PlaceCase {
  const char* what;
  std::optional<Rect> typedIn;
  Rect screen;
  Point expected;
};

class PlaceByWindowTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceByWindowTest, OpensByTheWindowTypedIn) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceByWindow(c.typedIn, c.screen, kWidth, kHeight), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceByWindowTest,
    ::testing::Values(
        PlaceCase{"room below", Rect{100, 200, 600, 400}, kScreen, {100, 600}},
        PlaceCase{"just room below", Rect{100, 551, 600, 400}, kScreen, {100, 951}},
        PlaceCase{
            "no room below: inside the bottom edge", Rect{100, 552, 600, 400}, kScreen, {100, 879}},
        PlaceCase{"a maximized window", Rect{0, 0, 1280, 1024}, kScreen, {0, 951}},
        PlaceCase{"near the right edge", Rect{1000, 100, 200, 100}, kScreen, {694, 200}},
        PlaceCase{"partly off the left edge", Rect{-50, 100, 300, 100}, kScreen, {0, 200}},
        PlaceCase{"on a second screen",
                  Rect{1400, 100, 400, 300},
                  Rect{1280, 0, 1920, 1080},
                  {1400, 400}},
        PlaceCase{"a panel at the bottom", Rect{0, 0, 800, 970}, Rect{0, 0, 1280, 1000}, {0, 897}},
        PlaceCase{"no window: the bottom centre", std::nullopt, kScreen, {347, 951}},
        PlaceCase{"an empty window counts as none", Rect{10, 10, 0, 0}, kScreen, {347, 951}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(OnScreen, MovesAKeptPlaceOnlyAsFarAsTheScreenNeeds) {
  EXPECT_EQ(OnScreen({300, 400}, kScreen, kWidth, kHeight), (Point{300, 400}));
  EXPECT_EQ(OnScreen({2500, 1500}, kScreen, kWidth, kHeight), (Point{694, 951}));
  EXPECT_EQ(OnScreen({-40, -10}, kScreen, kWidth, kHeight), (Point{0, 0}));
  EXPECT_EQ(OnScreen({-40, -10}, Rect{0, 0, 400, 60}, kWidth, kHeight), (Point{0, 0}));  // larger
}

}  // namespace
}  // namespace tavrin::ime
