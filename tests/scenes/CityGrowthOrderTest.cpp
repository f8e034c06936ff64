// The order each city grows in: its buildings appear as listed, one every few city-wide upgrades,
// so the list must read as a city growing: small buildings first and the landmarks spread over
// the growth rather than bunched at an end.
#include <gtest/gtest.h>

#include "economy/GameData.h"
#include "scenes/CityContent.h"
#include "support/TestSupport.h"

namespace {

float Bulk(const BuildingContent& b) {
    return b.width * b.depth * b.height;
}

TEST(CityGrowthOrder, SmallBuildingsFirstAndTheLandmarksSpreadOverTheGrowth) {
    const std::vector<CityContent> cities = LoadAllCities(testing_support::ContentDir() / "cities");
    ASSERT_EQ(cities.size(), static_cast<size_t>(GameData::kCities));
    for (const CityContent& city : cities) {
        SCOPED_TRACE(city.name);
        const std::vector<BuildingContent>& b = city.buildings;
        ASSERT_GE(b.size(), 10u) << "a city grows through at least ten buildings";
        std::vector<size_t> landmarks;
        const BuildingContent* previous = nullptr;
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i].attraction) {
                landmarks.push_back(i);
                continue;
            }
            if (previous) {
                EXPECT_LE(Bulk(*previous), Bulk(b[i])) << "building " << i;
            }
            previous = &b[i];
        }
        ASSERT_GE(landmarks.size(), 2u);
        // Neither the first buildings nor the last, and never two landmarks in a row.
        EXPECT_GE(landmarks.front(), 2u);
        EXPECT_LE(landmarks.back(), b.size() - 3);
        for (size_t k = 1; k < landmarks.size(); ++k)
            EXPECT_GE(landmarks[k] - landmarks[k - 1], 2u) << "landmarks " << k - 1 << ", " << k;
    }
}

}  // namespace
