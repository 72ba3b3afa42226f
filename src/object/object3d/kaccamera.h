// Base of the cameras: the projection settings (zoom with its default and limits, the
// clip planes), heading and pitch in degrees with their largest step, a per-frame turn
// input, a speed, an optional object to follow, and the view transform of a frame.
#ifndef KACCAMERA_H
#define KACCAMERA_H

#include "math/kacquaternion.h"
#include "math/kacvec3d.h"
#include "object/object3d/kacobject3d.h"

class KaCCamera : public KaCObject3D
{
public:
    KaCCamera();
    ~KaCCamera() override {}

    // The camera shown as an object: its axes at its position.
    void Draw() override;
    // Builds the view in the modelview matrix; the camera manager calls it once a frame
    // after loading the projection and an identity modelview.
    virtual void SetPrespective();
    virtual void MouseMotion() {}

    void ResetZoom();
    // Taken only strictly between the zoom limits.
    void SetZoomDefault(float zoom);
    void ZoomIn();
    void ZoomOut();
    void ZoomIn(float zoom);
    void ZoomOut(float zoom);
    // Stores nothing: nothing in the engine sets the zoom directly.
    void SetZoom(float zoom);
    void SetZoomMax(float zoom);
    void SetZoomMin(float zoom);
    void SetClipFar(float clip);
    void SetClipNear(float clip);
    float GetZoom() const { return Zoom; }
    float GetZoomDefault() const { return ZoomDefault; }
    float GetClipFar() const { return ClipFar; }
    float GetClipNear() const { return ClipNear; }

    // Each moves by at most its largest step; the angles wrap into -360..360.
    void ChangeHeading(float degrees);
    void ChangePitch(float degrees);
    void ChangeVelocity(float change);
    void SetView(KaCVec3D Position, KaCVec3D Target, KaCVec3D Up);

    // Written directly by the camera manager, the path animation and the game. A plain
    // pointer may follow: every registered object lives until its manager is destroyed
    // at the end of the run, after the last frame moved a camera.
    KaCObject3D *AttachedObject;
    bool Reverse;
    float MaxPitchStep;
    float MaxHeadingStep;
    float Heading;
    float Pitch;
    float MaxSpeedStep;
    KaCQuaternion HeadingQuaternion;
    KaCQuaternion PitchQuaternion;
    KaCVec3D Direction;
    // x: heading change per frame; y: pitch input per frame (the pitch changes by -y).
    KaCVec3D TurnInput;
    float Speed;

protected:
    // Heading by the turn input's x, pitch by minus its y.
    void Turn();
    // The free view from the current heading and pitch: target and up, gluLookAt, then
    // the advance by speed along the direction.
    void LookAlongHeading();
    // gluLookAt with the position, the target vector and the up vector.
    void LookAt() const;

    float Zoom;
    float ClipFar;
    float ClipNear;
    float ZoomDefault;
    float ZoomMax;
    float ZoomMin;
};

#endif
