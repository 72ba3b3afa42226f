// The sound object: its two constructors' identities and the ident the sound manager
// writes; its own operations are stubs, sounds play through the manager.
#include <gtest/gtest.h>

#include <string>

#include "common/kaobjecttype.h"
#include "object/resource/kacsound.h"

TEST(KaCSoundTest, ConstructorsGiveTheirIdentities)
{
    const KaCSound Named;
    EXPECT_EQ(Named.GetName(), "KaCSound");
    EXPECT_EQ(Named.GetType(), Kalvadan::KAOBJECT_RESSOURCE_SOUND);
    EXPECT_EQ(Named.GetId(), -1);
    EXPECT_EQ(Named.GetIdent(), 0);

    // The file name is not used: the root object's defaults stay.
    const KaCSound FromFile("Explosion.wav");
    EXPECT_EQ(FromFile.GetName(), "KACOBJECT");
    EXPECT_EQ(FromFile.GetType(), Kalvadan::KAOBJECT_BASIC);
    EXPECT_EQ(FromFile.GetId(), -1);
}

TEST(KaCSoundTest, IdentAndStubs)
{
    KaCSound Sound;
    Sound.SetIdent(15);
    EXPECT_EQ(Sound.GetIdent(), 15);
    EXPECT_TRUE(Sound.InitCom());
    EXPECT_TRUE(Sound.Load("missing.wav"));
    Sound.Play();
    Sound.Stop();
    EXPECT_EQ(Sound.GetIdent(), 15);
    EXPECT_EQ(Sound.GetName(), "KaCSound");
}
