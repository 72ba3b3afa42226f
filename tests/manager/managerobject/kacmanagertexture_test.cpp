// The texture manager against Mesa under Xvfb: the extension probe and its console
// lines, the error texture, binding by name (textures only) and by id, the two kinds of
// cube map, and the texture-unit operations.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "object/resource/kacfont.h"
#include "object/resource/kacresourcefixture.h"
#include "platform/kacglproc.h"
#include "support/loglines.h"

namespace
{
// Gives the tests the probe with an extension string of their own.
class ProbedManager : public KaCManagerTexture
{
public:
    using KaCManagerTexture::ProbeExtensions;
    using KaCManagerTexture::TextureUnitCount;
};

// Names every extension the probe checks, in the same order as the console lines expected in the
// Init test.
const char *const AllExtensions = "GL_EXT_texture_filter_anisotropic GL_SGIS_generate_mipmap "
                                  "GL_ARB_texture_compression GL_ARB_multitexture GL_ARB_texture_env_dot3 "
                                  "GL_ARB_texture_env_combine GL_ARB_texture_cube_map";
}

class KaCManagerTextureTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Both TGA files are 2 by 2 with three bytes per pixel. The error texture is written first
        // so that Init can load it.
        AddTexturePath("../Data/Base/Texture/");
        WriteTga("Data/Base/Texture/errortexturenotfound.tga", 2, 2, 3, StripedRows(2, 2, {{255, 0, 255}}));
        WriteTga("Data/Base/Texture/stone.tga", 2, 2, 3, StripedRows(2, 2, {{0, 255, 0}}));
        // The manager is created but not initialised. Most tests call the Init helper; one test
        // deliberately never does.
        Textures = KaCManagerTexture::CreateSingleton();
        ManagerTable[MANAGER_TEXTURE] = Textures;
    }

    void TearDown() override
    {
        delete Textures;
        // Other stays null unless a test creates it, and deleting a null pointer does nothing.
        delete Other;
        ResourceFixture::TearDown();
    }

    void Init()
    {
        // The helper drains the console after Init, so later checks see only lines the test itself
        // causes.
        Textures->Init();
        ConsoleLines();
    }

    // Reads the texture currently bound to GL_TEXTURE_2D; NameOf gives the GL texture name behind
    // a registered id.
    GLuint Bound() const { return static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)); }
    GLuint NameOf(Kalvadan::KaId id) { return Textures->GetObject(id)->GetTextureName(); }

    KaCManagerTexture *Textures = nullptr;
    KaCObject *Other = nullptr;
};

TEST_F(KaCManagerTextureTest, InitProbesMesaAndCreatesTheErrorTexture)
{
    // Init is called directly rather than through the helper, so its console lines remain
    // available for comparison.
    Textures->Init();
    const std::vector<std::string> Lines = ConsoleLines();
    GLint Units = 0, Anisotropy = 0;
    // The expected unit count and anisotropy are read from the driver, so the expected lines match
    // whatever limits Mesa reports.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &Units);
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &Anisotropy);
    EXPECT_EQ(Lines, (std::vector<std::string>{
                         "KaManagerTexture::GL_EXT_texture_filter_anisotropic enable. Maximum level:" +
                             std::to_string(Anisotropy),
                         "KaManagerTexture::GL_SGIS_generate_mipmap enable.",
                         "KaManagerTexture::GL_ARB_texture_compression found and enable. ",
                         "KaManagerTexture::GL_ARB_multitexture found and enable. Maximum textures:" +
                             std::to_string(Units),
                         "KaManagerTexture::GL_ARB_texture_env_dot3 enable.",
                         "KaManagerTexture::GL_ARB_texture_env_combine enable.",
                         "KaManagerTexture::GL_ARB_texture_cube_map enable.",
                         "KaCManagerTexture::INIT SUCESS",
                     }));
    EXPECT_EQ(Textures->GetTextureUnitCount(), Units);
    const Kalvadan::KaId Error = Textures->GetErrorTextureId();
    ASSERT_NE(Error, -1);
    // The error texture is registered under its file name without the ".tga" extension, owns a
    // real GL texture, and uses the driver's maximum anisotropy.
    EXPECT_EQ(Textures->GetObject(Error)->GetName(), "errortexturenotfound");
    EXPECT_NE(NameOf(Error), 0u);
    EXPECT_EQ(Textures->GetObject(Error)->GetAnisotropyLevel(), Anisotropy);
}

