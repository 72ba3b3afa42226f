// The engine's blackboard: the log, the message queue, the console text and the few
// values one manager publishes for the others (camera, frustum, window and input
// records, faces drawn, the on-screen text functions). Reached through SharedData.
#ifndef KACSHAREDDATA_H
#define KACSHAREDDATA_H

#include <string>

#include "common/kacinputinfo.h"
#include "common/kacrenderinfo.h"
#include "flux/kacfluxconsol.h"
#include "flux/kacfluxlogfile.h"
#include "flux/kacfluxmessage.h"
#include "math/kacfrustum.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// The font manager's queued and immediate text writers.
typedef void (*KaWriteOnScreenFunction)(KaCVec2D &Position, std::string StringToWrite, int Set,
                                        float Size, std::string FontType, KaCVec3D FontColor);

class KaCSharedData
{
public:
    // Only the kernel calls it; a second call reports on standard output and returns
    // the existing object.
    static KaCSharedData *CreateSingleton(void);

    KaCSharedData(void);
    ~KaCSharedData(void);
    KaCSharedData(const KaCSharedData &) = delete;
    KaCSharedData &operator=(const KaCSharedData &) = delete;

    KaCFluxLogFile Log;
    KaCFluxMessage FluxMessage;
    KaCSharedData *Self;
    KaCFluxConsol FluxConsol;
    KaCVec3D *CameraPosition;
    KaCVec3D *ViewVector;
    int FacesDrawn;
    KaCFrustum Frustum;
    KaCRenderInfo RenderInfo;
    KaCInputInfo InputInfo;
    KaWriteOnScreenFunction WriteOnScreen;
    KaWriteOnScreenFunction WriteDirectOnScreen;
};

// The one blackboard of the process; set by the kernel at start-up.
extern KaCSharedData *SharedData;

#endif
