// The map manager: its start-up line and single instance, a registry that no reset
// empties, the current map as the only one drawn, and a failed draw that leaves as
// KaCExpDraw with nothing left pushed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermap.h"
#include "object/object3d/kacmapfixture.h"

namespace
{
// This matches the SharedData->WriteOnScreen signature and throws, so the map's text output fails
// inside its draw.
void FailingWriter(KaCVec2D &, std::string, int, float, std::string, KaCVec3D)
{
    throw KaCExpFileNotFound("font");
}
}

class KaCManagerMapTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The table's id manager is saved and replaced by an initialised one for the test, then
        // restored in TearDown once Maps is gone.
        SavedId = ManagerTable[MANAGER_ID];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        ConsoleLines();
        Maps.reset(KaCManagerMap::CreateSingleton());
        Maps->Init();
        Map.LoadFile("");
        Camera = KaCVec3D(25, 25, 25);
        IdentityView();
    }

    void TearDown() override
    {
        // Maps is reset before Map, which it holds by pointer, is destroyed with the fixture.
        Maps.reset();
        ManagerTable[MANAGER_ID] = SavedId;
        Ids.reset();
        MapFixture::TearDown();
    }

    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerMap> Maps;
    KaCMap Map;

private:
    KaCManager *SavedId = nullptr;
};

TEST_F(KaCManagerMapTest, StartsWithAnEmptyRegistryAndListensToNothing)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerMap::INIT SUCESS"});
    EXPECT_EQ(Maps->GetPriority(), 2);
    // The map manager is not in GROUP_KERNEL, so kernel messages never reach it.
    EXPECT_FALSE(Maps->HasGroup(GROUP_KERNEL));
    EXPECT_EQ(Maps->GetNumberObject(), 0u);
    EXPECT_THROW(KaCManagerMap::CreateSingleton(), KaCExpSingletonCreation);
    // The texts are cleared so only what this Draw writes counts.
    Texts().clear();
    Maps->Draw();
    EXPECT_TRUE(Texts().empty()) << "no current map, nothing drawn";
}

TEST_F(KaCManagerMapTest, DrawsTheCurrentMapOnlyAndSkipsOneNoLongerRegistered)
{
    const Kalvadan::KaId Id = Maps->Add(&Map);
    ASSERT_NE(Id, -1);
    Texts().clear();
    Maps->Draw();
    EXPECT_TRUE(Texts().empty()) << "registered but not current";
    ASSERT_TRUE(Maps->SetCurrentObject(Id));
    // Reset and Reload keep both the registry and the current map, so the draw still writes the
    // face count.
    Maps->Reset();
    Maps->Reload();
    Maps->Draw();
    EXPECT_TRUE(Contains(Texts(), "Number total draw face for map:1")) << "a reset keeps the registry";
    // Removed and added again, the map gets a new id and is not current, so nothing is drawn.
    Maps->Remove(Id);
    Maps->Add(&Map);
    Texts().clear();
    Maps->Draw();
    EXPECT_TRUE(Texts().empty());
}

TEST_F(KaCManagerMapTest, AFailedDrawLeavesAsADrawFailureWithNothingPushed)
{
    ASSERT_TRUE(Maps->SetCurrentObject(Maps->Add(&Map)));
    SharedData->WriteOnScreen = FailingWriter;
    // Both stacks are read before the failing draw, and after KaCExpDraw they must be at the same
    // depths.
    const int Matrices = StackDepth(GL_MODELVIEW_STACK_DEPTH);
    const int Attributes = StackDepth(GL_ATTRIB_STACK_DEPTH);
    EXPECT_THROW(Maps->Draw(), KaCExpDraw);
    EXPECT_EQ(StackDepth(GL_MODELVIEW_STACK_DEPTH), Matrices);
    EXPECT_EQ(StackDepth(GL_ATTRIB_STACK_DEPTH), Attributes);
}
