// The fog manager: each setter's clamp or rule with the OpenGL fog it leaves, values set
// before a context exists reaching OpenGL at Init, switching the fog off and on, the
// fog-coordinate probe and its log lines, and the second CreateSingleton.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/kacshareddata.h"
#include "manager/kacmanagerfog.h"
#include "object/object3d/kacglcontext.h"
#include "platform/kacglproc.h"
#include "support/enginetree.h"

namespace
{
// The exact log and console lines the manager writes, compared word for word.
const char *const FoundLine = "KaManagerFog::glFogCoordfEXT found and enable";
const char *const MissingLine = "KaManagerFog::OpenGl glFogCoordfEXT extension missing";
const char *const InitLine = "KaManagerFog::INIT SUCESS";

// Exposes the protected extension probe and Groups, so tests can feed made-up extension strings.
class ProbedFog : public KaCManagerFog
{
public:
    using KaCManagerFog::ProbeFogCoord;
    using KaCManagerFog::Groups;
};

// OpenGL's fog as the driver holds it.
struct GLFog
{
    bool On;
    GLint Mode;
    std::vector<float> Color;
    float Start;
    float End;
    float Density;

    static GLFog Read()
    {
        GLFog Fog;
        Fog.On = glIsEnabled(GL_FOG) == GL_TRUE;
        glGetIntegerv(GL_FOG_MODE, &Fog.Mode);
        // Prefilled with -9 so any component the driver does not write stands out.
        Fog.Color.assign(4, -9.0f);
        glGetFloatv(GL_FOG_COLOR, Fog.Color.data());
        glGetFloatv(GL_FOG_START, &Fog.Start);
        glGetFloatv(GL_FOG_END, &Fog.End);
        glGetFloatv(GL_FOG_DENSITY, &Fog.Density);
        return Fog;
    }

    bool operator==(const GLFog &Other) const
    {
        // Exact float equality, so expected fogs must use the same float literals the manager
        // stores and sends.
        return On == Other.On && Mode == Other.Mode && Color == Other.Color && Start == Other.Start &&
               End == Other.End && Density == Other.Density;
    }
};

// Lets gtest print both fogs when a comparison fails.
std::ostream &operator<<(std::ostream &Out, const GLFog &Fog)
{
    Out << "on " << Fog.On << " mode " << Fog.Mode << " colour";
    for (float c : Fog.Color)
        Out << ' ' << c;
    return Out << " start " << Fog.Start << " end " << Fog.End << " density " << Fog.Density;
}

// OpenGL's own fog defaults.
void ResetGLFog()
{
    const float Black[4] = {0, 0, 0, 0};
    glDisable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, Black);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glFogf(GL_FOG_DENSITY, 1.0f);
}

// Takes the test window's context off the thread for the object's life, as before the
// render API has opened it.
class WithoutGLContext
{
public:
    WithoutGLContext()
        : Display(glXGetCurrentDisplay()), Drawable(glXGetCurrentDrawable()), Context(glXGetCurrentContext())
    {
        if (Context != nullptr)
            glXMakeCurrent(Display, None, nullptr);
    }
    ~WithoutGLContext() { Restore(); }
    void Restore()
    {
        if (Context != nullptr)
            glXMakeCurrent(Display, Drawable, Context);
        // Clearing Context makes Restore happen at most once, so the destructor does nothing after
        // an explicit Restore.
        Context = nullptr;
    }

private:
    ::Display *Display;
    GLXDrawable Drawable;
    GLXContext Context;
};

class KaCManagerFogTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        // Each test starts from OpenGL's fog, so any value a check reads back was sent by the
        // manager.
        ResetGLFog();
    }

    void TearDown() override
    {
        Fog.reset();
        // GL calls are made only while a context is current.
        if (KaHasGLContext())
            ResetGLFog();
        EngineTreeFixture::TearDown();
    }

    std::unique_ptr<ProbedFog> Fog;
};

// The fog the manager's Reset leaves in OpenGL.
GLFog DefaultFog()
{
    // Matches the getters right after construction: colour 0.8, 0.8, 0.5, 1, start 100, end 300,
    // density 0.2, linear, fog off.
    return GLFog{false, GL_LINEAR, {0.8f, 0.8f, 0.5f, 1.0f}, 100.0f, 300.0f, 0.2f};
}
}

