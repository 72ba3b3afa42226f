#include "manager/kacmanageroutput.h"

#include <GL/gl.h>

#include <cstdio>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerconsol.h"
#include "manager/kacmanagerfinalrender.h"
#include "manager/kacmanagerpvs.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "manager/managerobject/kacmanageranimation.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagerfont.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "manager/managerobject/kacmanagermap.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagerparticleengine.h"
#include "manager/managerobject/kacmanagersky.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "math/kacvec2d.h"
#include "platform/kacticks.h"

namespace
{
// A drawing manager's step: its Draw.
template <class Class>
void DrawStep(KaCManager *Manager)
{
    static_cast<Class *>(Manager)->Draw();
}

// The animation manager's step is its Proceed.
void ProceedStep(KaCManager *Manager)
{
    static_cast<KaCManagerAnimation *>(Manager)->Proceed();
}

// The guarded steps of the pass, in their order, in three stretches split by the
// unguarded frustum update and grid. A manager joins the pass by giving its row a call,
// DrawStep<KaCManager...> (the animation manager's is its Proceed); until then the row
// is skipped.
const KaCRenderStep ViewSteps[] = {
    {MANAGER_CAMERA, DrawStep<KaCManagerCamera>, "ManagerCamera::WARNING Draw process", false},
};

const KaCRenderStep MotionSteps[] = {
    {MANAGER_ANIMATION, ProceedStep, "ManagerAnimation::WARNING Draw process", false},
    {MANAGER_ACTION_AREA, DrawStep<KaCManagerActionArea>, "ManagerActionArea::WARNING Draw process", false},
};

const KaCRenderStep SceneSteps[] = {
    {MANAGER_SKY, DrawStep<KaCManagerSky>, "ManagerSky::WARNING Draw process", false},
    {MANAGER_MAP, DrawStep<KaCManagerMap>, "ManagerMap::WARNING Draw process", false},
    {MANAGER_PVS, DrawStep<KaCManagerPVS>, "ManagerPVS::WARNING Draw process", false},
    {MANAGER_LIGHT, DrawStep<KaCManagerLight>, "ManagerLight::WARNING Draw process", false},
    {MANAGER_PARTICULEENGINE, DrawStep<KaCManagerPatricleEngine>, "ManagerParticuleEngine::WARNING Draw process", false},
    // The final render draws nothing and cannot fail: it has no warning line.
    {MANAGER_FINALRENDER, DrawStep<KaCManagerFinalRender>, nullptr, false},
    {MANAGER_INTERFACE, DrawStep<KaCManagerInterface>, "ManagerInterface::WARNING Draw process", false},
    {MANAGER_SPRITE, DrawStep<KaCManagerSprite>, "ManagerSprite::WARNING Draw process", false},
    {MANAGER_WINDOW_OBJECT, DrawStep<KaCManagerWindowGUI>, "ManagerWindowObject::WARNING Draw process", false},
    {MANAGER_LOADING_SCREEN, DrawStep<KaCManagerLoadingScreen>, "ManagerLoadingScreen::WARNING Draw process", false},
    {MANAGER_FONT, DrawStep<KaCManagerFont>, "ManagerFont::WARNING Draw process", false},
    {MANAGER_CONSOL, DrawStep<KaCManagerConsol>, "ManagerConsol::WARNING Draw process:", true},
    {MANAGER_VIDEO, DrawStep<KaCManagerVideo>, "ManagerVideo::WARNING Draw process", false},
};

// The material manager's RestoreDefautMaterialSettings, run before the grid.
void RestoreGridMaterial(KaCManager *Manager)
{
    static_cast<KaCManagerMaterial *>(Manager)->RestoreDefautMaterialSettings();
}

template <size_t Count>
constexpr size_t StepCount(const KaCRenderStep (&)[Count])
{
    return Count;
}

const int GridExtent = 100;

// One colour of the grid: the two axes spanning its plane (the third stays 0) and
// whether its first line of each pair runs along the second axis.
struct KaCGridPlane
{
    float Color[3];
    int U;
    int V;
    bool AlongVFirst;
};

const KaCGridPlane GridPlanes[] = {
    {{1.0f, 0.0f, 0.0f}, 1, 2, true},  // x = 0
    {{0.0f, 1.0f, 0.0f}, 0, 1, false}, // z = 0
    {{0.0f, 0.0f, 1.0f}, 0, 2, false}, // y = 0
};

void GridVertex(const KaCGridPlane &Plane, int u, int v)
{
    int Point[3] = {0, 0, 0};
    Point[Plane.U] = u;
    Point[Plane.V] = v;
    glVertex3i(Point[0], Point[1], Point[2]);
}

void GridLine(const KaCGridPlane &Plane, bool AlongV, int i, int Extent)
{
    if (AlongV)
    {
        GridVertex(Plane, i, Extent);
        GridVertex(Plane, i, -Extent);
    }
    else
    {
        GridVertex(Plane, Extent, i);
        GridVertex(Plane, -Extent, i);
    }
}
}

