// The sound-area manager: an empty registry with no current object after Init, its
// console line, a Reset that keeps the registry, and the second CreateSingleton.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagersoundarea.h"
#include "object/object3d/kacsoundarea.h"
#include "support/enginetree.h"

namespace
{
// Re-exports the protected CurrentId and Groups so the tests can read them directly; it adds no
// behaviour of its own.
class OpenSoundArea : public KaCManagerSoundArea
{
public:
    using KaCManagerSoundArea::CurrentId;
    using KaCManagerSoundArea::Groups;
};

class KaCManagerSoundAreaTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        // The previous id manager is saved so TearDown can put it back; a fresh KaCManagerId
        // stands in the table for the whole test.
        SavedId = ManagerTable[MANAGER_ID];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        // Drains the console before Init, so the first test sees exactly the one line that Init
        // writes.
        ConsoleLines();
        Areas.reset(new OpenSoundArea());
        Areas->Init();
    }

    void TearDown() override
    {
        // The sound-area manager is released first, while the table still points at the id manager
        // it was built with; only then is the old entry restored and Ids freed.
        Areas.reset();
        ManagerTable[MANAGER_ID] = SavedId;
        Ids.reset();
        EngineTreeFixture::TearDown();
    }

    std::unique_ptr<KaCManagerId> Ids;
    KaCManager *SavedId = nullptr;
    std::unique_ptr<OpenSoundArea> Areas;
};
}

TEST_F(KaCManagerSoundAreaTest, AfterInitTheRegistryIsEmptyWithNoCurrentArea)
{
    EXPECT_EQ(Areas->GetNumberObject(), 0u);
    // -1 is the no-current-object marker, and GetCurrentObject agrees by returning null.
    EXPECT_EQ(Areas->CurrentId, -1);
    EXPECT_EQ(Areas->GetCurrentObject(), nullptr);
    EXPECT_EQ(Areas->GetPriority(), 2);
    EXPECT_TRUE(Areas->Groups.empty());
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerSoundArea::INIT SUCESS"});
    EXPECT_TRUE(LogLines().empty()) << "the line goes to the console only";
}

TEST_F(KaCManagerSoundAreaTest, ResetKeepsTheRegistryAndDrawDoesNothing)
{
    KaCSoundArea Area;
    const Kalvadan::KaId Id = Areas->Add(&Area);
    // Add returns -1 when registration fails, so the rest of the test would be meaningless without
    // a valid id.
    ASSERT_NE(Id, -1);
    ASSERT_TRUE(Areas->SetCurrentObject(Id));
    // Reset and Reload run back to back, yet the area stays registered under the same id and stays
    // current; Draw must complete without throwing.
    Areas->Reset();
    Areas->Reload();
    EXPECT_NO_THROW(Areas->Draw());
    EXPECT_EQ(Areas->GetObject(Id), &Area);
    EXPECT_EQ(Areas->GetCurrentObject(), &Area);
}

TEST_F(KaCManagerSoundAreaTest, ASecondCreateSingletonThrows)
{
    // While First is alive, a second CreateSingleton throws KaCExpSingletonCreation; after First
    // is destroyed, creation succeeds again.
    std::unique_ptr<KaCManagerSoundArea> First(KaCManagerSoundArea::CreateSingleton());
    EXPECT_THROW(KaCManagerSoundArea::CreateSingleton(), KaCExpSingletonCreation);
    First.reset();
    std::unique_ptr<KaCManagerSoundArea> Next(KaCManagerSoundArea::CreateSingleton());
    EXPECT_NE(Next, nullptr) << "a destroyed manager frees its class";
}
