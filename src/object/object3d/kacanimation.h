// A path animation: a chain of cubic Bezier segments along which the camera manager's
// first camera flies, turning between four angle keys per segment. Step moves the camera
// once a frame; after the last segment the chain starts again. Read from tagged-line
// files; there is no writer.
#ifndef KACANIMATION_H
#define KACANIMATION_H

#include <string>
#include <vector>

#include "math/kacvec3d.h"
#include "object/kacfileobject.h"
#include "object/object3d/gizmo/kacgizmolinebezier.h"

class KaCFileIn;

// One segment: the curve, the angle keys at its start, thirds and end (x a pitch, y a
// heading, in degrees) and the step of the curve parameter per frame.
struct KaCAnimationSegment
{
    KaCGizmoLineBezier Curve;
    KaCVec3D AngleOrigine;
    KaCVec3D AngleCtrl1;
    KaCVec3D AngleCtrl2;
    KaCVec3D AngleEnd;
    float Resolution = 0.0f;
};

class KaCAnimation : public KaCFileObject
{
public:
    KaCAnimation();
    ~KaCAnimation() override {}

    void Draw() override {}
    // Reads the stored full path again and starts over from segment 0. A file that no
    // longer opens or reads keeps the segments, the place and the name it had.
    bool Reload() override;
    // A name without a dot gets ".spr" appended before the search of the animation paths.
    // A file that cannot be read whole changes nothing.
    bool LoadFile(std::string FileName) override;

    // One frame of motion of the camera manager's first camera; nothing without a camera
    // or without a segment.
    void Step();

    float GetCurveParameter() const { return CurveParameter; }
    int GetCurrentSegment() const { return CurrentSegment; }
    const std::vector<KaCAnimationSegment> &GetSegments() const { return Segments; }

private:
    // The keys from "Object name" on; everything is taken only once the whole file read.
    void ReadKeys(KaCFileIn &File);
    // One log line for no segment (Count of 0 or less) and one for each segment of
    // resolution 0, naming the file at Path.
    void LogStillParts(int Count, const std::string &Path) const;

    float CurveParameter;
    std::vector<KaCAnimationSegment> Segments;
    int CurrentSegment;
};

#endif
