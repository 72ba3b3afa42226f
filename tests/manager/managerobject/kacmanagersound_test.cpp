// The sound manager against OpenAL Soft: its null output for the start-up, the load
// reports, the messages and the source limit; its wave-file output, in a process of its
// own, for the samples a played sound really mixes; no output device at all, likewise.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagersound.h"
#include "support/datapackfixture.h"
#include "support/loglines.h"
#include "support/testchild.h"
#include "support/waituntil.h"

namespace
{
void PutLe(std::string &Out, uint32_t Value, int Bytes)
{
    for (int i = 0; i < Bytes; ++i)
        Out += static_cast<char>((Value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV holding a 440 Hz tone.
std::string ToneWav(double Seconds, int Rate = 8000)
{
    std::string Samples;
    const int Count = static_cast<int>(Seconds * Rate);
    for (int i = 0; i < Count; ++i)
        PutLe(Samples, static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / Rate))), 2);
    std::string File = "RIFF";
    PutLe(File, static_cast<uint32_t>(36 + Samples.size()), 4);
    File += "WAVEfmt ";
    PutLe(File, 16, 4);
    PutLe(File, 1, 2);
    PutLe(File, 1, 2);
    PutLe(File, static_cast<uint32_t>(Rate), 4);
    PutLe(File, static_cast<uint32_t>(Rate * 2), 4);
    PutLe(File, 2, 2);
    PutLe(File, 16, 2);
    File += "data";
    PutLe(File, static_cast<uint32_t>(Samples.size()), 4);
    return File + Samples;
}
}

class KaCManagerSoundTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        // Read by OpenAL when it first starts in this process; a child brings its own.
        if (!InChild())
            setenv("ALSOFT_DRIVERS", "null", 1);
        DataPackFixture::SetUp();
        WriteSound("SFS_27.WAV", ToneWav(0.2));
        WriteSound("Explosion.wav", ToneWav(2.0));
    }

    void TearDown() override
    {
        CloseSound();
        DataPackFixture::TearDown();
    }

    void WriteSound(const std::string &Name, const std::string &Bytes) { Write("data/resource/sound/" + Name, Bytes); }

    void Start()
    {
        Sound = KaCManagerSound::CreateSingleton();
        Sound->Init();
    }

    // The manager closes its own device.
    void CloseSound()
    {
        delete Sound;
        Sound = nullptr;
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
    }

    void Send(int Id, const std::string &Parameter)
    {
        KaCMessage Message(Id);
        Message.AddParameter(Parameter);
        Sound->InputMessage(&Message);
    }

    void SendBare(int Id)
    {
        KaCMessage Message(Id);
        Sound->InputMessage(&Message);
    }

    KaCSound *Registered(const std::string &Name)
    {
        for (const auto &Entry : *Sound->GetObjectMap())
            if (Entry.second->GetName() == Name)
                return Entry.second;
        return nullptr;
    }

    ALint SourceInt(int Ident, ALenum Name)
    {
        ALint Value = 0;
        alGetSourcei(Sound->GetSource(Ident), Name, &Value);
        return Value;
    }

    // The load report of a sound loaded without a failure. The loop line has no line
    // break: the id manager's record line continues it.
    static std::vector<std::string> LoadReport(const std::string &Name, int Ident)
    {
        return {" ***************************************", " ** Loading " + Name, " - Freq 8000",
                " - ident " + std::to_string(Ident), " ----> " + Name + " load ok :-)"};
    }

    bool LogHasLineStarting(const std::string &Start) const
    {
        for (const std::string &Line : LogLines())
            if (Line.rfind(Start, 0) == 0)
                return true;
        return false;
    }

    KaCManagerSound *Sound = nullptr;
};

