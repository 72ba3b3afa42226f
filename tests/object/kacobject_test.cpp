/*
 * Checks the base object's defaults and copying, the file object's default operations, and the
 * object-type name lookup. The base object starts with id -1, the basic type and the fixed name
 * "KACOBJECT", and a copy carries id, name and type. The file object's load, save and reload
 * report success without changing its file name or name. The type-name lookup is driven by a table
 * that includes values falling between the known ones and values outside every range.
 */
#include <gtest/gtest.h>

#include "object/kacfileobject.h"
#include "object/kacobject.h"

TEST(KaCObject, DefaultsAndCopies)
{
    KaCObject object;
    EXPECT_EQ(object.GetId(), -1);
    EXPECT_EQ(object.GetType(), Kalvadan::KAOBJECT_BASIC);
    EXPECT_EQ(object.GetName(), "KACOBJECT");
    // The string given to the constructor is not taken as the name; the default name remains.
    EXPECT_EQ(KaCObject("ship").GetName(), "KACOBJECT");

    // Editing the string GetName returned must leave the stored name as it was.
    std::string name = object.GetName();
    name += "x";
    EXPECT_EQ(object.GetName(), "KACOBJECT");

    object.SetIdentity(7, "ship");
    object.SetType(Kalvadan::KAOBJECT_3D_ENTITY);
    // The copy is taken after SetIdentity and SetType, so all three fields are checked through it.
    const KaCObject copy = object;
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_EQ(copy.GetName(), "ship");
    EXPECT_EQ(copy.GetType(), Kalvadan::KAOBJECT_3D_ENTITY);
}

TEST(KaCFileObject, DefaultOperationsAcceptAnythingAndChangeNothing)
{
    KaCFileObject made;
    KaCFileObject named("ship.ent");
    // Both constructors are checked the same way, and the name given to the second is not kept as
    // the file name.
    for (KaCFileObject *object : {&made, &named})
    {
        EXPECT_EQ(object->GetFileName(), "");
        EXPECT_EQ(object->GetId(), -1);
        EXPECT_EQ(object->GetName(), "KACOBJECT");
        object->Draw();
        EXPECT_TRUE(object->Reload());
        // An empty name and a missing path both return true, and neither sets the file name, as
        // the check after SaveFile shows.
        EXPECT_TRUE(object->LoadFile(""));
        EXPECT_TRUE(object->LoadFile("/no/such/file"));
        EXPECT_TRUE(object->SaveFile(""));
        EXPECT_EQ(object->GetFileName(), "");
        EXPECT_EQ(object->GetName(), "KACOBJECT");
    }
}

TEST(KaObjectType, Names)
{
    struct Case
    {
        int Value;
        const char *Text;
    };
    // Values between the named ones (6, 108, 339, 2000) and -1 all read as KAOBJECT_UNKNOWN. 107
    // and 338 sit just below values that already read as unknown.
    const Case cases[] = {
        {0, "KAOBJECT_BASIC"},         {4, "KAOBJECT_EXEC"},           {5, "KAOBJECT_ANIMATION"},
        {6, "KAOBJECT_UNKNOWN"},       {100, "KAOBJECT_RESSOURCE"},    {107, "KAOBJECT_RESSOURCE_GL_SHADER"},
        {108, "KAOBJECT_UNKNOWN"},     {214, "KAOBJECT_2D_WINDOWOBJECT_WINDOW_MSGBOX"},
        {301, "KAOBJECT_3D_ENTITY"},   {338, "KAOBJECT_3D_CAMERA_FLIGHT"}, {339, "KAOBJECT_UNKNOWN"},
        {1000, "KAGAMEOBJECT"},        {1001, "KAGAMEOBJECT_DIALOG"},   {2000, "KAOBJECT_UNKNOWN"},
        {-1, "KAOBJECT_UNKNOWN"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Kalvadan::GetObjectTypeName(Kalvadan::KaObject(c.Value)), c.Text) << c.Value;
    // Two enumerator values are pinned directly because they are not covered by the name table.
    EXPECT_EQ(Kalvadan::KAOBJECT_3D_SKY_DOME, 334);
    EXPECT_EQ(Kalvadan::KAOBJECT_2D_WINDOWOBJECT_WINDOW, 211);
}
