// The menu items that hand over to the place commands.

#include "mapdata/data_file.h"
#include "places/index_writer.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

class PlaceMenusTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        NameCodeTable codes;
        codes.names = {"", "Atlantis", "Mu"};
        std::vector<IndexEntry> entries;
        entries.push_back(
            {.kind = 'T', .name = "Poseidonia", .point = LatLonToGlobePoint(10, 20), .code = 1, .number = 5000});
        const IndexBuild built = BuildIndexFile(entries, codes);
        ASSERT_TRUE(built.error.empty()) << built.error;
        ASSERT_TRUE(WriteBytesToFile("index.1ks", built.bytes));
    }
};

TEST_F(PlaceMenusTest, PickedPlaceIsCentredAndTheFindMenuRemembered)
{
    auto run = RunKeys("Enter Esc Enter Enter Enter");
    EXPECT_NEAR(run->s.scene.view.twistAngle, 0, 1e-6);
    EXPECT_NEAR(run->s.scene.view.tiltAngle, -10 * 0.0174532925, 1e-3);
    EXPECT_EQ(run->s.motionState, MotionState::Waiting);
    auto again = RunKeys("Enter Esc Enter Enter Enter wait:1000 Esc");
    EXPECT_EQ(again->s.menuId, MenuId::Find);
    EXPECT_EQ(again->s.menuItem, 1);
    EXPECT_EQ(again->Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");
}

TEST_F(PlaceMenusTest, DistancePlacesReturnToTheirItemAndShowTheDistance)
{
    const std::string special = "Enter Esc Left Left Left Enter Left Left Enter ";
    const std::string place1 = "Enter Left Enter CtrlY '0' Enter CtrlY '0' Enter Enter ";
    const std::string place2 = "Right Enter Left Enter CtrlY '0' Enter CtrlY '90' Enter Enter";
    auto first = RunKeys(special + place1);
    EXPECT_EQ(first->s.menuId, MenuId::Distance);
    EXPECT_EQ(first->s.menuItem, 1);
    EXPECT_EQ(first->Row(1), std::string(25, ' ') + "KESTRAN");
    auto both = RunKeys(special + place1 + place2);
    EXPECT_EQ(both->s.menuId, MenuId::Distance);
    EXPECT_EQ(both->s.menuItem, 2);
    EXPECT_EQ(both->Row(1), " Seperation Between Place 1 & Place 2 is 10000 km");
    EXPECT_EQ(both->Row(25), " Find the Seperation Distance Between [ Place1 & Place2 ]");
}

}  // namespace
}  // namespace shell_test