TEST_F(KaCManagerSoundTest, StartUpPreloadsTheTwoSoundsOfTheGame)
{
    Start();
    EXPECT_TRUE(Sound->IsReady());
    EXPECT_EQ(Sound->GetPriority(), 2);
    EXPECT_TRUE(Sound->HasGroup(300000));
    EXPECT_TRUE(Sound->HasGroup(570000));
    const std::vector<std::string> Lines = LogLines();
    std::vector<std::string> Both = LoadReport("SFS_27.WAV", 0);
    const std::vector<std::string> Second = LoadReport("Explosion.wav", 1);
    Both.insert(Both.end(), Second.begin(), Second.end());
    EXPECT_TRUE(InOrder(Lines, Both)) << Log();
    EXPECT_TRUE(InOrder(Lines, {" ** Loading SFS_27.WAV", " - Format 4353", " - Size 3200", " - Freq 8000"})) << Log();
    EXPECT_TRUE(LogHasLineStarting(" - Loop OFFKaCManagerId:: New Id :")) << Log();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerSound::INIT SUCESS"});
    ASSERT_NE(Registered("SFS_27.WAV"), nullptr);
    ASSERT_NE(Registered("Explosion.wav"), nullptr);
    EXPECT_EQ(Registered("SFS_27.WAV")->GetIdent(), 0);
    EXPECT_EQ(Registered("Explosion.wav")->GetIdent(), 1);
    EXPECT_EQ(Registered("Explosion.wav")->GetType(), Kalvadan::KAOBJECT_RESSOURCE_SOUND);
    // Each sound's buffer is bound to its own source.
    EXPECT_NE(SourceInt(0, AL_BUFFER), 0);
    EXPECT_NE(SourceInt(1, AL_BUFFER), SourceInt(0, AL_BUFFER));
    EXPECT_EQ(SourceInt(2, AL_BUFFER), 0);
}

TEST_F(KaCManagerSoundTest, ASecondCreateSingletonReturnsTheSameManager)
{
    Start();
    testing::internal::CaptureStdout();
    EXPECT_EQ(KaCManagerSound::CreateSingleton(), Sound);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
}

// A sound that cannot be read leaves no buffer or source taken: the next one gets them.
TEST_F(KaCManagerSoundTest, AMissingOrUnreadableWavIsLoggedAndTakesNothing)
{
    struct Case
    {
        const char *Label;
        bool Present;
        std::string Bytes;
    };
    const Case Cases[] = {
        {"missing", false, ""},
        {"not a WAV", true, std::string("RIFF\x04\0\0\0JUNKhello", 17)},
        {"empty", true, ""},
    };
    for (const Case &c : Cases)
    {
        std::filesystem::remove(Folder.GetPath() / "data/resource/sound/SFS_27.WAV");
        if (c.Present)
            WriteSound("SFS_27.WAV", c.Bytes);
        const size_t Before = LogLines().size();
        Start();
        const std::vector<std::string> All = LogLines();
        const std::vector<std::string> Lines(All.begin() + Before, All.end());
        bool Reported = false;
        for (const std::string &Line : Lines)
            Reported |= Line.rfind("KaCManagerSound:: LoadWavFile error: ../data/resource/sound/SFS_27.WAV", 0) == 0;
        EXPECT_TRUE(Reported) << c.Label << "\n" << Log();
        EXPECT_FALSE(Contains(Lines, " ** Loading SFS_27.WAV")) << c.Label;
        EXPECT_EQ(Registered("SFS_27.WAV"), nullptr) << c.Label;
        ASSERT_NE(Registered("Explosion.wav"), nullptr) << c.Label;
        EXPECT_EQ(Registered("Explosion.wav")->GetIdent(), 0) << c.Label;
        EXPECT_TRUE(InOrder(Lines, LoadReport("Explosion.wav", 0))) << c.Label << "\n" << Log();
        CloseSound();
    }
}