// Steps after a missing GL_ARB_multitexture are not probed: it throws at once.
TEST_F(KaCManagerTextureTest, TheProbeReadsTheExtensionStringOnly)
{
    struct Case
    {
        // The extension string handed to the probe, whether the probe must throw, and lines that
        // must appear somewhere in its console output.
        std::string Extensions;
        bool Throws;
        std::vector<std::string> Lines;
    };
    // The full list expects no particular lines. The multitexture-only string reports every other
    // extension absent without throwing. The third string lacks multitexture, so the probe throws
    // right after the compression line.
    const Case Cases[] = {
        {AllExtensions, false, {}},
        {"GL_ARB_multitexture",
         false,
         {"KaManagerTexture::GL_SGIS_generate_mipmap not supported.",
          "KaManagerTexture::GL_ARB_texture_compression extension missing. ",
          "KaManagerTexture::GL_ARB_texture_env_dot3 not supported.",
          "KaManagerTexture::GL_ARB_texture_env_combine not supported.",
          "KaManagerTexture::GL_ARB_texture_cube_map not supported."}},
        {"GL_SGIS_generate_mipmap GL_ARB_texture_cube_map",
         true,
         {"KaManagerTexture::GL_SGIS_generate_mipmap enable.",
          "KaManagerTexture::GL_ARB_texture_compression extension missing. ",
          "KaManagerTexture::GL_ARB_multitexture extension missing"}},
    };
    for (const Case &c : Cases)
    {
        // A fresh manager per case, so flags and unit counts from one case cannot carry into the
        // next.
        ProbedManager Probe;
        bool Thrown = false;
        try
        {
            Probe.ProbeExtensions(c.Extensions);
        }
        catch (const KaCExpExtensionNotFound &)
        {
            Thrown = true;
        }
        EXPECT_EQ(Thrown, c.Throws) << c.Extensions;
        const std::vector<std::string> Lines = ConsoleLines();
        for (const std::string &Line : c.Lines)
            EXPECT_TRUE(Contains(Lines, Line)) << c.Extensions << ": " << Line;
        EXPECT_EQ(Probe.GetMultitextureSupported(), !c.Throws) << c.Extensions;
        // The third string names the cube map, but the throw happens first, so the flag stays
        // false there.
        EXPECT_EQ(Probe.GetCubeMapSupported(), c.Extensions.find("cube_map") != std::string::npos && !c.Throws)
            << c.Extensions;
        if (c.Throws)
        {
            EXPECT_EQ(Lines.back(), "KaManagerTexture::GL_ARB_multitexture extension missing");
            // A probe that throws leaves the unit count at 0.
            EXPECT_EQ(Probe.GetTextureUnitCount(), 0);
        }
    }
}

TEST_F(KaCManagerTextureTest, MultitexturingFailureIsCatchableAsEachOfItsKinds)
{
    ProbedManager Probe;
    // The same empty string is probed three times. The one failure is caught as
    // KaCExpMultitexturing, as KaCExpExtensionNotFound and as KaCException, so each type must be a
    // base of the one thrown.
    EXPECT_THROW(Probe.ProbeExtensions(""), KaCExpMultitexturing);
    EXPECT_THROW(Probe.ProbeExtensions(""), KaCExpExtensionNotFound);
    EXPECT_THROW(Probe.ProbeExtensions(""), KaCException);
}

