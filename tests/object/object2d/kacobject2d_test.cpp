// The 2D object base: its identity, position and visible flag, and the file object's
// operations that it leaves as they are.
#include <gtest/gtest.h>

#include "common/kaobjecttype.h"
#include "object/object2d/kacobject2d.h"

TEST(KaCObject2DTest, DefaultsAndVisibleFlag)
{
    KaCObject2D Object;
    EXPECT_EQ(Object.GetName(), "KaCObject2D");
    EXPECT_EQ(Object.GetType(), Kalvadan::KAOBJECT_2D);
    EXPECT_EQ(Object.GetId(), -1);
    EXPECT_EQ(Object.GetPosition().GetX(), 0.0f);
    EXPECT_EQ(Object.GetPosition().GetY(), 0.0f);
    EXPECT_FALSE(Object.GetVisible());
    Object.SetVisible(true);
    EXPECT_TRUE(Object.GetVisible());
    Object.SetVisible(false);
    EXPECT_FALSE(Object.GetVisible());

    KaCFileObject &File = Object;
    File.Draw();
    EXPECT_TRUE(File.Reload());
    EXPECT_TRUE(File.LoadFile("anything.int"));
    EXPECT_TRUE(File.SaveFile("anything.int"));
    EXPECT_EQ(File.GetFileName(), "");
}
