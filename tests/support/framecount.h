// Frames counted in the engine's own log, for end-to-end checks that need "some frames
// later" or a sign that the engine has handled what a test sent it: a timer that fires
// at every frame check loads the exec file FrameTick.exec, and the load manager logs each
// load in the frame's drain, after that frame's input and before its drawing. An event
// that reached the engine before a count was read is therefore read, handled and drawn
// by the time three more lines stand in the log.
#ifndef TESTS_SUPPORT_FRAMECOUNT_H
#define TESTS_SUPPORT_FRAMECOUNT_H

#include <chrono>
#include <cstdio>
#include <string>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/waituntil.h"

class FrameCount
{
public:
    // Writes the timer and its exec file, empty, into the tree.
    explicit FrameCount(const RuntimeTree &Tree) : Tree(Tree)
    {
        Tree.Write("Data/Base/Timer/FrameTick.Tim",
                   TimerFile("FrameTick", 0, -1, 0, "MANAGER_LOAD_LOAD", "FrameTick.exec"));
        Tree.Write(ExecFile, "");
    }

    // The start-up line that starts the count. Spelled out, so that tests with their own
    // Action helpers can include this file.
    static std::string StartUp()
    {
        return "<Action><IDMessage>MANAGER_TIME_LOAD<#IDMessage><Number Param>1<#Number Param>"
               "<Param:0>FrameTick<#Param:0><#Action>\n";
    }

    // Frames begun since the count started.
    long Count() const { return CountOf(Tree.KernelLog(), Line); }

    // True once Frames more frames have begun than had when it was called.
    bool WaitFrames(long Frames, int Seconds = WaitSeconds) const
    {
        const long Target = Count() + Frames;
        return WaitUntil([&] { return Count() >= Target; }, Seconds, std::chrono::milliseconds(50));
    }

    // True once what was sent to the engine before the call has been handled and drawn.
    bool WaitHandled(int Seconds = WaitSeconds) const { return WaitFrames(3, Seconds); }

    // From the next frame on, every frame also sends the messages of these action lines
    // (a switch that may be sent again and again). The file is replaced whole, so the
    // engine never reads half of it.
    void SendEveryFrame(const std::string &Actions) const
    {
        Tree.Write(ExecFile + ".new", Actions);
        const std::string Folder = Tree.GetRoot().string() + "/";
        std::rename((Folder + ExecFile + ".new").c_str(), (Folder + ExecFile).c_str());
    }

private:
    const RuntimeTree &Tree;
    const std::string ExecFile = "Data/Base/Exec/FrameTick.exec";
    const std::string Line = "KaCManagerLoad Loading file :FrameTick.exec";
};

#endif