TEST_F(KaCManagerFogTest, ConstructionStoresTheDefaultsAndSendsThemWithAContext)
{
    Fog.reset(new ProbedFog());
    EXPECT_FLOAT_EQ(Fog->GetFogColorR(), 0.8f);
    EXPECT_FLOAT_EQ(Fog->GetFogColorG(), 0.8f);
    EXPECT_FLOAT_EQ(Fog->GetFogColorB(), 0.5f);
    EXPECT_FLOAT_EQ(Fog->GetFogColorA(), 1.0f);
    EXPECT_FLOAT_EQ(Fog->GetStartPoint(), 100.0f);
    EXPECT_FLOAT_EQ(Fog->GetEndPoint(), 300.0f);
    EXPECT_FLOAT_EQ(Fog->GetDensity(), 0.2f);
    // With a context current, construction sends its defaults straight to OpenGL.
    EXPECT_EQ(GLFog::Read(), DefaultFog());
}

TEST_F(KaCManagerFogTest, ColourSettersClampEachComponentIntoZeroToOne)
{
    typedef void (KaCManagerFog::*Setter)(float);
    typedef float (KaCManagerFog::*Getter)() const;
    struct Case
    {
        const char *Label;
        Setter Set;
        Getter Get;
        int Component;
        float Value;
        float Stored;
    };
    const Case Cases[] = {
        {"R 1.5", &KaCManagerFog::SetFogColorR, &KaCManagerFog::GetFogColorR, 0, 1.5f, 1.0f},
        {"R -0.2", &KaCManagerFog::SetFogColorR, &KaCManagerFog::GetFogColorR, 0, -0.2f, 0.0f},
        {"G 0.3", &KaCManagerFog::SetFogColorG, &KaCManagerFog::GetFogColorG, 1, 0.3f, 0.3f},
        {"B 7", &KaCManagerFog::SetFogColorB, &KaCManagerFog::GetFogColorB, 2, 7.0f, 1.0f},
        {"A -1", &KaCManagerFog::SetFogColorA, &KaCManagerFog::GetFogColorA, 3, -1.0f, 0.0f},
        {"A 1", &KaCManagerFog::SetFogColorA, &KaCManagerFog::GetFogColorA, 3, 1.0f, 1.0f},
        {"inc G 0.5 from 0.8", &KaCManagerFog::IncFogColorG, &KaCManagerFog::GetFogColorG, 1, 0.5f, 1.0f},
        {"inc R -0.3 from 0.8", &KaCManagerFog::IncFogColorR, &KaCManagerFog::GetFogColorR, 0, -0.3f, 0.5f},
        {"inc B -0.7 from 0.5", &KaCManagerFog::IncFogColorB, &KaCManagerFog::GetFogColorB, 2, -0.7f, 0.0f},
        {"inc A -0.25 from 1", &KaCManagerFog::IncFogColorA, &KaCManagerFog::GetFogColorA, 3, -0.25f, 0.75f},
    };
    for (const Case &c : Cases)
    {
        // A fresh manager for each case, so increments start from the defaults. For example, inc R
        // -0.3 from 0.8 gives 0.5, and inc B -0.7 from 0.5 gives -0.2, which is clamped to 0.
        Fog.reset(new ProbedFog());
        (Fog.get()->*c.Set)(c.Value);
        EXPECT_FLOAT_EQ((Fog.get()->*c.Get)(), c.Stored) << c.Label;
        // Only the changed component may differ from the defaults, so sending the colour must
        // resend the other three unchanged.
        std::vector<float> Expected = DefaultFog().Color;
        Expected[c.Component] = c.Stored;
        const std::vector<float> Sent = GLFog::Read().Color;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(Sent[i], Expected[i]) << c.Label << " component " << i;
    }
}

TEST_F(KaCManagerFogTest, SetFogColorSetsTheFourComponentsWithTheirClamps)
{
    Fog.reset(new ProbedFog());
    // 1.2 is clamped to 1 and -3 to 0, while 0.1 and 0.4 pass through.
    Fog->SetFogColor(0.1f, 1.2f, -3.0f, 0.4f);
    const std::vector<float> Stored = {Fog->GetFogColorR(), Fog->GetFogColorG(), Fog->GetFogColorB(),
                                       Fog->GetFogColorA()};
    EXPECT_EQ(Stored, (std::vector<float>{0.1f, 1.0f, 0.0f, 0.4f}));
    EXPECT_EQ(GLFog::Read().Color, Stored);
}

