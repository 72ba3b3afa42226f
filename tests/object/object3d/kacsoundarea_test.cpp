// The sound area: what it is made as, and that drawing and its file operations do
// nothing and report success.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/kaobjecttype.h"
#include "object/object3d/kacsoundarea.h"
#include "support/tempdir.h"

TEST(KaCSoundArea, IsASoundAreaKindWithItsDefaultNameAndNoId)
{
    const KaCSoundArea Area;
    EXPECT_EQ(Area.GetType(), Kalvadan::KAOBJECT_3D_SOUND_AREA);
    EXPECT_EQ(Area.GetType(), 305);
    EXPECT_EQ(Area.GetName(), "KaCSoundArea");
    EXPECT_EQ(Area.GetId(), -1);
    EXPECT_EQ(Area.GetPosition(), nullptr);
}

TEST(KaCSoundArea, DrawAndTheFileOperationsDoNothingAndSucceed)
{
    TempDir Folder;
    const std::string Name = (Folder.GetPath() / "area.snd").string();
    KaCSoundArea Area;
    KaCFileObject &AsFile = Area;
    EXPECT_NO_THROW(AsFile.Draw());
    EXPECT_TRUE(AsFile.Reload());
    EXPECT_TRUE(AsFile.LoadFile(Name)) << "no file is needed";
    EXPECT_TRUE(AsFile.SaveFile(Name));
    EXPECT_FALSE(std::filesystem::exists(Name)) << "nothing is written";
    EXPECT_EQ(Area.GetName(), "KaCSoundArea");
}
