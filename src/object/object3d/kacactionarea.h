// An action area: an invisible zone that turns the camera's movements into messages. Its
// Draw, run once a frame, tests the position of FREECAM_1 (the shared camera position)
// against the zone and pushes the enter message when the camera comes in, the inside
// message every frame it stays and the leave message when it goes out. Read from ".AcAr"
// files; there is no writer.
#ifndef KACACTIONAREA_H
#define KACACTIONAREA_H

#include <string>

#include "common/kacloadchain.h"
#include "common/kacmessage.h"
#include "object/object3d/gizmo/kacgizmopoint.h"
#include "object/object3d/gizmo/kacgizmosphere.h"
#include "object/object3d/kacobject3d.h"

class KaCFileIn;

class KaCActionArea : public KaCObject3D
{
public:
    KaCActionArea();
    ~KaCActionArea() override {}

    // The per-frame test. The zone is the cube of half side its radius around its
    // position, faces included; without a camera position the camera counts as outside.
    // A message whose id is NO_MESSAGE is not pushed.
    void Draw() override;
    // Reads the stored full path again into the same fields; the inside flag stays. A file
    // that no longer opens or reads leaves every field as it was.
    bool Reload() override;
    // A name without a dot gets ".AcAr" appended before the search of the action-area paths.
    // False, reading nothing, when the load manager refuses the file (AdmitFile).
    bool LoadFile(std::string FileName) override;

    bool IsInside() const { return Inside; }
    const KaCMessage &GetEnterMessage() const { return EnterMessage; }
    const KaCMessage &GetInsideMessage() const { return InsideMessage; }
    const KaCMessage &GetLeaveMessage() const { return LeaveMessage; }
    const KaCGizmoSphere &GetZone() const { return Zone; }

private:
    void ReadKeys(KaCFileIn &File);
    void Send(const KaCMessage &Message) const;

    bool Inside;
    // The files whose objects led to this area's load, its own last; its messages carry it.
    KaCLoadChain Chain;
    KaCMessage EnterMessage;
    KaCMessage InsideMessage;
    KaCMessage LeaveMessage;
    // Its own position vector, given the area's value by LoadFile; the test reads this one.
    KaCGizmoSphere Zone;
    // Attached to the camera's vector for each test; kept so that a frame builds nothing.
    KaCGizmoPoint CameraPoint;
};

#endif