TEST_F(KaCManagerSoundTest, ASoundAlreadyLoadedIsNotLoadedAgain)
{
    Start();
    const size_t Before = LogLines().size();
    EXPECT_TRUE(Sound->LoadSound("Explosion.wav"));
    const std::vector<std::string> Lines = LogLines();
    EXPECT_EQ(std::vector<std::string>(Lines.begin() + Before, Lines.end()),
              (std::vector<std::string>{" ***************************************", " ** File Explosion.wav already load"}));
    EXPECT_EQ(Sound->GetNumberObject(), 2u);
}

TEST_F(KaCManagerSoundTest, PlayStopPauseAndRepeatActOnTheNamedSoundOnly)
{
    Start();
    // Names compare with their case.
    Send(MANAGER_SOUND_PLAY_SOUND, "explosion.wav");
    EXPECT_NE(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING);
    Send(MANAGER_SOUND_PLAY_SOUND, "Explosion.wav");
    EXPECT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_NE(SourceInt(0, AL_SOURCE_STATE), AL_PLAYING);

    // Half a second into the two-second sound: a restart cannot get that far again before
    // the offset is read back, however slow the machine.
    const ALint Played = 4000;
    ASSERT_TRUE(WaitUntil([&] { return SourceInt(1, AL_SAMPLE_OFFSET) > Played; }))
        << "the sound moved on while it played";
    Send(MANAGER_SOUND_PAUSE_SOUND, "Explosion.wav");
    EXPECT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_TRUE(LogHas("stop sound :Explosion.wav ident:1"));
    Send(MANAGER_SOUND_PLAY_SOUND, "Explosion.wav");
    EXPECT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_LT(SourceInt(1, AL_SAMPLE_OFFSET), Played) << "played again from its start";

    Send(MANAGER_SOUND_STOP_SOUND, "Explosion.wav");
    EXPECT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_STOPPED);

    // A looping sound plays past its end: its offset comes round again while it plays.
    const auto LoopsRound = [&](int Ident) {
        ALint Furthest = 0;
        EXPECT_TRUE(WaitUntil([&] {
            const ALint Offset = SourceInt(Ident, AL_SAMPLE_OFFSET);
            const bool Round = Offset < Furthest;
            Furthest = std::max(Furthest, Offset);
            return Round || SourceInt(Ident, AL_SOURCE_STATE) != AL_PLAYING;
        }));
        EXPECT_EQ(SourceInt(Ident, AL_SOURCE_STATE), AL_PLAYING) << "sound " << Ident;
    };
    // Asked of a stopped sound, repeating waits for the next play.
    EXPECT_EQ(SourceInt(0, AL_LOOPING), AL_FALSE);
    Send(MANAGER_SOUND_SET_REPEATS_SOUND, "SFS_27.WAV");
    EXPECT_EQ(SourceInt(0, AL_LOOPING), AL_TRUE);
    EXPECT_TRUE(LogHas("stop sound :SFS_27.WAV ident:0"));
    EXPECT_NE(SourceInt(0, AL_SOURCE_STATE), AL_PLAYING);
    Send(MANAGER_SOUND_PLAY_SOUND, "SFS_27.WAV");
    LoopsRound(0);
    // Asked of a playing sound, it goes on playing and loops: only its line says stop.
    Send(MANAGER_SOUND_PLAY_SOUND, "Explosion.wav");
    Send(MANAGER_SOUND_SET_REPEATS_SOUND, "Explosion.wav");
    EXPECT_EQ(SourceInt(1, AL_LOOPING), AL_TRUE);
    EXPECT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING);
    LoopsRound(1);
    for (const std::string &Line : LogLines())
        EXPECT_EQ(Line.find("error"), std::string::npos) << Line;
}

