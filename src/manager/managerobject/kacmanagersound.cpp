#include "manager/managerobject/kacmanagersound.h"

#include <AL/alut.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "common/kaccallstack.h"
#include "common/kacerrorcapture.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "common/kacuserreport.h"

using namespace Kalvadan;

namespace
{
const char *const SoundFolder = "../data/resource/sound/";
const char *const Stars = "****************************************";
const char *const ReportStars = " ***************************************";

// The manager whose device is open. A fatal stop ends the process without destroying
// the managers, and OpenAL reports a device left open as it unloads: the device is
// closed at exit then.
KaCManagerSound *DeviceOwner = nullptr;

// The demo game's sounds, loaded by Init.
const char *const PreloadedSounds[] = {"SFS_27.WAV", "Explosion.wav"};

// The lines of DisplayAviableInput: a label and the OpenAL string shown after it.
struct KaCALStringLine
{
    const char *Label;
    ALenum Name;
};

const KaCALStringLine ALStringLines[] = {
    {"Company        : ", AL_VENDOR},
    {"Version        : ", AL_VERSION},
    {"Renderer       : ", AL_RENDERER},
    {"Extensions     : ", AL_EXTENSIONS},
};
}

// ALUT's WAV loader is deprecated but is the loader this manager is built on; it sets
// nothing at all when the file cannot be read, so every field starts empty here.
struct KaCManagerSound::KaCWavData
{
    ALenum Format = 0;
    void *Data = nullptr;
    ALsizei Size = 0;
    ALsizei Frequency = 0;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    void Load(std::string Path, ALboolean *Loop)
    {
        alutLoadWAVFile(reinterpret_cast<ALbyte *>(&Path[0]), &Format, &Data, &Size, &Frequency, Loop);
    }

    void Release()
    {
        if (Data != nullptr)
            alutUnloadWAV(Format, Data, Size, Frequency);
        Data = nullptr;
    }
#pragma GCC diagnostic pop

    ~KaCWavData() { Release(); }
};

KaCManagerSound *KaCManagerSound::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerSound>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerSound* KaCManagerSound::CreateSingleton(void)")
}

KaCManagerSound::KaCManagerSound()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerSound"))
KA_GUARD_END("KaCManagerSound::KaCManagerSound(void)")

KaCManagerSound::~KaCManagerSound()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    CloseDevice();
    KA_DESTRUCTOR_GUARD_END("KaCManagerSound::~KaCManagerSound(void)")
}

void KaCManagerSound::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSound *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_SOUND);
    if (!OpenDevice())
    {
        KaTellUser("KaCManagerSound:: no sound device could be opened, the engine runs without sound");
        return;
    }
    if (!MakeBuffersAndSources())
    {
        KaTellUser("KaCManagerSound:: the sound device made no buffers or sources, the engine runs without sound");
        return;
    }
    Ready = true;
    for (const char *Name : PreloadedSounds)
        LoadSound(Name);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerSound::Init(void)")
}

// The sound library writes to standard error while it looks for an output, several
// lines on a machine without one: those lines go to the log when no device opens, and
// to standard error as before when one does.
bool KaCManagerSound::OpenDevice()
{
    KaCErrorCapture LibraryLines;
    Device = alcOpenDevice(nullptr);
    if (Device == nullptr)
    {
        SharedData->Log << "KaCManagerSound:: alcOpenDevice error " << std::endl;
        std::istringstream Lines(LibraryLines.Release());
        for (std::string Line; std::getline(Lines, Line);)
            SharedData->Log << Line << std::endl;
        return false;
    }
    [[maybe_unused]] static const int ClosesAtExit = std::atexit(CloseDeviceAtExit);
    DeviceOwner = this;
    Context = alcCreateContext(Device, nullptr);
    alcMakeContextCurrent(Context);
    return true;
}

// The kernel never destroys its managers, and OpenAL reports a device still open when
// the process ends: shut-down frees the sources and buffers and closes the device.
void KaCManagerSound::CloseDevice()
{
    if (DeviceOwner == this)
        DeviceOwner = nullptr;
    Ready = false;
    if (Context != nullptr)
    {
        alcMakeContextCurrent(Context);
        alDeleteSources(SourcesMade, Sources);
        alDeleteBuffers(BufferCount, Buffers);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context);
        Context = nullptr;
    }
    if (Device != nullptr)
        alcCloseDevice(Device);
    Device = nullptr;
    SourcesMade = 0;
    std::fill(std::begin(Buffers), std::end(Buffers), 0u);
    std::fill(std::begin(Sources), std::end(Sources), 0u);
}

