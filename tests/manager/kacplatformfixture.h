// A working folder for the platform managers' tests: bin/ is the working directory with
// Config/ beside it, the blackboard's log on bin/Kernel.log, the name table, an empty
// message queue and console, and the render and input records put back afterwards.
#ifndef TESTS_MANAGER_KACPLATFORMFIXTURE_H
#define TESTS_MANAGER_KACPLATFORMFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "common/kacshareddata.h"
#include "support/enginetree.h"

class PlatformFixture : public EngineTreeFixture
{
protected:
    // The records point into managers that die with the test.
    void TearDown() override
    {
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->InputInfo = KaCInputInfo();
        EngineTreeFixture::TearDown();
    }

    void WriteConfig(const std::string &Name, const std::string &Content) const { Write("Config/" + Name, Content); }
};

#endif