TEST_F(KaCManagerSoundTest, AfterAResetASoundLoadsIntoTheNextBufferAndSource)
{
    Start();
    SendBare(KERNEL_RESET);
    EXPECT_EQ(Sound->GetNumberObject(), 0u);
    Sound->PlaySound("Explosion.wav");
    EXPECT_NE(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING) << "a forgotten sound plays no more";
    Send(MANAGER_SOUND_LOAD, "Explosion.wav");
    EXPECT_TRUE(LogHas(" - ident 2")) << Log();
    EXPECT_TRUE(LogHas(" ----> Explosion.wav load ok :-)"));
    ASSERT_EQ(Sound->GetNumberObject(), 1u);
    EXPECT_EQ(Sound->GetFirstObject()->GetIdent(), 2);
    EXPECT_NE(SourceInt(2, AL_BUFFER), 0);
    SendBare(MANAGER_SOUND_RESET);
    EXPECT_EQ(Sound->GetNumberObject(), 0u);
}

// Sixteen sources: the seventeenth sound has none, and neither it nor an eighteenth
// reaches past them.
TEST_F(KaCManagerSoundTest, ASeventeenthSoundHasNoSource)
{
    Start();
    for (int i = 2; i < 18; ++i)
    {
        const std::string Name = "Sound" + std::to_string(i) + ".wav";
        WriteSound(Name, ToneWav(0.05));
        EXPECT_TRUE(Sound->LoadSound(Name));
        ASSERT_NE(Registered(Name), nullptr) << Name;
        EXPECT_EQ(Registered(Name)->GetIdent(), std::min(i, 16)) << Name;
    }
    EXPECT_TRUE(LogHas(" ----> Sound15.wav load ok :-)"));
    EXPECT_FALSE(LogHas(" ----> Sound16.wav load ok :-)"));
    EXPECT_FALSE(LogHas(" ----> Sound17.wav load ok :-)"));
    const std::string NoSource = "KaCManagerSound:: alSourcei error:" + std::to_string(AL_INVALID_NAME);
    EXPECT_TRUE(InOrder(LogLines(), {" ** Loading Sound16.wav", NoSource, " ** Loading Sound17.wav", NoSource})) << Log();
    EXPECT_EQ(Sound->GetSource(16), 0u);
    EXPECT_NE(SourceInt(15, AL_BUFFER), 0);
    Sound->PlaySound("Sound16.wav");
    EXPECT_TRUE(LogHas("KaCManagerSound:: alSourcePlay error:" + std::to_string(AL_INVALID_NAME)));
    // The sixteenth source still plays its own sound.
    Sound->PlaySound("Sound15.wav");
    EXPECT_EQ(SourceInt(15, AL_SOURCE_STATE), AL_PLAYING);
}

// Shut-down frees what Init made and closes the device; later requests find the
// manager not ready and do no harm.
TEST_F(KaCManagerSoundTest, QuitClosesTheDevice)
{
    Start();
    ASSERT_TRUE(Sound->IsReady());
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    const ALuint Source = Sound->GetSource(0);
    SendBare(KERNEL_QUIT);
    EXPECT_FALSE(Sound->IsReady());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(Sound->GetSource(0), 0u);
    EXPECT_NE(Source, 0u);
    WriteSound("Late.wav", ToneWav(0.1));
    Send(MANAGER_SOUND_LOAD, "Late.wav");
    EXPECT_TRUE(LogHas("KaCManagerSound:: sound system not ready, Late.wav not loaded"));
    Send(MANAGER_SOUND_PLAY_SOUND, "Explosion.wav");
    SendBare(KERNEL_QUIT);
}