void KaCManagerSound::CloseDeviceAtExit()
{
    if (DeviceOwner != nullptr)
        DeviceOwner->CloseDevice();
}

bool KaCManagerSound::MakeBuffersAndSources()
{
    alGenBuffers(BufferCount, Buffers);
    if (ReportALError("KaCManagerSound:: alGenBuffers error:"))
        return false;
    for (int i = 0; i < SourceCount; ++i)
    {
        alGenSources(1, &Sources[i]);
        if (ReportALError("KaCManagerSound:: alGenSources error:"))
            return false;
        ++SourcesMade;
    }
    return true;
}

// Keeps the error for the log line; true when there was one.
bool KaCManagerSound::ReportALError(const char *Line)
{
    LastALError = alGetError();
    if (LastALError == AL_NO_ERROR)
        return false;
    SharedData->Log << Line << LastALError << std::endl;
    return true;
}

void KaCManagerSound::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSound *>::Reset();
    KA_GUARD_END("void KaCManagerSound::Reset(void)")
}

void KaCManagerSound::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSound::Reload(void)")
}

void KaCManagerSound::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSound::Draw(void)")
}

void KaCManagerSound::ShutDown()
{
    KaCManager::ShutDown();
    CloseDevice();
}

// Only the requests that name a sound read parameter 0; one without it fails with the
// message's out-of-range exception, which goes on to the kernel.
void KaCManagerSound::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_SOUND_RESET:
        Reset();
        break;
    case MANAGER_SOUND_RELOAD:
        Reload();
        break;
    case MANAGER_SOUND_LOAD:
        LoadSound(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SOUND_LIST:
        List();
        break;
    case MANAGER_SOUND_PLAY_SOUND:
        PlaySound(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SOUND_STOP_SOUND:
        StopSound(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SOUND_REMOVE_SOUND:
        RemoveSound(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SOUND_PAUSE_SOUND:
        PauseSound(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_SOUND_SET_REPEATS_SOUND:
        SetRepeatSound(MessagePtr->GetParameterNumberAsString(0));
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerSound::InputMessage(KaCMessage *MessagePtr)")
}

// Buffer n and source n go to sound n: both indices move on only after a complete load.
bool KaCManagerSound::LoadSound(std::string file)
{
    KA_GUARD_BEGIN
    bool Loaded = false;
    ForEachSound(file, [&Loaded](KaCSound &) { Loaded = true; });
    if (Loaded)
    {
        SharedData->Log << ReportStars << std::endl;
        SharedData->Log << " ** File " << file << " already load" << std::endl;
        return true;
    }
    // Without a device and a context the OpenAL calls below would do nothing.
    if (!Ready)
    {
        SharedData->Log << "KaCManagerSound:: sound system not ready, " << file << " not loaded" << std::endl;
        return true;
    }
    const std::string Path = SoundFolder + file;
    KaCWavData Wav;
    LoopFlag = AL_FALSE;
    Wav.Load(Path, &LoopFlag);
    if (Wav.Data == nullptr)
    {
        SharedData->Log << "KaCManagerSound:: LoadWavFile error: " << Path << " "
                        << alutGetErrorString(alutGetError()) << std::endl;
        return true;
    }
    ReportLoad(file, Wav);
    if (ReportALError("KaCManagerSound:: LoadWavFile error:"))
        return true;
    alBufferData(BufferAt(NextBuffer), Wav.Format, Wav.Data, Wav.Size, Wav.Frequency);
    if (ReportALError("KaCManagerSound:: alBufferData error:"))
        return true;
    RegisterSound(file);
    Wav.Release();
    if (ReportALError("KaCManagerSound:: alutUnloadWAV error:"))
        return true;
    alSourcei(SourceAt(NextSource), AL_BUFFER, static_cast<ALint>(BufferAt(NextBuffer)));
    if (ReportALError("KaCManagerSound:: alSourcei error:"))
        return true;
    ++NextSource;
    ++NextBuffer;
    SharedData->Log << " ----> " << file << " load ok :-)" << std::endl;
    return true;
    KA_GUARD_END("bool KaCManagerSound::LoadSound(std::string file)")
}

// The loop line has no line break: the next log text continues it.
void KaCManagerSound::ReportLoad(const std::string &file, const KaCWavData &Wav)
{
    SharedData->Log << ReportStars << std::endl;
    SharedData->Log << " ** Loading " << file << std::endl;
    SharedData->Log << " - Format " << Wav.Format << std::endl;
    SharedData->Log << " - Data " << Wav.Data << std::endl;
    SharedData->Log << " - Size " << Wav.Size << std::endl;
    SharedData->Log << " - Freq " << Wav.Frequency << std::endl;
    SharedData->Log << (LoopFlag ? " - Loop ON" : " - Loop OFF");
}

KaCSound *KaCManagerSound::RegisterSound(const std::string &file)
{
    std::unique_ptr<KaCSound> Sound(new KaCSound());
    Sound->SetName(file);
    Sound->SetIdent(NextBuffer);
    KaCSound *const Registered = Sound.get();
    const int Ident = Sound->GetIdent();
    const bool Filed = AddOwned(std::move(Sound)) != -1;
    SharedData->Log << " - ident " << Ident << std::endl;
    return Filed ? Registered : nullptr;
}

void KaCManagerSound::ForEachSound(const std::string &file, const std::function<void(KaCSound &)> &Action)
{
    for (const auto &Entry : ObjectMap)
        if (Entry.second->GetName() == file)
            Action(*Entry.second);
}

ALuint KaCManagerSound::SourceAt(int Index) const
{
    return Index >= 0 && Index < SourcesMade ? Sources[Index] : 0;
}

ALuint KaCManagerSound::BufferAt(int Index) const
{
    return Index >= 0 && Index < BufferCount ? Buffers[Index] : 0;
}

// Playing a sound that already plays starts it again from its beginning.
void KaCManagerSound::PlaySound(std::string file)
{
    KA_GUARD_BEGIN
    ForEachSound(file, [this](KaCSound &Sound) {
        alSourcePlay(SourceAt(Sound.GetIdent()));
        ReportALError("KaCManagerSound:: alSourcePlay error:");
    });
    KA_GUARD_END("void KaCManagerSound::PlaySound(std::string file)")
}

void KaCManagerSound::StopSound(std::string file)
{
    KA_GUARD_BEGIN
    ForEachSound(file, [this, &file](KaCSound &Sound) { StopSource(file, Sound); });
    KA_GUARD_END("void KaCManagerSound::StopSound(std::string file)")
}

// OpenAL's stop: the next play starts from the beginning.
void KaCManagerSound::PauseSound(std::string file)
{
    KA_GUARD_BEGIN
    ForEachSound(file, [this, &file](KaCSound &Sound) { StopSource(file, Sound); });
    KA_GUARD_END("void KaCManagerSound::PauseSound(std::string file)")
}

// Looping is switched on for good; a sound that plays goes on playing. The stop line is
// written all the same.
void KaCManagerSound::SetRepeatSound(std::string file)
{
    KA_GUARD_BEGIN
    ForEachSound(file, [this, &file](KaCSound &Sound) {
        alSourcei(SourceAt(Sound.GetIdent()), AL_LOOPING, 1);
        ReportStop(file, Sound);
    });
    KA_GUARD_END("void KaCManagerSound::SetRepeatSound(std::string file)")
}

void KaCManagerSound::StopSource(const std::string &file, const KaCSound &Sound)
{
    alSourceStop(SourceAt(Sound.GetIdent()));
    ReportStop(file, Sound);
}

void KaCManagerSound::ReportStop(const std::string &file, const KaCSound &Sound)
{
    SharedData->Log << "stop sound :" << file << " ident:" << Sound.GetIdent() << std::endl;
    ReportALError("KaCManagerSound:: alSourcePlay error:");
}

KaCSound *KaCManagerSound::GetSound(std::string file)
{
    return nullptr;
}

bool KaCManagerSound::RemoveSound(std::string file)
{
    return true;
}

void KaCManagerSound::DisplayAviableInput()
{
    KA_GUARD_BEGIN
    if (!Ready)
        return;
    SharedData->Log << Stars << std::endl;
    SharedData->Log << "* Soundsystem init success             *" << std::endl;
    SharedData->Log << Stars << std::endl;
    for (const KaCALStringLine &Line : ALStringLines)
    {
        const ALchar *Text = alGetString(Line.Name);
        SharedData->Log << Line.Label << (Text != nullptr ? Text : "") << std::endl;
    }
    SharedData->Log << Stars << std::endl;
    KA_GUARD_END("void KaCManagerSound::DisplayAviableInput(void)")
}
