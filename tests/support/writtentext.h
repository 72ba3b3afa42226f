// Records the texts the engine queues through the shared data's on-screen writers, for
// tests that check what a step writes, where and in which colour. Install RecordText
// as SharedData->WriteOnScreen (or WriteDirectOnScreen) and read WrittenTexts.
#ifndef TESTS_SUPPORT_WRITTENTEXT_H
#define TESTS_SUPPORT_WRITTENTEXT_H

#include <string>
#include <vector>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

struct WrittenText
{
    float X, Y;
    std::string Text;
    int Set;
    float Size;
    std::string Font;
    float Red, Green, Blue;
};

inline std::vector<WrittenText> WrittenTexts;

inline void RecordText(KaCVec2D &Position, std::string Text, int Set, float Size, std::string Font, KaCVec3D Color)
{
    WrittenTexts.push_back({Position.GetX(), Position.GetY(), Text, Set, Size, Font, Color.GetX(), Color.GetY(),
                            Color.GetZ()});
}

#endif