KaCManagerOutput *KaCManagerOutput::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerOutput>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerOutput* KaCManagerOutput::CreateSingleton(void)")
}

KaCManagerOutput::KaCManagerOutput()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerOutput"))
KA_GUARD_END("KaCManagerOutput::KaCManagerOutput(void)")

void KaCManagerOutput::Init()
{
    KA_GUARD_BEGIN
    WarningLevel = 0;
    FrameCount = 0.0f;
    LastFPSUpdate = 0.0f;
    FPSDisplay = true;
    GridDisplay = false;
    Enabled = true;
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_OUTPUT);
    SetOpenGLDefaults();
    WriteInitLine();
    KA_GUARD_END("void KaCManagerOutput::Init(void)")
}

void KaCManagerOutput::SetOpenGLDefaults(void)
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
}

void KaCManagerOutput::ShutDown()
{
    Enabled = false;
    KaCManager::ShutDown();
}

// The FPS pair acts the opposite way from the grid pair: TURN_OFF shows the line and
// TURN_ON hides it. Start-up files written for the engine rely on that.
void KaCManagerOutput::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_OUTPUT_TURN_OFF_GRID:
        GridDisplay = false;
        break;
    case MANAGER_OUTPUT_TURN_ON_GRID:
        GridDisplay = true;
        break;
    case MANAGER_OUTPUT_TOGGLE_GRID:
        GridDisplay = !GridDisplay;
        break;
    case MANAGER_OUTPUT_TURN_OFF_FPS:
        FPSDisplay = true;
        break;
    case MANAGER_OUTPUT_TURN_ON_FPS:
        FPSDisplay = false;
        break;
    case MANAGER_OUTPUT_TOGGLE_FPS:
        FPSDisplay = !FPSDisplay;
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerOutput::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerOutput::Render(void)
{
    KA_GUARD_BEGIN
    SharedData->FacesDrawn = 0;
    if (!Enabled)
        return;
    WarningLevel = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    RunSteps(ViewSteps, StepCount(ViewSteps));
    UpdateFrustum();
    RunSteps(MotionSteps, StepCount(MotionSteps));
    if (GridDisplay)
        DrawGrid(GridExtent);
    RunSteps(SceneSteps, StepCount(SceneSteps));
    if (FPSDisplay)
        DrawFPS();
    if (WarningLevel > 0)
        DrawWarningLevel();
    glFlush();
    SwapBuffers();
    KA_GUARD_END("void KaCManagerOutput::Render(void)")
}

void KaCManagerOutput::RunSteps(const KaCRenderStep *Steps, size_t Count)
{
    for (size_t i = 0; i < Count; ++i)
    {
        const KaCRenderStep &Step = Steps[i];
        KaCManager *Manager = ManagerTable[Step.Slot];
        if (Step.Call == nullptr || Manager == nullptr)
            continue;
        try
        {
            Step.Call(Manager);
        }
        catch (const KaCExpDraw &Failure)
        {
            if (Step.WarningLine != nullptr)
                SharedData->Log << Step.WarningLine << (Step.WithFailureText ? Failure.Text : std::string())
                                << std::endl;
            ++WarningLevel;
        }
    }
}

