#include "object/object3d/kacanimation.h"

#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "object/kaccontentfile.h"
#include "object/object3d/kaccamera.h"

using namespace Kalvadan;

namespace
{
// The turn changes key at these fractions of the segment (not at a third and two thirds);
// a parameter equal to one of them turns nothing in that frame.
const double FirstThird = 0.33;
const double SecondThird = 0.66;

// The file's eight keys of one segment; false when the file ends before the last.
bool ReadSegment(KaCFileIn &File, KaCAnimationSegment *Segment)
{
    return File.ReadFloat("Resolution", &Segment->Resolution) && File.ReadVec3D("Origine", &Segment->Curve.P0) &&
           File.ReadVec3D("Ctrl1", &Segment->Curve.P1) && File.ReadVec3D("Ctrl2", &Segment->Curve.P2) &&
           File.ReadVec3D("End", &Segment->Curve.P3) && File.ReadVec3D("AngleOrigine", &Segment->AngleOrigine) &&
           File.ReadVec3D("AngleCtrl1", &Segment->AngleCtrl1) && File.ReadVec3D("AngleCtrl2", &Segment->AngleCtrl2) &&
           File.ReadVec3D("AngleEnd", &Segment->AngleEnd);
}

// The pitch (x) and heading (y) turn of one frame: the difference of the two keys of the
// current third spread over a third of the segment's frames.
KaCVec3D TurnStep(const KaCVec3D &From, const KaCVec3D &To, float Third)
{
    return KaCVec3D((To.x - From.x) / Third, (To.y - From.y) / Third, 0.0f);
}

KaCVec3D TurnStep(const KaCAnimationSegment &Segment, float t, float Third)
{
    if (t < FirstThird)
        return TurnStep(Segment.AngleOrigine, Segment.AngleCtrl1, Third);
    if (FirstThird < t && t < SecondThird)
        return TurnStep(Segment.AngleCtrl1, Segment.AngleCtrl2, Third);
    if (t > SecondThird)
        return TurnStep(Segment.AngleCtrl2, Segment.AngleEnd, Third);
    return KaCVec3D();
}
}

KaCAnimation::KaCAnimation() : CurveParameter(0.0f), CurrentSegment(0)
{
    SetName("KaCAnimation");
    SetType(KAOBJECT_ANIMATION);
    SetId(-1);
}

bool KaCAnimation::LoadFile(std::string FileName)
{
    KaCFileIn File(FindContentFile(GetType(), FileName, ".spr"));
    ReadKeys(File);
    this->FileName = File.FileName;
    return true;
}

bool KaCAnimation::Reload()
{
    KaCFileIn File;
    File.Open(FileName);
    ReadKeys(File);
    CurveParameter = 0.0f;
    CurrentSegment = 0;
    return true;
}

// A count larger than the file holds fails the read with nothing changed; a negative
// count means no segment.
void KaCAnimation::ReadKeys(KaCFileIn &File)
{
    std::string Name = GetName();
    int Kind = GetType();
    int Count = 0;
    File.ReadString("Object name", &Name);
    File.ReadInt("Object type", &Kind);
    File.ReadInt("Number Line", &Count);
    std::vector<KaCAnimationSegment> Read;
    KaCAnimationSegment Buffer;
    for (int i = 0; i < Count; ++i)
    {
        if (!ReadSegment(File, &Buffer))
            throw KaCExpFileReadError("KaCAnimation::LoadFile:: Number Line " + std::to_string(Count) +
                                      " but the file ends after " + std::to_string(i) + " segments :" +
                                      File.FileName);
        Read.push_back(Buffer);
    }
    Segments.swap(Read);
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    LogStillParts(Count, File.FileName);
}

// Read as they are; the log says what a user sees of them.
void KaCAnimation::LogStillParts(int Count, const std::string &Path) const
{
    if (Count <= 0)
        SharedData->Log << "KaCAnimation::LoadFile Number Line " << Count << " in " << Path
                        << ": no segment, the animation moves no camera" << std::endl;
    for (size_t i = 0; i < Segments.size(); ++i)
        if (Segments[i].Resolution == 0.0f)
            SharedData->Log << "KaCAnimation::LoadFile Resolution 0 in segment " << i + 1 << " of " << Path
                            << ": the camera stays at that segment's origin for good" << std::endl;
}

// The snapping frame (t = 0) puts the camera on the segment's origin and advances t
// without moving along the curve; each later frame moves it to B(t) and turns it. Angles
// and position are written as they are, bypassing the cameras' step limits.
void KaCAnimation::Step()
{
    if (Segments.empty())
        return;
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    KaCCamera *Camera = Cameras != nullptr ? Cameras->GetFirstObject() : nullptr;
    if (Camera == nullptr || Camera->GetPosition() == nullptr)
        return;
    const KaCAnimationSegment &Segment = Segments[CurrentSegment];
    if (CurveParameter == 0.0f)
    {
        Camera->Pitch = Segment.AngleOrigine.x;
        Camera->Heading = Segment.AngleOrigine.y;
        *Camera->GetPosition() = Segment.Curve.GetPoint(0.0f);
        CurveParameter += Segment.Resolution;
        return;
    }
    CurveParameter += Segment.Resolution;
    const float Frames = 1.0f / Segment.Resolution;
    const float Third = Frames / 3.0f;
    *Camera->GetPosition() = Segment.Curve.GetPoint(CurveParameter);
    const KaCVec3D Turn = TurnStep(Segment, CurveParameter, Third);
    if (CurveParameter > 1.0f)
    {
        CurveParameter = 0.0f;
        if (++CurrentSegment >= static_cast<int>(Segments.size()))
            CurrentSegment = 0;
    }
    Camera->Pitch += Turn.x;
    Camera->Heading += Turn.y;
}
