// A working tree for the camera-driven scene objects: bin/ is the working folder, an id
// manager and an object path manager stand in their slots, and helpers write tagged-line
// files and the nested vector and message values they hold.
#ifndef TESTS_OBJECT_OBJECT3D_KACSCENEFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_KACSCENEFIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include "manager/kacdatapackfixture.h"
#include "math/kacvec3d.h"

typedef std::vector<std::pair<std::string, std::string>> TaggedLines;

inline std::string Tagged(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">";
}

inline std::string Vec(float x, float y, float z)
{
    return Tagged("X", std::to_string(x)) + Tagged("Y", std::to_string(y)) + Tagged("Z", std::to_string(z));
}

// A message value: its name and its parameters as texts.
inline std::string Message(const std::string &Name, const std::vector<std::string> &Parameters = {})
{
    std::string Text = Tagged("IDMessage", Name) + Tagged("Number Param", std::to_string(Parameters.size()));
    for (size_t i = 0; i < Parameters.size(); ++i)
        Text += Tagged("Param:" + std::to_string(i), Parameters[i]);
    return Text;
}

class SceneFixture : public DataPackFixture
{
protected:
    // One tagged line per entry, relative to the tree's root.
    void WriteTagged(const std::string &Relative, const TaggedLines &Lines) const
    {
        std::string Content;
        for (const auto &Line : Lines)
            Content += Tagged(Line.first, Line.second) + "\n";
        Write(Relative, Content);
    }
};

#endif