TEST_F(KaCManagerFogTest, SetAlgoKeepsExpAndExp2AndMakesAnyOtherValueLinear)
{
    struct Case
    {
        GLenum Given;
        GLint Stored;
    };
    const Case Cases[] = {
        {GL_EXP, GL_EXP}, {GL_EXP2, GL_EXP2}, {0, GL_LINEAR}, {GL_LINEAR, GL_LINEAR}, {GL_FOG, GL_LINEAR},
        {12345, GL_LINEAR}, {GL_EXP2, GL_EXP2},
    };
    // One manager is used for all cases, so each case also checks switching from the previous
    // mode. No GL error means the invalid values 0, GL_FOG and 12345 never reach OpenGL as given.
    Fog.reset(new ProbedFog());
    for (const Case &c : Cases)
    {
        Fog->SetAlgo(c.Given);
        GLint Mode = -1;
        glGetIntegerv(GL_FOG_MODE, &Mode);
        EXPECT_EQ(Mode, c.Stored) << c.Given;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.Given;
    }
}

TEST_F(KaCManagerFogTest, DistancesAndDensityTakeAnyValue)
{
    typedef void (KaCManagerFog::*Setter)(float);
    typedef float (KaCManagerFog::*Getter)() const;
    struct Case
    {
        const char *Label;
        Setter Set;
        Getter Get;
        GLenum Parameter;
        float Value;
        float Stored;
    };
    const Case Cases[] = {
        {"start above the end", &KaCManagerFog::SetStartPoint, &KaCManagerFog::GetStartPoint, GL_FOG_START, 500.0f,
         500.0f},
        {"negative end", &KaCManagerFog::SetEndPoint, &KaCManagerFog::GetEndPoint, GL_FOG_END, -10.0f, -10.0f},
        {"density above 1", &KaCManagerFog::SetDensity, &KaCManagerFog::GetDensity, GL_FOG_DENSITY, 3.0f, 3.0f},
        {"inc start 5", &KaCManagerFog::IncStartPoint, &KaCManagerFog::GetStartPoint, GL_FOG_START, 5.0f, 105.0f},
        {"inc end -250", &KaCManagerFog::IncEndPoint, &KaCManagerFog::GetEndPoint, GL_FOG_END, -250.0f, 50.0f},
        {"inc density 0.3", &KaCManagerFog::IncDensity, &KaCManagerFog::GetDensity, GL_FOG_DENSITY, 0.3f, 0.5f},
    };
    for (const Case &c : Cases)
    {
        // Distances and density are not clamped. Increments add to the defaults: end 300 - 250 =
        // 50, density 0.2 + 0.3 = 0.5.
        Fog.reset(new ProbedFog());
        (Fog.get()->*c.Set)(c.Value);
        EXPECT_FLOAT_EQ((Fog.get()->*c.Get)(), c.Stored) << c.Label;
        float Sent = -9.0f;
        glGetFloatv(c.Parameter, &Sent);
        EXPECT_FLOAT_EQ(Sent, c.Stored) << c.Label;
    }
}

TEST_F(KaCManagerFogTest, DisableKeepsTheSettingsAndASecondEnableRestoresTheSameFog)
{
    Fog.reset(new ProbedFog());
    Fog->SetAlgo(GL_EXP2);
    Fog->SetFogColor(0.25f, 0.5f, 0.75f, 1.0f);
    Fog->SetStartPoint(10.0f);
    Fog->SetEndPoint(40.0f);
    Fog->SetDensity(0.05f);
    Fog->EnableFog();
    const GLFog Enabled = GLFog::Read();
    EXPECT_TRUE(Enabled.On);
    EXPECT_EQ(Enabled.Mode, GL_EXP2);
    GLint Hint = -1;
    glGetIntegerv(GL_FOG_HINT, &Hint);
    // EnableFog is expected to leave the fog hint at GL_DONT_CARE.
    EXPECT_EQ(Hint, GL_DONT_CARE);

    Fog->DisableFog();
    // Disabling switches OpenGL's fog off but keeps every stored value.
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FLOAT_EQ(Fog->GetFogColorB(), 0.75f);
    EXPECT_FLOAT_EQ(Fog->GetStartPoint(), 10.0f);
    EXPECT_FLOAT_EQ(Fog->GetEndPoint(), 40.0f);
    EXPECT_FLOAT_EQ(Fog->GetDensity(), 0.05f);

    // Someone else's fog in between; the second Enable puts the manager's back.
    ResetGLFog();
    Fog->EnableFog();
    EXPECT_EQ(GLFog::Read(), Enabled);
}

