// The gizmo manager: its start-up line, a registry that keeps its gizmos through resets
// and never deletes one, and the single-instance rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmosphere.h"
#include "support/datapackfixture.h"

namespace
{
// Each test gets its own manager, built with new and held in a unique_ptr, plus two gizmos that
// live as long as the fixture.
class KaCManagerGizmoTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        Gizmos.reset(new KaCManagerGizmo());
    }
    void TearDown() override
    {
        // The manager is destroyed before the base fixture's TearDown runs; tests that already
        // reset it leave a null pointer here, which reset accepts.
        Gizmos.reset();
        DataPackFixture::TearDown();
    }

    // Declared before Box and Sphere, so member destruction would remove the gizmos first, but
    // TearDown has already released the manager by then.
    std::unique_ptr<KaCManagerGizmo> Gizmos;
    // The registry holds pointers only; the gizmos belong to the test.
    KaCGizmoBox Box;
    KaCGizmoSphere Sphere;
};
}

// Init alone registers nothing, sets no current gizmo, joins none of the three groups checked and
// prints exactly one console line.
TEST_F(KaCManagerGizmoTest, InitStartsEmptyAtLevelTwoWithNoGroupAndSaysSo)
{
    Gizmos->Init();
    EXPECT_EQ(Gizmos->GetNumberObject(), 0u);
    EXPECT_EQ(Gizmos->GetCurrentObject(), nullptr);
    EXPECT_EQ(Gizmos->GetPriority(), 2);
    for (int Group : {GROUP_KERNEL, GROUP_COMMON, GROUP_MANAGER_GIZMO})
        EXPECT_FALSE(Gizmos->HasGroup(Group)) << Group;
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerGizmo::INIT SUCESS"});
}

TEST_F(KaCManagerGizmoTest, RegisteredGizmosStayThroughResetReloadAndKernelMessages)
{
    Gizmos->Init();
    const Kalvadan::KaId BoxId = Gizmos->Add(&Box);
    const Kalvadan::KaId SphereId = Gizmos->Add(&Sphere);
    ASSERT_NE(BoxId, -1);
    ASSERT_NE(SphereId, -1);
    EXPECT_NE(BoxId, SphereId);
    EXPECT_EQ(Box.GetId(), BoxId);

    // The kernel messages are handed straight to InputMessage, so even KERNEL_QUIT must neither
    // drop a gizmo nor log a shutdown.
    for (int Id : {KERNEL_RESET, KERNEL_RELOAD, KERNEL_QUIT})
    {
        KaCMessage Message(Id);
        Gizmos->InputMessage(&Message);
    }
    Gizmos->Reset();
    Gizmos->Reload();
    Gizmos->Draw();

    EXPECT_EQ(Gizmos->GetNumberObject(), 2u);
    EXPECT_EQ(Gizmos->GetObject(BoxId), &Box);
    EXPECT_EQ(Gizmos->GetObject(SphereId), &Sphere);
    // SphereId + 100 was never handed out, so the lookup must give null.
    EXPECT_EQ(Gizmos->GetObject(SphereId + 100), nullptr);
    EXPECT_FALSE(LogHas("KaCManagerGizmo::ShutDown"));
}

TEST_F(KaCManagerGizmoTest, RemovingOrDestroyingTheManagerLeavesTheGizmosAlive)
{
    Gizmos->Init();
    std::unique_ptr<KaCGizmoSphere> Owned(new KaCGizmoSphere());
    const Kalvadan::KaId OwnedId = Gizmos->Add(Owned.get());
    const Kalvadan::KaId BoxId = Gizmos->Add(&Box);

    // Remove reports true only the first time; the second call finds no entry.
    EXPECT_TRUE(Gizmos->Remove(OwnedId));
    EXPECT_FALSE(Gizmos->Remove(OwnedId));
    EXPECT_EQ(Gizmos->GetObject(OwnedId), nullptr);
    // The removed sphere can still be used, so Remove only unregisters it.
    Owned->SetRadius(4.0f);
    EXPECT_EQ(Owned->GetRadius(), 4.0f);

    Gizmos.reset();
    EXPECT_EQ(Box.GetId(), BoxId);
    Box.SetSize(KaCVec3D(2, 2, 2));
    // SetSize(2, 2, 2) puts corner 0 at half the size on each axis, (1, 1, 1).
    EXPECT_EQ(Box.Corner[0], KaCVec3D(1, 1, 1));
}

TEST_F(KaCManagerGizmoTest, OneInstanceAtATime)
{
    // The fixture's manager is released before the singleton calls begin.
    Gizmos.reset();
    std::unique_ptr<KaCManagerGizmo> First(KaCManagerGizmo::CreateSingleton());
    ASSERT_NE(First, nullptr);
    // While First lives, a second creation throws; once First is deleted, creation works again.
    EXPECT_THROW(KaCManagerGizmo::CreateSingleton(), KaCExpSingletonCreation);
    First.reset();
    std::unique_ptr<KaCManagerGizmo> Again(KaCManagerGizmo::CreateSingleton());
    EXPECT_NE(Again, nullptr);
}
