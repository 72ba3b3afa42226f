// What the widgets read from the engine, set up for their tests: the name table and
// the message queue, a mouse the test moves, and a 1024 x 768 screen. The records are put
// back afterwards, since they point into the fixture.
#ifndef TESTS_OBJECT_OBJECT2D_WINDOWOBJECT_KACWINDOWFIXTURE_H
#define TESTS_OBJECT_OBJECT2D_WINDOWOBJECT_KACWINDOWFIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerinputcommand.h"
#include "object/object2d/windowobject/kacwindowobject.h"
#include "support/enginetree.h"
#include "support/tempdir.h"

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEngineGlobals();
        SharedData->InputInfo.SetMouseState(&Mouse);
        SharedData->RenderInfo.SetScreenWidth(&ScreenWidth);
        SharedData->RenderInfo.SetScreenHeight(&ScreenHeight);
    }
    void TearDown() override
    {
        SharedData->InputInfo = KaCInputInfo();
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->Log.close();
    }

    void MoveMouse(int X, int Y)
    {
        Mouse.WindowX = X;
        Mouse.WindowY = Y;
    }
    // Hands the widget a message with the mouse at (X, Y).
    void Send(KaCWindowObject &Widget, int Id, int X, int Y)
    {
        MoveMouse(X, Y);
        KaCMessage Message(Id);
        Widget.InputMessage(&Message);
    }
    static std::vector<int> Pushed()
    {
        std::vector<int> Ids;
        while (SharedData->FluxMessage.GetSize() > 0)
            Ids.push_back(SharedData->FluxMessage.Pop().GetId());
        return Ids;
    }

    TempDir Folder;
    KaCMouseState Mouse;
    int ScreenWidth = 1024;
    int ScreenHeight = 768;
};

#endif
