// The Cg shader resource: its identity, and a LoadFile that refuses every file.
#include <gtest/gtest.h>

#include "object/resource/kacshader.h"
#include "support/tempdir.h"

// Both constructors keep the name KaCShader, and LoadFile returns false even for vertex.cg, a file
// that is present in the temporary folder. So the refusal does not come from a missing file.
TEST(KaCShader, IsAResourceOfKind102ThatRefusesEveryFile)
{
    TempDir Folder;
    Folder.Write("vertex.cg", "float4 main(float4 p : POSITION) : POSITION { return p; }\n");
    KaCShader Plain;
    EXPECT_EQ(Plain.GetName(), "KaCShader");
    EXPECT_EQ(Plain.GetType(), Kalvadan::KAOBJECT_RESSOURCE_SHADER);
    EXPECT_EQ(Plain.GetId(), -1);
    EXPECT_FALSE(Plain.LoadFile("vertex.cg"));

    // The file name given to the constructor is not kept, so GetFileName stays empty.
    KaCShader Named("vertex.cg");
    EXPECT_EQ(Named.GetName(), "KaCShader");
    EXPECT_EQ(Named.GetFileName(), "");
    EXPECT_FALSE(Named.LoadFile("vertex.cg"));
    EXPECT_FALSE(Named.LoadFile("absent.cg"));
}