TEST_F(KaCManagerTextureTest, ANameWithOrWithoutExtensionBindsOneTextureLoadedOnce)
{
    Init();
    const size_t Before = Textures->GetNumberObject();
    // "stone.tga" and "stone" reach the same texture. Both bind the same GL name, the registry
    // grows by one, and the entry is named without its extension.
    EXPECT_TRUE(Textures->SetCurrentObject(std::string("stone.tga")));
    const GLuint First = Bound();
    EXPECT_TRUE(Textures->SetCurrentObject(std::string("stone")));
    EXPECT_EQ(Bound(), First);
    EXPECT_EQ(Textures->GetNumberObject(), Before + 1);
    EXPECT_EQ(Textures->GetCurrentObject()->GetName(), "stone");
    // CheckExist finds the entry even when asked with a different extension, so the lookup
    // compares the name without its extension.
    EXPECT_EQ(Textures->CheckExist("stone.bmp"), Textures->GetCurrentObject()->GetId());
    // The first texel must be green within a tolerance of 8 per channel.
    EXPECT_TRUE(Near(ReadTexture(GL_TEXTURE_2D)[0][0], {0, 255, 0}, 8));
}

TEST_F(KaCManagerTextureTest, ANameStartingWithADotBindsNothing)
{
    Init();
    glBindTexture(GL_TEXTURE_2D, 0);
    // A name with nothing before its dot fails and leaves the binding at 0.
    EXPECT_FALSE(Textures->SetCurrentObject(std::string(".tga")));
    EXPECT_EQ(Bound(), 0u);
}

TEST_F(KaCManagerTextureTest, AMissingFileIsRegisteredEmptyOnceAndLoggedOnce)
{
    Init();
    const size_t Before = Textures->GetNumberObject();
    // All three requests for an absent file report true. The registry grows by one, and the load
    // error is logged only once.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Textures->SetCurrentObject(std::string("ghost")));
    EXPECT_EQ(Textures->GetNumberObject(), Before + 1);
    const std::vector<std::string> Lines = LogLines();
    EXPECT_EQ(
        std::count(Lines.begin(), Lines.end(), "KaCTexture Exception::unable to load file ../Data/Base/Texture/ghost"),
        1);
    EXPECT_EQ(Bound(), 0u) << "the empty texture has no texture object";
}

// The id manager's names are unique across kinds: a font called "stone" keeps the name,
// and the texture lookup must not take the font for a texture.
TEST_F(KaCManagerTextureTest, ANameHeldByAnotherKindIsNeverBoundAsATexture)
{
    Init();
    // A font takes the name "stone" through the id manager before any texture asks for it.
    Other = new KaCFont();
    Other->SetName("stone");
    Ids->RecordObject(Other);
    ASSERT_EQ(Other->GetName(), "stone");
    // Neither the lookup by name nor the lookup by the font's id binds the font; each failure
    // binds the error texture instead.
    EXPECT_FALSE(Textures->SetCurrentObject(std::string("stone")));
    EXPECT_EQ(Bound(), NameOf(Textures->GetErrorTextureId()));
    EXPECT_EQ(Textures->CheckExist("stone"), -1);
    EXPECT_FALSE(Textures->SetCurrentObject(Other->GetId()));
    EXPECT_EQ(Bound(), NameOf(Textures->GetErrorTextureId()));
}

TEST_F(KaCManagerTextureTest, AnUnknownIdBindsTheErrorTexture)
{
    Init();
    const Kalvadan::KaId Stone = Textures->Add("stone.tga");
    ASSERT_NE(Stone, -1);
    EXPECT_TRUE(Textures->SetCurrentObject(Stone));
    EXPECT_EQ(Bound(), NameOf(Stone));
    // Id 9999 is not registered, so the call fails, binds the error texture and logs the id.
    EXPECT_FALSE(Textures->SetCurrentObject(Kalvadan::KaId(9999)));
    EXPECT_EQ(Bound(), NameOf(Textures->GetErrorTextureId()));
    EXPECT_TRUE(LogHas("error ID:9999"));

    // A draw asks every frame: each failed id is logged once until the kernel reloads.
    const auto Count = [this](const std::string &Line) {
        // Counts exact matches of a line across the whole log.
        const std::vector<std::string> Lines = LogLines();
        return std::count(Lines.begin(), Lines.end(), Line);
    };
    // Three rounds of two failing ids. Each id is logged once, however often it is asked for.
    for (int Frame = 0; Frame < 3; ++Frame)
        for (const Kalvadan::KaId Id : {Kalvadan::KaId(9999), Kalvadan::KaId(-1)})
            EXPECT_FALSE(Textures->SetCurrentObject(Id));
    EXPECT_EQ(Count("error ID:9999"), 1);
    EXPECT_EQ(Count("error ID:-1"), 1);
    // Clears the record of failed ids. The next failure of 9999 logs again and the repeat does
    // not, which brings its count to 2.
    Textures->ForgetFailedNames();
    EXPECT_FALSE(Textures->SetCurrentObject(Kalvadan::KaId(9999)));
    EXPECT_FALSE(Textures->SetCurrentObject(Kalvadan::KaId(9999)));
    EXPECT_EQ(Count("error ID:9999"), 2);
}

