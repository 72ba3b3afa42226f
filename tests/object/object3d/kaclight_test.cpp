// The light: both constructors, the setters' clamps and the spot cut-off rule, and the
// OpenGL light state each setter leaves, read back from a real context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "math/kacvec4d.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/kaclight.h"

namespace
{
// The array is filled with -9 first, so a component OpenGL did not write reads as -9 rather than
// as a plausible light value.
KaCVec4D GLLightVector(GLenum Light, GLenum Parameter)
{
    float v[4] = {-9, -9, -9, -9};
    glGetLightfv(Light, Parameter, v);
    return KaCVec4D(v[0], v[1], v[2], v[3]);
}

// For scalar parameters such as the spot cut-off or the attenuations, where only the first element
// is written.
float GLLightValue(GLenum Light, GLenum Parameter)
{
    float v[4] = {-9, -9, -9, -9};
    glGetLightfv(Light, Parameter, v);
    return v[0];
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so values sent through OpenGL and read
// back still match.
void ExpectVec4(const KaCVec4D &Actual, const KaCVec4D &Expected, const std::string &Label)
{
    EXPECT_FLOAT_EQ(Actual.x, Expected.x) << Label;
    EXPECT_FLOAT_EQ(Actual.y, Expected.y) << Label;
    EXPECT_FLOAT_EQ(Actual.z, Expected.z) << Label;
    EXPECT_FLOAT_EQ(Actual.w, Expected.w) << Label;
}

class KaCLightTest : public ::testing::Test
{
protected:
    // Every test needs a live context; the ASSERT ends the test at once without one. ResetGLState
    // then clears the lights and errors earlier tests left.
    void SetUp() override
    {
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
    }
};

// Light 3, started by Reset, as the numbered constructor leaves it.
struct LightCase
{
    const char *Label;
    // A capture-free lambda converts to this plain function pointer, which is how the table below
    // fills it.
    void (*Operation)(KaCLight &);
    // A pointer to a const getter, called as (Light.*Get)().
    float (KaCLight::*Get)() const;
    // The OpenGL parameter read back from light 3 to check the value was also sent.
    GLenum Parameter;
    float Expected;
};
}

TEST_F(KaCLightTest, TheDefaultConstructorPlacesLightZeroWithoutSwitchingItOn)
{
    KaCLight Light;
    EXPECT_EQ(Light.GetName(), "KaCLight");
    EXPECT_EQ(Light.GetType(), Kalvadan::KAOBJECT_3D_LIGHT);
    EXPECT_EQ(Light.GetId(), -1);
    EXPECT_EQ(Light.GetLightNumber(), 0u);
    ASSERT_NE(Light.GetPosition(), nullptr);
    // The marker shares the light's position vector, compared by pointer.
    EXPECT_EQ(Light.GetMarker().GetPosition(), Light.GetPosition());
    EXPECT_EQ(Light.GetMarker().GetRadius(), 5.0f);
    ExpectVec4(Light.GetLightPosition(), KaCVec4D(0, 0, 0, 0), "position");
    ExpectVec4(Light.GetAmbient(), KaCVec4D(0, 0, 0, 0), "ambient");
    // The default constructor does not enable light 0.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    // OpenGL's values for a fresh light, which nothing has sent yet.
    EXPECT_EQ(Light.GetSpotExponent(), 0.0f);
    EXPECT_EQ(Light.GetSpotCutOff(), 180.0f);
    EXPECT_EQ(Light.GetConstantAttenuation(), 1.0f);
    EXPECT_EQ(Light.GetLinearAttenuation(), 0.0f);
    EXPECT_EQ(Light.GetQuadraticAttenuation(), 0.0f);
}

TEST_F(KaCLightTest, TheNumberedConstructorResetsAndSwitchesItsLightOn)
{
    KaCLight Light(3);
    // Unlike the default constructor, this one reports the name KaCObject3D and type KAOBJECT_3D
    // instead of the light's own.
    EXPECT_EQ(Light.GetName(), "KaCObject3D");
    EXPECT_EQ(Light.GetType(), Kalvadan::KAOBJECT_3D);
    // Its marker has radius 10, where the default constructor gives 5.
    EXPECT_EQ(Light.GetMarker().GetRadius(), 10.0f);
    EXPECT_EQ(Light.GetMarker().GetPosition(), Light.GetPosition());
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    // Only the numbered light is switched on.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    struct Case
    {
        const char *Label;
        GLenum Parameter;
        KaCVec4D Expected;
    };
    // Read back from OpenGL, so these show what Reset sent, not only what the object stores.
    const Case Colours[] = {
        {"ambient", GL_AMBIENT, KaCVec4D(0, 0, 0, 1)},
        {"diffuse", GL_DIFFUSE, KaCVec4D(1, 1, 1, 1)},
        {"specular", GL_SPECULAR, KaCVec4D(1, 1, 1, 1)},
        {"position", GL_POSITION, KaCVec4D(5, 5, 5, 1)},
    };
    for (const Case &c : Colours)
        ExpectVec4(GLLightVector(GL_LIGHT3, c.Parameter), c.Expected, c.Label);
    // The cut-off Reset sets stays 180, a light without a cone.
    EXPECT_EQ(Light.GetSpotCutOff(), 180.0f);
    EXPECT_EQ(GLLightValue(GL_LIGHT3, GL_SPOT_CUTOFF), 180.0f);
    EXPECT_EQ(Light.GetConstantAttenuation(), 1.0f);
    EXPECT_EQ(Light.GetSpotExponent(), 0.0f);
    // Reset's position of 5, 5, 5 is also stored as the object's position.
    EXPECT_EQ(Light.GetPositionValue(), KaCVec3D(5, 5, 5));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KaCLightTest, SettersClampAndSendTheStoredValue)
{
    // The clamps the table shows: exponent to 0..128, each attenuation to 0..5, Inc adding before
    // clamping (4.8 + 0.5 gives 5, 1 - 3 gives 0). The cut-off keeps 0..90, clamping below at 0;
    // above 90 gives 180, and any change from 180, even setting 180 again or subtracting 1, gives
    // 90.
    const LightCase Cases[] = {
        {"exponent 200", [](KaCLight &l) { l.SetSpotExponent(200); }, &KaCLight::GetSpotExponent,
         GL_SPOT_EXPONENT, 128},
        {"exponent -1", [](KaCLight &l) { l.SetSpotExponent(-1); }, &KaCLight::GetSpotExponent,
         GL_SPOT_EXPONENT, 0},
        {"exponent 64 + 10", [](KaCLight &l) { l.SetSpotExponent(64); l.IncSpotExponent(10); },
         &KaCLight::GetSpotExponent, GL_SPOT_EXPONENT, 74},
        {"cut-off 45 then 60", [](KaCLight &l) { l.SetSpotCutOff(45); l.SetSpotCutOff(60); },
         &KaCLight::GetSpotCutOff, GL_SPOT_CUTOFF, 60},
        {"cut-off 45 then 100", [](KaCLight &l) { l.SetSpotCutOff(45); l.SetSpotCutOff(100); },
         &KaCLight::GetSpotCutOff, GL_SPOT_CUTOFF, 180},
        {"cut-off 90 plus 1", [](KaCLight &l) { l.SetSpotCutOff(90); l.IncSpotCutOff(1); },
         &KaCLight::GetSpotCutOff, GL_SPOT_CUTOFF, 180},
        {"cut-off 180 minus 1", [](KaCLight &l) { l.IncSpotCutOff(-1); }, &KaCLight::GetSpotCutOff,
         GL_SPOT_CUTOFF, 90},
        {"cut-off 180 set 180", [](KaCLight &l) { l.SetSpotCutOff(180); }, &KaCLight::GetSpotCutOff,
         GL_SPOT_CUTOFF, 90},
        {"cut-off 45 then -5", [](KaCLight &l) { l.SetSpotCutOff(45); l.SetSpotCutOff(-5); },
         &KaCLight::GetSpotCutOff, GL_SPOT_CUTOFF, 0},
        {"cut-off 45 then 90", [](KaCLight &l) { l.SetSpotCutOff(45); l.SetSpotCutOff(90); },
         &KaCLight::GetSpotCutOff, GL_SPOT_CUTOFF, 90},
        {"constant 7", [](KaCLight &l) { l.SetConstantAttenuation(7); }, &KaCLight::GetConstantAttenuation,
         GL_CONSTANT_ATTENUATION, 5},
        {"constant -2", [](KaCLight &l) { l.SetConstantAttenuation(-2); }, &KaCLight::GetConstantAttenuation,
         GL_CONSTANT_ATTENUATION, 0},
        {"linear 7", [](KaCLight &l) { l.SetLinearAttenuation(7); }, &KaCLight::GetLinearAttenuation,
         GL_LINEAR_ATTENUATION, 5},
        {"linear -2", [](KaCLight &l) { l.SetLinearAttenuation(-2); }, &KaCLight::GetLinearAttenuation,
         GL_LINEAR_ATTENUATION, 0},
        {"linear 4.8 + 0.5", [](KaCLight &l) { l.SetLinearAttenuation(4.8f); l.IncLinearAttenuation(0.5f); },
         &KaCLight::GetLinearAttenuation, GL_LINEAR_ATTENUATION, 5},
        {"quadratic 7", [](KaCLight &l) { l.SetQuadraticAttenuation(7); }, &KaCLight::GetQuadraticAttenuation,
         GL_QUADRATIC_ATTENUATION, 5},
        {"quadratic -2", [](KaCLight &l) { l.SetQuadraticAttenuation(-2); },
         &KaCLight::GetQuadraticAttenuation, GL_QUADRATIC_ATTENUATION, 0},
        {"quadratic 1 - 3", [](KaCLight &l) { l.SetQuadraticAttenuation(1); l.IncQuadraticAttenuation(-3); },
         &KaCLight::GetQuadraticAttenuation, GL_QUADRATIC_ATTENUATION, 0},
        {"constant 1 + 0.5", [](KaCLight &l) { l.IncConstantAttenuation(0.5f); },
         &KaCLight::GetConstantAttenuation, GL_CONSTANT_ATTENUATION, 1.5f},
    };
    // A new light 3 per case, so each starts from Reset's values (cut-off 180, constant
    // attenuation 1) and no case leaks into the next.
    for (const LightCase &c : Cases)
    {
        KaCLight Light(3);
        c.Operation(Light);
        EXPECT_FLOAT_EQ((Light.*c.Get)(), c.Expected) << c.Label;
        // OpenGL must hold the same value, so each setter sends what it stored after clamping, not
        // what it was given.
        EXPECT_FLOAT_EQ(GLLightValue(GL_LIGHT3, c.Parameter), c.Expected) << c.Label;
    }
    // Checked once after all cases: no setter raised an OpenGL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KaCLightTest, TheLightEnumCoversTheEightLightsOnly)
{
    struct Case
    {
        GLenum Number;
        GLenum Expected;
    };
    // 0x4000 + n is GL_LIGHT0 + n in OpenGL; 8 and above give 0xFFFFFFFF, all bits set, rather
    // than a light enum.
    const Case Cases[] = {{0, 0x4000}, {5, 0x4005}, {7, 0x4007}, {8, 0xFFFFFFFFu}, {100, 0xFFFFFFFFu}};
    for (const Case &c : Cases)
    {
        KaCLight Light;
        // Only the number changes; nothing is sent to OpenGL here.
        Light.SetLightNumber(c.Number);
        EXPECT_EQ(Light.GetLightEnum(), c.Expected) << c.Number;
    }
}

TEST_F(KaCLightTest, LightEightChangesNoOpenGLLightWhileItsFieldsChange)
{
    KaCLight Light;
    Light.SetLightNumber(8);
    // With number 8 the enum is 0xFFFFFFFF, which OpenGL rejects, so TurnOn and SetDiffuse change
    // no real light.
    Light.TurnOn();
    Light.SetDiffuse(KaCVec4D(0.25f, 0.5f, 0.75f, 1));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << i;
        // 0.25 is the red sent; no light took it.
        EXPECT_NE(GLLightVector(GL_LIGHT0 + i, GL_DIFFUSE).x, 0.25f) << i;
    }
    // The object's field still takes the new colour.
    ExpectVec4(Light.GetDiffuse(), KaCVec4D(0.25f, 0.5f, 0.75f, 1), "field");
    // The rejected enum leaves GL_INVALID_ENUM queued.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    // ResetGLState drains the error queue, so the error does not reach the next test's glGetError.
    ResetGLState();
}

TEST_F(KaCLightTest, SettingTheNumberMovesLaterCallsToTheNewLight)
{
    const float Unlit[4] = {0, 0, 0, 1};
    // Light 2 starts from a known ambient so any resend would show.
    glLightfv(GL_LIGHT2, GL_AMBIENT, Unlit);
    KaCLight Light;
    Light.SetAmbient(KaCVec4D(0.5f, 0.5f, 0.5f, 1));
    // Changing the number moves no values: the ambient set on light 0 is not sent to light 2.
    Light.SetLightNumber(2);
    ExpectVec4(GLLightVector(GL_LIGHT2, GL_AMBIENT), KaCVec4D(0, 0, 0, 1), "not sent to the new light");
    // TurnOn and the setters after it use the new number.
    Light.TurnOn();
    Light.SetAmbient(KaCVec4D(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    ExpectVec4(GLLightVector(GL_LIGHT2, GL_AMBIENT), KaCVec4D(0.25f, 0.25f, 0.25f, 1), "new light");
    // Light 0 keeps the ambient sent before the change.
    ExpectVec4(GLLightVector(GL_LIGHT0, GL_AMBIENT), KaCVec4D(0.5f, 0.5f, 0.5f, 1), "old light keeps its value");
    Light.TurnOff();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

TEST_F(KaCLightTest, PositionsMoveTheObjectTheMarkerAndTheOpenGLLight)
{
    KaCLight Light;
    // Kept to show SetPosition writes into the same vector rather than replacing it.
    KaCVec3D *const Vector = Light.GetPosition();
    // A w of 0 is sent as is, a directional light in OpenGL terms.
    Light.SetPosition(KaCVec4D(1, 2, 3, 0));
    ExpectVec4(GLLightVector(GL_LIGHT0, GL_POSITION), KaCVec4D(1, 2, 3, 0), "directional");
    EXPECT_EQ(Light.GetPositionValue(), KaCVec3D(1, 2, 3));
    EXPECT_EQ(Light.GetMarker().GetPositionValue(), KaCVec3D(1, 2, 3));
    EXPECT_EQ(Light.GetPosition(), Vector);

    // GL_POSITION goes through the modelview current at the call.
    glTranslatef(10, 0, 0);
    // The 3D overload sends w = 1; with the translate by 10 in x current, OpenGL stores the
    // eye-space position 14, 5, 6.
    Light.SetPosition(KaCVec3D(4, 5, 6));
    // Reset only after the call, to show the stored eye-space value does not follow later
    // modelview changes.
    glLoadIdentity();
    // The object keeps the position as given, not the transformed one.
    ExpectVec4(Light.GetLightPosition(), KaCVec4D(4, 5, 6, 1), "point light");
    ExpectVec4(GLLightVector(GL_LIGHT0, GL_POSITION), KaCVec4D(14, 5, 6, 1), "eye space");
    EXPECT_EQ(Light.GetMarker().GetPositionValue(), KaCVec3D(4, 5, 6));
    // The previous position is the 1, 2, 3 of the first call.
    EXPECT_EQ(Light.GetPreviousPosition(), KaCVec3D(1, 2, 3));
}

TEST_F(KaCLightTest, DrawReplacesTheLightAndDrawsTheMarkerWithLightingBackOn)
{
    KaCLight Light;
    Light.SetPosition(KaCVec3D(0, 0, 0));
    GLint DepthBefore = 0;
    GLint DepthAfter = 0;
    // The capture sets its own view and identity modelview, so the light at the origin maps to
    // window (50, 50).
    const std::vector<FeedbackLine> Lines = CaptureLines([&] {
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthBefore);
        glTranslatef(0, 0, 0);
        Light.Draw();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthAfter);
    });
    // Draw pushes and pops its own matrix, leaving the stack depth as it was.
    EXPECT_EQ(DepthBefore, DepthAfter);
    // Lighting is left on after Draw.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    ASSERT_FALSE(Lines.empty());
    // A white wire sphere of radius 5 around the light: every point within 5 units.
    for (const FeedbackLine &Line : Lines)
    {
        EXPECT_FLOAT_EQ(Line.Color[0], 1.0f);
        EXPECT_FLOAT_EQ(Line.Color[1], 1.0f);
        EXPECT_FLOAT_EQ(Line.Color[2], 1.0f);
        // Window x and y within 5.01 of 50: the marker's radius of 5 plus a little rounding room.
        EXPECT_LE(std::abs(Line.From[0] - 50.0f), 5.01f);
        EXPECT_LE(std::abs(Line.From[1] - 50.0f), 5.01f);
    }
    // The position was sent again under the draw's modelview.
    ExpectVec4(GLLightVector(GL_LIGHT0, GL_POSITION), KaCVec4D(0, 0, 0, 1), "re-sent");
    // Turns lighting and the lights off again so later tests start from OpenGL's defaults.
    ResetGLState();
}