// Later steps cull against the view the camera step left.
void KaCManagerOutput::UpdateFrustum(void)
{
    float Projection[16] = {};
    float Modelview[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, Projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, Modelview);
    SharedData->Frustum.Update(Projection, Modelview);
}

void KaCManagerOutput::DrawFPS(void)
{
    KA_GUARD_BEGIN
    const uint32_t Ticks = KaGetPlatformTicks(SharedData->RenderInfo.GetRenderMode());
    CountFrame(static_cast<float>(Ticks) * 0.001f);
    if (SharedData->WriteOnScreen == nullptr)
        return;
    KaCVec2D Position(20.0f, static_cast<float>(SharedData->RenderInfo.GetScreenHeight() - 50));
    SharedData->WriteOnScreen(Position, FPSText, 0, 1.0f, "font", FPSColor);
    KA_GUARD_END("void KaCManagerOutput::DrawFPS(void)")
}

// The number shown is the passes counted since the last update, an interval just over
// a second; it is not divided by the elapsed time. A count of exactly 70 keeps the
// previous colour.
void KaCManagerOutput::CountFrame(float Now)
{
    FrameCount += 1.0f;
    if (!(Now - LastFPSUpdate > 1.0f))
        return;
    LastFPSUpdate = Now;
    char Text[64];
    std::snprintf(Text, sizeof(Text), "Frames Per Second: %d Face: %d", static_cast<int>(FrameCount),
                  SharedData->FacesDrawn);
    FPSText = Text;
    if (FrameCount > 70.0f)
        FPSColor = KaCVec3D(1.0f, 1.0f, 1.0f);
    if (FrameCount < 70.0f)
        FPSColor = KaCVec3D(0.0f, 1.0f, 0.0f);
    if (FrameCount < 25.0f)
        FPSColor = KaCVec3D(1.0f, 0.0f, 0.0f);
    FrameCount = 0.0f;
}

// Drawn under the camera's view, in world coordinates. The matrix stack is left as
// found: nothing here pushes, so nothing pops.
void KaCManagerOutput::DrawGrid(int Extent)
{
    KA_GUARD_BEGIN
    KaCManager *Material = ManagerTable[MANAGER_MATERIAL];
    if (Material != nullptr)
        RestoreGridMaterial(Material);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    for (const KaCGridPlane &Plane : GridPlanes)
    {
        glColor3f(Plane.Color[0], Plane.Color[1], Plane.Color[2]);
        for (int i = -Extent; i <= Extent; i += 2)
        {
            GridLine(Plane, Plane.AlongVFirst, i, Extent);
            GridLine(Plane, !Plane.AlongVFirst, i, Extent);
        }
    }
    glEnd();
    KA_GUARD_END("void KaCManagerOutput::DrawGrid(int Extent)")
}

void KaCManagerOutput::DrawWarningLevel(void)
{
    char Text[32];
    std::snprintf(Text, sizeof(Text), "Warning Level:%d", WarningLevel);
    Enter2DMode(SharedData->RenderInfo.GetScreenWidth(), SharedData->RenderInfo.GetScreenHeight());
    try
    {
        if (SharedData->WriteDirectOnScreen != nullptr)
        {
            KaCVec2D Position(10.0f, 10.0f);
            SharedData->WriteDirectOnScreen(Position, Text, 0, 3.0f, "font", KaCVec3D(1.0f, 0.0f, 0.0f));
        }
    }
    catch (...)
    {
        // No matrix stays pushed behind a failed write.
        Leave2DMode();
        throw;
    }
    Leave2DMode();
}

void KaCManagerOutput::SwapBuffers(void)
{
    KaCManagerRenderAPI *RenderAPI = GET_MANAGER_RENDER_API;
    if (RenderAPI != nullptr)
        RenderAPI->KaSwapBuffers();
}