TEST_F(KaCManagerSoundTest, MessagesOfTheManager)
{
    Start();
    SendBare(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerSound::ShutDown"));
    EXPECT_EQ(Sound->GetSound("Explosion.wav"), nullptr);
    EXPECT_TRUE(Sound->RemoveSound("Explosion.wav"));
    Send(MANAGER_SOUND_REMOVE_SOUND, "Explosion.wav");
    SendBare(MANAGER_SOUND_LIST);
    SendBare(MANAGER_SOUND_RELOAD);
    SendBare(KERNEL_RELOAD);
    EXPECT_EQ(Sound->GetNumberObject(), 2u);
    // The requests that name a sound need their parameter.
    for (const int Id : {MANAGER_SOUND_LOAD, MANAGER_SOUND_PLAY_SOUND, MANAGER_SOUND_STOP_SOUND,
                         MANAGER_SOUND_REMOVE_SOUND, MANAGER_SOUND_PAUSE_SOUND, MANAGER_SOUND_SET_REPEATS_SOUND})
        EXPECT_THROW(SendBare(Id), std::out_of_range) << Id;
}

TEST_F(KaCManagerSoundTest, DisplayAviableInputShowsTheOpenALStrings)
{
    Start();
    const size_t Before = LogLines().size();
    Sound->DisplayAviableInput();
    const std::vector<std::string> Lines = LogLines();
    const std::vector<std::string> Shown(Lines.begin() + Before, Lines.end());
    ASSERT_EQ(Shown.size(), 8u) << Log();
    EXPECT_EQ(Shown[0], "****************************************");
    EXPECT_EQ(Shown[1], "* Soundsystem init success             *");
    EXPECT_EQ(Shown[3], std::string("Company        : ") + alGetString(AL_VENDOR));
    EXPECT_EQ(Shown[4], std::string("Version        : ") + alGetString(AL_VERSION));
    EXPECT_EQ(Shown[5], std::string("Renderer       : ") + alGetString(AL_RENDERER));
    EXPECT_EQ(Shown[6].rfind("Extensions     : AL_", 0), 0u) << Shown[6];
    EXPECT_EQ(Shown[7], Shown[0]);
}

// In a process of its own, whose OpenAL has no output at all.
TEST_F(KaCManagerSoundTest, WithoutADeviceNothingIsLoaded)
{
    if (!InChild())
    {
        EXPECT_EQ(RunTestInChild("KaCManagerSoundTest.WithoutADeviceNothingIsLoaded", {"ALSOFT_DRIVERS=nosuchdriver"}), 0);
        return;
    }
    Start();
    EXPECT_FALSE(Sound->IsReady());
    EXPECT_TRUE(LogHas("KaCManagerSound:: alcOpenDevice error ")) << Log();
    EXPECT_EQ(Sound->GetNumberObject(), 0u);
    EXPECT_TRUE(ConsoleLines().empty());
    EXPECT_TRUE(Sound->LoadSound("Explosion.wav"));
    EXPECT_TRUE(LogHas("KaCManagerSound:: sound system not ready, Explosion.wav not loaded")) << Log();
    EXPECT_EQ(Sound->GetNumberObject(), 0u);
    const size_t Before = LogLines().size();
    Sound->DisplayAviableInput();
    Sound->PlaySound("Explosion.wav");
    EXPECT_EQ(LogLines().size(), Before);
}

namespace
{
// The samples of a WAV file the wave writer made, as floats; its sizes may still be 0
// when the writer did not finish the header, so the data runs to the end of the file.
std::vector<float> ReadWaveSamples(const std::string &Bytes, int &Channels, int &Rate)
{
    std::vector<float> Samples;
    size_t At = 12;
    int Format = 0;
    int Bits = 0;
    while (At + 8 <= Bytes.size())
    {
        const std::string Id = Bytes.substr(At, 4);
        uint32_t Size = 0;
        for (int i = 3; i >= 0; --i)
            Size = (Size << 8) | static_cast<uint8_t>(Bytes[At + 4 + i]);
        const size_t Data = At + 8;
        if (Id == "fmt ")
        {
            Format = static_cast<uint8_t>(Bytes[Data]) | (static_cast<uint8_t>(Bytes[Data + 1]) << 8);
            Channels = static_cast<uint8_t>(Bytes[Data + 2]);
            Rate = static_cast<int>(static_cast<uint8_t>(Bytes[Data + 4]) | (static_cast<uint8_t>(Bytes[Data + 5]) << 8) |
                                    (static_cast<uint8_t>(Bytes[Data + 6]) << 16));
            Bits = static_cast<uint8_t>(Bytes[Data + 14]);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format.
            if (Format == 0xFFFE)
                Format = static_cast<uint8_t>(Bytes[Data + 24]);
        }
        if (Id == "data")
        {
            for (size_t p = Data; p + Bits / 8 <= Bytes.size(); p += Bits / 8)
            {
                if (Format == 1 && Bits == 16)
                    Samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(Bytes[p]) | (static_cast<uint8_t>(Bytes[p + 1]) << 8)) / 32768.0f);
                else if (Format == 3 && Bits == 32)
                {
                    float Value;
                    std::memcpy(&Value, &Bytes[p], 4);
                    Samples.push_back(Value);
                }
            }
            return Samples;
        }
        At = Data + Size + (Size & 1);
    }
    return Samples;
}

