// The sound manager (slot MANAGER_SOUND): plays short WAV sounds through OpenAL. Init
// opens the default device, reserves 100 buffers and 16 sources and preloads the demo
// game's two sounds; each sound loaded from "../data/resource/sound/" gets the next
// buffer and source. Without a device it says so once on standard error and runs
// silent. Answers the kernel messages and the MANAGER_SOUND_* messages; it has no step
// in the render pass.
#ifndef KACMANAGERSOUND_H
#define KACMANAGERSOUND_H

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kacsound.h"

class KaCManagerSound : public KaCManagerObject<KaCSound *>
{
public:
    static constexpr int BufferCount = 100;
    static constexpr int SourceCount = 16;

    // A later call says so on standard output and returns the existing manager.
    static KaCManagerSound *CreateSingleton(void);

    KaCManagerSound();
    ~KaCManagerSound() override;

    void Init() override;
    // Forgets the sounds; their buffers, sources and the indices stay taken.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override;

    // True on every path; failures are logged.
    bool LoadSound(std::string file);
    // Each acts on every registered sound of that exact name.
    void PlaySound(std::string file);
    void StopSound(std::string file);
    void PauseSound(std::string file);
    void SetRepeatSound(std::string file);
    KaCSound *GetSound(std::string file);
    bool RemoveSound(std::string file);
    void DisplayAviableInput();

    bool IsReady() const { return Ready; }
    // The OpenAL source that a sound of that ident plays on; 0 (no source) past the 16.
    ALuint GetSource(int Ident) const { return SourceAt(Ident); }

protected:
    // The device closes after the ShutDown line.
    void ShutDown() override;

private:
    // What the WAV loader hands back; frees the samples when not released before.
    struct KaCWavData;

    bool OpenDevice();
    // Sources, buffers, context and device; the manager is no longer ready.
    void CloseDevice();
    static void CloseDeviceAtExit();
    bool MakeBuffersAndSources();
    bool ReportALError(const char *Line);
    void ReportLoad(const std::string &file, const KaCWavData &Wav);
    KaCSound *RegisterSound(const std::string &file);
    void ForEachSound(const std::string &file, const std::function<void(KaCSound &)> &Action);
    void StopSource(const std::string &file, const KaCSound &Sound);
    // The "stop sound :" line and the error check that follows every stop.
    void ReportStop(const std::string &file, const KaCSound &Sound);
    // The source or buffer name at an index; 0 (no name) past what Init made.
    ALuint SourceAt(int Index) const;
    ALuint BufferAt(int Index) const;

    bool Ready = false;
    ALCcontext *Context = nullptr;
    ALCdevice *Device = nullptr;
    int NextBuffer = 0;
    ALuint Buffers[BufferCount] = {};
    ALenum LastALError = AL_NO_ERROR;
    ALboolean LoopFlag = AL_FALSE;
    int NextSource = 0;
    int SourcesMade = 0;
    ALuint Sources[SourceCount] = {};
};

#endif