TEST_F(KaCManagerTextureTest, WithoutInitNothingIsBoundAndNothingBreaks)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    // Without Init, a lookup fails and binds nothing. The multitexture calls after it must simply
    // return without throwing.
    EXPECT_FALSE(Textures->SetCurrentObject(Kalvadan::KaId(3)));
    EXPECT_EQ(Bound(), 0u);
    Textures->ResetMultitexture();
    Textures->SetTextureCoord(GL_TEXTURE0_ARB, 0.5f, 0.25f);
    Textures->ActiveTextureUnit(GL_TEXTURE0_ARB);
}

TEST_F(KaCManagerTextureTest, OptionsChooseTheKindAndAFailedAddLogsItsStars)
{
    Init();
    // Gives the "sky" cube map one face file to load. The option passed to Add is the kind
    // reported later by GetKind.
    WriteTga("Data/Base/Texture/sky_px.tga", 2, 2, 3, StripedRows(2, 2, {{255, 0, 0}}));
    const Kalvadan::KaId Cube = Textures->Add("sky", 1);
    const Kalvadan::KaId Normalize = Textures->Add("stone.tga", 2);
    const Kalvadan::KaId Flat = Textures->Add("stone.tga", 0);
    ASSERT_NE(Cube, -1);
    ASSERT_NE(Normalize, -1);
    ASSERT_NE(Flat, -1);
    EXPECT_EQ(Textures->GetObject(Cube)->GetKind(), 1);
    EXPECT_EQ(Textures->GetObject(Normalize)->GetKind(), 2);
    EXPECT_EQ(Textures->GetObject(Flat)->GetKind(), 0);

    // With the search paths cleared, "stone.tga" can no longer be found. Only the call with an
    // explicit 0 writes the error line between two rows of 75 stars.
    Paths->Reset();
    EXPECT_EQ(Textures->Add("stone.tga"), -1);
    EXPECT_FALSE(LogHas("Error Add texture:"));
    EXPECT_EQ(Textures->Add("stone.tga", 0), -1);
    const std::string Stars(75, '*');
    EXPECT_TRUE(InOrder(LogLines(), {Stars, "Error Add texture:", Stars}));
}

TEST_F(KaCManagerTextureTest, ResetMultitextureSwitchesOffEveryUnitAndEndsOnUnitZero)
{
    Init();
    // Walks at most 8 units even when the driver offers more.
    const int Units = std::min(Textures->GetTextureUnitCount(), 8);
    for (int Unit = 0; Unit < Units; ++Unit)
    {
        Textures->ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
        glEnable(GL_TEXTURE_2D);
    }
    // The client texture-coordinate array is enabled too, so the reset must switch it off as well.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    Textures->ResetMultitexture();
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // Checking from the highest unit down leaves unit 0 active at the end.
    for (int Unit = Units - 1; Unit >= 0; --Unit)
    {
        Textures->ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << Unit;
    }
}

// A driver with fewer units than the reset walks: units at or past its count are left
// as they are, every unit below it is switched off.
TEST_F(KaCManagerTextureTest, ResetMultitextureStopsBelowTheDriverUnitCount)
{
    Init();
    ProbedManager Probe;
    // Probing with multitexture alone sets the unit count from the driver, and each loop pass then
    // overrides it.
    Probe.ProbeExtensions("GL_ARB_multitexture");
    const int Units = std::min(Probe.TextureUnitCount, 8);
    for (const int Count : {1, 2, 4, Units - 1})
    {
        for (int Unit = 0; Unit < Units; ++Unit)
        {
            Probe.ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
            glEnable(GL_TEXTURE_2D);
        }
        // For example, a count of 2 with 8 units switches off units 0 and 1 and leaves units 2 to
        // 7 enabled. Every unit is re-enabled before each pass.
        Probe.TextureUnitCount = Count;
        Probe.ResetMultitexture();
        EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB) << Count;
        for (int Unit = 0; Unit < Units; ++Unit)
        {
            Probe.ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, Unit >= Count) << "count " << Count << " unit " << Unit;
        }
    }
    // Restores the real count and resets, so no unit is left enabled for later tests; ConsoleLines
    // drains the probe's output.
    Probe.TextureUnitCount = Units;
    Probe.ResetMultitexture();
    ConsoleLines();
}

