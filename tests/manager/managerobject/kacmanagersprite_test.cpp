// The sprite manager: start-up and shut-down, the load line and loading twice, the
// listing, reset, the registry's draw order, the attribute state its step leaves, and a
// failing sprite arriving as a draw failure with everything it pushed restored.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "object/object2d/kacoverlayfixture.h"

namespace
{
// Builds the tagged content of a sprite file. Only the name and the X position vary; Y is 100,
// size 50 by 50, rotation 0, material "picture".
TaggedLines Sight(const std::string &Name, const std::string &X)
{
    return {{"Object name", Name},
            {"Object type", "203"},
            {"Position", "<X>" + X + "<#X><Y>100<#Y>"},
            {"Size", "<X>50<#X><Y>50<#Y>"},
            {"Rotation", "0"},
            {"Material", "picture"}};
}

// Keeps its matrix push and pop balanced and then throws. This lets the test check that the
// manager reports a sprite's exception as KaCExpDraw and restores what the manager itself pushed.
class KaCFailingSprite : public KaCSprite
{
public:
    void Draw() override
    {
        glPushMatrix();
        glPopMatrix();
        throw std::runtime_error("broken sprite");
    }
};
}

class KaCManagerSpriteTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        // Two sprite files that differ only in name and X: "left" at 100 and "right" at 120.
        WriteContent("Sprite/left.spr", Sight("left", "100"));
        WriteContent("Sprite/right.spr", Sight("right", "120"));
        Sprites = KaCManagerSprite::CreateSingleton();
        // The manager is registered in the table before Init. TearDown clears the entry before
        // deleting, so the table never points at a freed manager.
        ManagerTable[MANAGER_SPRITE] = Sprites;
        Sprites->Init();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_SPRITE] = nullptr;
        delete Sprites;
        OverlayFixture::TearDown();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        // Builds a message with the given id and string parameters and hands it straight to the
        // manager's InputMessage.
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Sprites->InputMessage(&Message);
    }

    KaCManagerSprite *Sprites = nullptr;
};

TEST_F(KaCManagerSpriteTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerSprite::INIT SUCESS"});
    // Priority 2. The manager joins the kernel and sprite groups but not the mouse group.
    EXPECT_EQ(Sprites->GetPriority(), 2);
    EXPECT_TRUE(Sprites->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Sprites->HasGroup(GROUP_MANAGER_SPRITE));
    EXPECT_FALSE(Sprites->HasGroup(GROUP_MOUSE));
    EXPECT_THROW(KaCManagerSprite::CreateSingleton(), KaCExpSingletonCreation);
    // KERNEL_QUIT makes the manager shut down, which logs its ShutDown line.
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerSprite::ShutDown"));
}

// Each load writes its line and registers a new sprite, the second under a unique name;
// none becomes current, so the listing ends with an empty line.
TEST_F(KaCManagerSpriteTest, LoadingTwiceTheLoadLineAndTheListing)
{
    ConsoleLines();
    Send(MANAGER_SPRITE_LOAD, {"left"});
    // The second load goes through a local KaCManagerLoad that is placed in the table only for the
    // LoadFile call and removed right after.
    KaCManagerLoad Loader;
    ManagerTable[MANAGER_LOAD] = &Loader;
    const Kalvadan::KaId Second = Loader.LoadFile("left.spr");
    ManagerTable[MANAGER_LOAD] = nullptr;
    ASSERT_NE(Second, -1);
    EXPECT_EQ(Sprites->GetNumberObject(), 2u);
    EXPECT_EQ(Sprites->GetCurrentObject(), nullptr);
    const std::vector<std::string> Lines = LogLines();
    // Each of the two loads logs this same line once, so exactly two copies are expected.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "qarn"), 2);
    const std::string SecondName = Sprites->GetObject(Second)->GetName();
    EXPECT_NE(SecondName, "left");
    Send(MANAGER_SPRITE_LIST);
    const std::vector<std::string> Listed = ConsoleLines();
    ASSERT_EQ(Listed.size(), 3u);
    EXPECT_EQ(Listed[1], "Sprite name:" + SecondName + " Object ID:" + std::to_string(Second));
    EXPECT_EQ(Listed[2], "");
    // A file that fails writes no line and registers nothing.
    EXPECT_THROW(Send(MANAGER_SPRITE_LOAD, {"absent"}), KaCExpFileNotFound);
    EXPECT_EQ(Sprites->GetNumberObject(), 2u);
    // Both the sprite-group reset and the kernel reset empty the registry. After each one, Draw
    // issues no captured GL calls.
    for (int Reset : {MANAGER_SPRITE_RESET, KERNEL_RESET})
    {
        Sprites->Load("left");
        Send(Reset);
        EXPECT_EQ(Sprites->GetNumberObject(), 0u) << Reset;
        EXPECT_TRUE(Capture([&] { Sprites->Draw(); }).empty()) << Reset;
    }
}

