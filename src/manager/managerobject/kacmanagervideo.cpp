/*
 * Owns the videos and plays the current one as a full-screen quad. Playing, Frame and Elapsed are
 * shared by Play, Stop and DrawVideo. Play and Stop reset the counters, and DrawVideo advances
 * them and clears Playing once GrabFrame reports no frame. Playing starts true, so a current video
 * plays from its first frame as soon as one is set. Draw also lets every registered video update,
 * whether or not it is being shown.
 */
#include "manager/managerobject/kacmanagervideo.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

namespace
{
// Milliseconds credited to a video per drawn frame.
const int FrameStep = 20;
}

KaCManagerVideo *KaCManagerVideo::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerVideo>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerVideo* KaCManagerVideo::CreateSingleton(void)")
}

KaCManagerVideo::KaCManagerVideo()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerVideo"))
KA_GUARD_END("KaCManagerVideo::KaCManagerVideo(void)")

KaCManagerVideo::~KaCManagerVideo()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    RequestedName.clear();
    KA_DESTRUCTOR_GUARD_END("KaCManagerVideo::~KaCManagerVideo(void)")
}

void KaCManagerVideo::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCVideo *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_VIDEO);
    // Mouse membership lets a left click interrupt playback.
    AddGroup(GROUP_MOUSE);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerVideo::Init(void)")
}

void KaCManagerVideo::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCVideo *>::Reset();
    KA_GUARD_END("void KaCManagerVideo::Reset(void)")
}

void KaCManagerVideo::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerVideo::Reload(void)")
}

void KaCManagerVideo::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_VIDEO_RESET:
        Reset();
        break;
    case MANAGER_VIDEO_RELOAD:
        Reload();
        break;
    case MANAGER_VIDEO_LOAD:
        // Checking the count first keeps parameter 0 from being read when it is absent.
        if (MessagePtr->GetNumberParameter() == 0)
        {
            SharedData->FluxConsol << std::string("Need one parameter");
            SharedData->FluxConsol.Endl();
            break;
        }
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_VIDEO_LIST:
        ListVideos();
        break;
    case MANAGER_VIDEO_PLAY_VIDEO:
        Play(*MessagePtr);
        break;
    case MANAGER_VIDEO_STOP_VIDEO:
        Stop();
        break;
    case MOUSE_BUTTON_0_DOWN:
        // A click while nothing plays is ignored.
        if (Playing)
            Stop();
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerVideo::InputMessage(KaCMessage *MessagePtr)")
}

// The name is kept but selects nothing: the current video plays again from its start.
// A request without a name plays it all the same.
void KaCManagerVideo::Play(const KaCMessage &Request)
{
    Playing = true;
    Frame = 0;
    Elapsed = 0;
    RequestedName = Request.GetNumberParameter() > 0 ? Request.GetParameterNumberAsString(0) : std::string();
}

void KaCManagerVideo::Stop()
{
    // Zeroing Frame and Elapsed makes the next Play start from the first frame.
    Playing = false;
    Frame = 0;
    Elapsed = 0;
}

void KaCManagerVideo::ListVideos()
{
    ListObjects("Video name:");
    // There may be no current video, in which case only the list is printed.
    KaCVideo *Current = GetCurrentObject();
    if (Current != nullptr)
        SharedData->FluxConsol << std::string("Current Video :") << Current->GetName() << std::string(" Object ID:")
                               << static_cast<long>(Current->GetId());
    SharedData->FluxConsol.Endl();
}

KaId KaCManagerVideo::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCVideo> Video(new KaCVideo(FileName));
    Video->SetName(FileName);
    return AddOwned(std::move(Video));
    KA_GUARD_END("Kalvadan::KaId KaCManagerVideo::Load(std::string FileName)")
}

KaId KaCManagerVideo::LoadAndSetCurrent(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Id = Load(FileName);
    SetCurrentObject(Id);
    return Id;
    KA_GUARD_END("Kalvadan::KaId KaCManagerVideo::LoadAndSetCurrent(std::string FileName)")
}

// Both clocks move 20 ms a rendered frame, whatever the real time.
void KaCManagerVideo::Draw()
{
    KA_GUARD_BEGIN
    try
    {
        KaCVideo *Video = GetCurrentObject();
        // The quad is drawn only for the current video while Playing; the update loop below runs
        // for every video.
        if (Video != nullptr && Playing)
            DrawVideo(*Video);
        for (const auto &Entry : ObjectMap)
            Entry.second->Update();
    }
    catch (...)
    {
        // Whatever was thrown is replaced by KaCExpDraw, so its own details are lost here.
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCManagerVideo::Draw(void)")
}

// Lighting and blending stay off and 2D texturing on afterwards.
void KaCManagerVideo::DrawVideo(KaCVideo &Video)
{
    const int Width = SharedData->RenderInfo.GetScreenWidth();
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    // The 2D mode entered here is left on both the normal and the exception path below.
    Enter2DModeRange(Width, Height, 0);
    try
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // GrabFrame's result becomes Playing, so the frame that fails still has its quad drawn and
        // playback stops before the next draw.
        Playing = Video.GrabFrame(Frame);
        Elapsed += FrameStep;
        // With 40 ms per frame, Elapsed 20, 40, 60, 80 gives frames 0, 1, 1, 2: each video frame
        // shows for two draws.
        Frame = Elapsed / Video.GetMsPerFrame();
        // These filters apply to whichever 2D texture is bound at this point.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        KaCObject2D::DrawPictureQuad(0.0f, 0.0f, static_cast<float>(Width), static_cast<float>(Height));
        glEnable(GL_DEPTH_TEST);
    }
    catch (...)
    {
        // Leaving 2D mode before rethrowing keeps the state set up by Enter2DModeRange from being
        // left in place.
        Leave2DMode();
        throw;
    }
    Leave2DMode();
}