// The number is the unit enumerant, 0x84C0 + unit.
TEST_F(KaCManagerTextureTest, TextureCoordinatesGoToTheUnitTheEnumerantNames)
{
    Init();
    Textures->ActiveTextureUnit(GL_TEXTURE0_ARB);
    Textures->SetTextureCoord(GL_TEXTURE0_ARB, 0.5f, 0.25f);
    GLfloat Coord[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, Coord);
    EXPECT_FLOAT_EQ(Coord[0], 0.5f);
    EXPECT_FLOAT_EQ(Coord[1], 0.25f);
    // The coordinates go to unit 1 while unit 0 stays active. The query reports the active unit,
    // so it still reads 0.5 until unit 1 is activated.
    Textures->SetTextureCoord(GL_TEXTURE0_ARB + 1, 0.75f, 0.125f);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, Coord);
    EXPECT_FLOAT_EQ(Coord[0], 0.5f) << "unit 0 keeps its coordinates";
    Textures->ActiveTextureUnit(GL_TEXTURE0_ARB + 1);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, Coord);
    EXPECT_FLOAT_EQ(Coord[0], 0.75f);
    EXPECT_FLOAT_EQ(Coord[1], 0.125f);

    float Array[4] = {0, 0, 1, 1};
    // Sets both the active and the client-active unit and points a 2-component coordinate array at
    // Array; the cube variant makes it 3 components.
    Textures->ActiveTextureUnitArray(GL_TEXTURE0_ARB + 1, Array);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB + 1);
    EXPECT_EQ(Integer(GL_CLIENT_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB + 1);
    EXPECT_EQ(Integer(GL_TEXTURE_COORD_ARRAY_SIZE), 2);
    Textures->ActiveTextureUnitArrayCube(GL_TEXTURE0_ARB + 1, Array);
    EXPECT_EQ(Integer(GL_TEXTURE_COORD_ARRAY_SIZE), 3);
    Textures->ResetMultitexture();
    Textures->ActiveTextureUnit(GL_TEXTURE0_ARB);
}

TEST_F(KaCManagerTextureTest, ASecondSingletonSaysSoAndIsTheSameManager)
{
    std::ostringstream Captured;
    // Standard output is captured, then restored before the checks. A second CreateSingleton here
    // prints a message and returns the existing manager instead of throwing.
    std::streambuf *Previous = std::cout.rdbuf(Captured.rdbuf());
    KaCManagerTexture *Again = KaCManagerTexture::CreateSingleton();
    std::cout.rdbuf(Previous);
    EXPECT_EQ(Again, Textures);
    EXPECT_EQ(Captured.str(), "Error singleton already created\n");
}

// Both loaders of the platform layer reach the same driver's entry points.
TEST_F(KaCManagerTextureTest, EntryPointsComeFromTheLoaderOfTheRenderMode)
{
    for (int Mode : {RENDERMODE_SDL, RENDERMODE_WIN32})
    {
        // Each render mode must resolve both entry points. The mode is cleared afterwards so later
        // code falls back to the default loader.
        SharedData->RenderInfo.SetRenderMode(&Mode);
        EXPECT_NE(KaGetProcAddress("glActiveTextureARB"), nullptr) << Mode;
        EXPECT_NE(KaGetProcAddress("glCompressedTexImage2DARB"), nullptr) << Mode;
    }
    SharedData->RenderInfo.SetRenderMode(nullptr);
    EXPECT_NE(KaGetExtensionString().find("GL_ARB_multitexture"), std::string::npos);
}