TEST_F(KaCManagerFogTest, SettersChangeTheOpenGLValueWhileTheFogIsOff)
{
    Fog.reset(new ProbedFog());
    // A setter sends at once even while the fog is off, and it changes only that one value.
    Fog->SetEndPoint(900.0f);
    GLFog Expected = DefaultFog();
    Expected.End = 900.0f;
    EXPECT_EQ(GLFog::Read(), Expected);
}

TEST_F(KaCManagerFogTest, ResetPutsBackTheDefaultsAndSwitchesTheFogOff)
{
    Fog.reset(new ProbedFog());
    Fog->SetAlgo(GL_EXP);
    Fog->SetFogColor(0, 0, 0, 0);
    Fog->SetStartPoint(1);
    Fog->SetEndPoint(2);
    Fog->SetDensity(3);
    // Reset is applied after the fog was switched on, so it must also switch the fog off.
    Fog->EnableFog();
    Fog->Reset();
    EXPECT_EQ(GLFog::Read(), DefaultFog());
    EXPECT_FLOAT_EQ(Fog->GetDensity(), 0.2f);
}

// The kernel makes its managers before the render API opens the context: values set
// then are kept and reach OpenGL when Init runs, the fog switched on only if asked. The
// construction's own defaults are not sent: OpenGL keeps its fog until something is set.
TEST_F(KaCManagerFogTest, OnlyValuesSetBeforeAContextReachOpenGLAtInit)
{
    // OpenGL's fog as ResetGLFog leaves it, which is what reads back when the manager has sent
    // nothing.
    const GLFog Untouched{false, GL_EXP, {0, 0, 0, 0}, 0.0f, 1.0f, 1.0f};
    const auto SetAll = [](KaCManagerFog &Fog) {
        Fog.SetAlgo(GL_EXP);
        Fog.SetFogColorR(1.5f);
        Fog.IncFogColorG(-0.3f);
        Fog.SetStartPoint(20.0f);
        Fog.SetEndPoint(60.0f);
        Fog.SetDensity(0.7f);
    };
    struct Case
    {
        const char *Label;
        std::function<void(KaCManagerFog &)> Before;
        GLFog Sent;
    };
    const Case Cases[] = {
        {"nothing set", [](KaCManagerFog &) {}, Untouched},
        {"the end point only", [](KaCManagerFog &Fog) { Fog.SetEndPoint(60.0f); },
         GLFog{false, GL_EXP, {0, 0, 0, 0}, 0.0f, 60.0f, 1.0f}},
        {"the equation and one colour component",
         [](KaCManagerFog &Fog) {
             Fog.SetAlgo(GL_EXP2);
             Fog.SetFogColorB(0.25f);
         },
         GLFog{false, GL_EXP2, {0.8f, 0.8f, 0.25f, 1.0f}, 0.0f, 1.0f, 1.0f}},
        {"every value", SetAll, GLFog{false, GL_EXP, {1.0f, 0.5f, 0.5f, 1.0f}, 20.0f, 60.0f, 0.7f}},
        {"every value, then the fog on",
         [&](KaCManagerFog &Fog) {
             SetAll(Fog);
             Fog.EnableFog();
         },
         GLFog{true, GL_EXP, {1.0f, 0.5f, 0.5f, 1.0f}, 20.0f, 60.0f, 0.7f}},
        {"the fog on alone sends the defaults", [](KaCManagerFog &Fog) { Fog.EnableFog(); },
         GLFog{true, GL_LINEAR, {0.8f, 0.8f, 0.5f, 1.0f}, 100.0f, 300.0f, 0.2f}},
        {"every value, then Reset",
         [&](KaCManagerFog &Fog) {
             SetAll(Fog);
             Fog.Reset();
         },
         Untouched},
    };
    for (const Case &c : Cases)
    {
        // Each case builds its manager with the context released, then restores the context before
        // Init.
        WithoutGLContext NoContext;
        ASSERT_FALSE(KaHasGLContext());
        Fog.reset(new ProbedFog());
        c.Before(*Fog);

        NoContext.Restore();
        ASSERT_TRUE(KaHasGLContext());
        EXPECT_EQ(GLFog::Read(), Untouched) << c.Label << ": nothing was sent without a context";
        Fog->Init();
        EXPECT_EQ(GLFog::Read(), c.Sent) << c.Label;
        // Puts OpenGL's fog back, so the next case again starts from Untouched.
        ResetGLFog();
    }
    // The values kept for Init are sent once: a second Init sends nothing more.
    Fog->Init();
    EXPECT_EQ(GLFog::Read(), Untouched);
}

