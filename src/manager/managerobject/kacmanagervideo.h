// The video manager (slot MANAGER_VIDEO): owns the videos of the run and plays the
// current one as a full-screen quad, the last drawing step of the output manager's
// render pass (Draw), which also advances every video's own clock. Answers the kernel
// messages, the MANAGER_VIDEO_* messages and the left mouse button, which stops playback.
#ifndef KACMANAGERVIDEO_H
#define KACMANAGERVIDEO_H

#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object2d/kacvideo.h"

class KaCManagerVideo : public KaCManagerObject<KaCVideo *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerVideo *CreateSingleton(void);

    KaCManagerVideo();
    ~KaCManagerVideo() override;

    void Init() override;
    // Forgets the videos and the current one; the videos live on.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Any failure leaves as KaCExpDraw.
    void Draw() override;

    // Registers a new video named FileName, not made current; throws what the video's
    // LoadFile throws.
    Kalvadan::KaId Load(std::string FileName);
    Kalvadan::KaId LoadAndSetCurrent(std::string FileName);

    bool GetPlaying() const { return Playing; }
    int GetFrame() const { return Frame; }
    int GetElapsed() const { return Elapsed; }
    const std::string &GetRequestedName() const { return RequestedName; }

private:
    void DrawVideo(KaCVideo &Video);
    void Play(const KaCMessage &Request);
    void Stop();
    void ListVideos();

    bool Playing = true;
    std::string RequestedName;
    int Frame = 0;
    int Elapsed = 0;
};

#endif