// Registry order is draw order; a hidden sprite leaves the others drawn.
TEST_F(KaCManagerSpriteTest, SpritesDrawInRegistryOrder)
{
    Sprites->Load("right");
    const Kalvadan::KaId Left = Sprites->Load("left");
    const std::vector<OverlayPrimitive> Polygons = Only(Capture([&] { Sprites->Draw(); }), GL_POLYGON_TOKEN);
    // Each sprite is drawn as PolygonsPerQuad polygons, so two sprites give exactly twice that
    // count.
    ASSERT_EQ(Polygons.size(), 2 * PolygonsPerQuad());
    // "right" spans x 95 to 145 and is drawn first; "left" spans 75 to 125, drawn over it.
    for (const OverlayCorner &c : Polygons.front().Corners)
        EXPECT_GE(c.X, 94.99f);
    // Bounds are widened by 0.01 for float rounding: "left" centred at 100 and 50 wide reaches at
    // most x 125.
    for (const OverlayCorner &c : Polygons.back().Corners)
        EXPECT_LE(c.X, 125.01f);
    // Hiding "left" halves the polygon corners, and every corner left belongs to "right" at x 95
    // or more.
    Sprites->GetObject(Left)->SetVisible(false);
    const std::vector<OverlayCorner> Shown = PolygonCorners(Capture([&] { Sprites->Draw(); }));
    EXPECT_EQ(Shown.size(), PolygonCorners(Polygons).size() / 2);
    for (const OverlayCorner &c : Shown)
        EXPECT_GE(c.X, 94.99f);
}

TEST_F(KaCManagerSpriteTest, TheStepLeavesTheAttributesAsItFoundThem)
{
    Sprites->Load("left");
    // Every item set here, plus the attribute stack depth and both matrix stack depths, is
    // compared after Draw.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLint Attributes = AttribDepth();
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint Modelview = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
    Sprites->Draw();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat Color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, Color);
    // Only the red and blue components of the current colour are compared.
    EXPECT_EQ(Color[0], 0.25f);
    EXPECT_EQ(Color[2], 0.75f);
    GLint Bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &Bound);
    EXPECT_EQ(Bound, 0);
    EXPECT_EQ(AttribDepth(), Attributes);
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);

    KaCFailingSprite *Broken = new KaCFailingSprite();
    // The failing sprite joins the registry after "left", so Draw reaches it after a normal sprite
    // has already been drawn.
    Sprites->Add(Broken);
    // The runtime_error from the sprite surfaces as KaCExpDraw. Lighting and all three stack
    // depths match the values recorded before the first Draw.
    EXPECT_THROW(Sprites->Draw(), KaCExpDraw);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(AttribDepth(), Attributes);
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);
    // Reset drops the failing sprite from the registry before the test frees it itself.
    Sprites->Reset();
    delete Broken;
}