float Peak(const std::vector<float> &Samples, size_t From, size_t To)
{
    float Highest = 0;
    for (size_t i = From; i < To && i < Samples.size(); ++i)
        Highest = std::max(Highest, std::fabs(Samples[i]));
    return Highest;
}
}

// OpenAL's wave writer records what the device mixes: silence until the sound is
// played, then the tone.
TEST_F(KaCManagerSoundTest, APlayedSoundReachesTheOutput)
{
    const std::string Output = (Folder.GetPath() / "mixed.wav").string();
    if (!InChild())
    {
        const std::string Config = (Folder.GetPath() / "alsoft.conf").string();
        std::ofstream(Config) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
                              << "[wave]\nfile = " << Output << "\n";
        ASSERT_EQ(RunTestInChild("KaCManagerSoundTest.APlayedSoundReachesTheOutput",
                                 {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + Config, "KALVADAN_WAVE_OUTPUT=" + Output}),
                  0);
        std::ifstream In(Output, std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        int Channels = 0;
        int Rate = 0;
        const std::vector<float> Samples = ReadWaveSamples(Bytes, Channels, Rate);
        ASSERT_GT(Channels, 0);
        ASSERT_GT(Rate, 0);
        const size_t Frame = static_cast<size_t>(Channels);
        // At least the first 300 ms are before the play; the sound follows.
        ASSERT_GT(Samples.size(), Frame * Rate * 6 / 10) << "bytes: " << Bytes.size();
        // Dither stays far below the tone.
        EXPECT_LT(Peak(Samples, 0, Frame * Rate * 15 / 100), 0.001f);
        EXPECT_GT(Peak(Samples, Frame * Rate * 3 / 10, Samples.size()), 0.1f);
        return;
    }
    const char *Written = std::getenv("KALVADAN_WAVE_OUTPUT");
    ASSERT_NE(Written, nullptr);
    Start();
    ASSERT_TRUE(Sound->IsReady()) << Log();
    // The device mixes in step with the clock and catches up with the sources as they
    // stand when it was held back, so the file's size, not the time, says how much was
    // mixed (at least: the writer buffers). Mono 16-bit at 22050 Hz: 44100 bytes a second.
    const auto Bytes = [&] {
        std::error_code Missing;
        const auto Size = std::filesystem::file_size(Written, Missing);
        return Missing ? 0 : static_cast<long>(Size);
    };
    ASSERT_TRUE(WaitUntil([&] { return Bytes() > 44100 * 3 / 10; })) << "0.3 s of silence mixed";
    Sound->PlaySound("Explosion.wav");
    ASSERT_EQ(SourceInt(1, AL_SOURCE_STATE), AL_PLAYING);
    const long AtPlay = Bytes();
    ASSERT_TRUE(WaitUntil([&] { return Bytes() > AtPlay + 44100 / 2; })) << "half a second mixed after the play";
    // Closing the device finishes the file.
    CloseSound();
}