TEST_F(KaCManagerFogTest, InitLogsWhetherTheExtensionStringNamesTheFogCoordinate)
{
    struct Case
    {
        const char *Extensions;
        bool Found;
    };
    const Case Cases[] = {
        {"GL_ARB_multitexture GL_EXT_fog_coord GL_EXT_texture3D", true},
        {"GL_EXT_fog_coord", true},
        // A plain substring search: a longer name holding it counts.
        {"GL_EXT_fog_coordinate_extra", true},
        {"GL_ARB_multitexture GL_NV_fog_distance", false},
        {"gl_ext_fog_coord", false},
        {"", false},
    };
    Fog.reset(new ProbedFog());
    for (const Case &c : Cases)
    {
        // Reopening the log is relied on to start it empty, so LogLines holds only this probe's
        // line.
        SharedData->Log.close();
        SharedData->Log.open("Kernel.log");
        Fog->ProbeFogCoord(c.Extensions);
        const std::vector<std::string> Expected = {c.Found ? FoundLine : MissingLine};
        EXPECT_EQ(LogLines(), Expected) << c.Extensions;
    }
}

TEST_F(KaCManagerFogTest, InitSetsItsLevelProbesTheDriverAndSaysSo)
{
    Fog.reset(new ProbedFog());
    ConsoleLines();
    Fog->Init();
    // The expected probe line comes from the driver's real extension string, so the test holds
    // with or without the extension.
    const bool Found = KaGetExtensionString().find("GL_EXT_fog_coord") != std::string::npos;
    const std::vector<std::string> Expected = {Found ? FoundLine : MissingLine, InitLine};
    EXPECT_EQ(LogLines(), Expected);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{InitLine});
    EXPECT_EQ(Fog->GetPriority(), 2);
    EXPECT_TRUE(Fog->Groups.empty());
    // Init runs the probe and writes its line, but it does not switch the fog on.
    EXPECT_EQ(GLFog::Read(), DefaultFog()) << "the fog stays off after start-up";
}

TEST_F(KaCManagerFogTest, TheFogCoordinateIsSetOnlyWhenTheExtensionWasFound)
{
    Fog.reset(new ProbedFog());
    // Calling it before any probe must be harmless.
    EXPECT_NO_THROW(Fog->SetVolumetricFogCoord(5.0f)) << "before Init";
    const std::string Driver = KaGetExtensionString();
    if (Driver.find("GL_EXT_fog_coord") == std::string::npos)
        GTEST_SKIP() << "the driver has no GL_EXT_fog_coord";
    // After a probe that names the extension, the coordinate reaches OpenGL.
    Fog->ProbeFogCoord(Driver);
    Fog->SetVolumetricFogCoord(2.5f);
    float Current = -9.0f;
    glGetFloatv(GL_CURRENT_FOG_COORDINATE_EXT, &Current);
    EXPECT_FLOAT_EQ(Current, 2.5f);

    // A later probe without the name turns sending off again, so 7 never replaces 2.5.
    Fog->ProbeFogCoord("GL_ARB_multitexture");
    EXPECT_NO_THROW(Fog->SetVolumetricFogCoord(7.0f));
    glGetFloatv(GL_CURRENT_FOG_COORDINATE_EXT, &Current);
    EXPECT_FLOAT_EQ(Current, 2.5f) << "without the extension nothing is sent";
}

TEST_F(KaCManagerFogTest, ASecondCreateSingletonSaysSoAndReturnsTheFirst)
{
    std::unique_ptr<KaCManagerFog> First(KaCManagerFog::CreateSingleton());
    std::ostringstream Captured;
    std::streambuf *Previous = std::cout.rdbuf(Captured.rdbuf());
    KaCManagerFog *Again = KaCManagerFog::CreateSingleton();
    std::cout.rdbuf(Previous);
    // A second call prints a message and returns the existing instance instead of throwing.
    EXPECT_EQ(Again, First.get());
    EXPECT_EQ(Captured.str(), "Error singleton already created\n");
    First.reset();
    // Once the first instance is destroyed, CreateSingleton makes a new one.
    std::unique_ptr<KaCManagerFog> Next(KaCManagerFog::CreateSingleton());
    EXPECT_NE(Next, nullptr) << "a destroyed manager frees its class";
}
