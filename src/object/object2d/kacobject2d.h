// Base of every object drawn in screen space (interfaces, sprites, loading screens,
// widgets, dialogues, the video texture): a file object with a screen position in
// pixels and a visible flag that each derived class sets and reads as it needs. Also
// the file habits the 2D content files share (extension, search path, identity keys,
// keys that must all be there) and the picture quad.
#ifndef KACOBJECT2D_H
#define KACOBJECT2D_H

#include <functional>
#include <string>

#include "math/kacvec2d.h"
#include "object/kacfileobject.h"

class KaCFileIn;
class KaCFileOut;

class KaCObject2D : public KaCFileObject
{
public:
    // Position (0, 0), name "KaCObject2D", kind KAOBJECT_2D; not visible until the
    // derived class says so.
    KaCObject2D();
    ~KaCObject2D() override;

    void SetVisible(bool visible) { Visible = visible; }
    bool GetVisible() const { return Visible; }
    KaCVec2D GetPosition() const { return Position; }

    // One GL_QUADS quad from (Left, Top) to (Right, Bottom) in a view whose y grows
    // downwards, corners top-left, bottom-left, bottom-right, top-right: the top-left
    // corner takes texture row t = 1, so a picture stands upright.
    static void DrawPictureQuad(float Left, float Top, float Right, float Bottom);

protected:
    // Opens FileName (Extension appended when the name holds no ".") in the search
    // paths of this object's kind and reads "Object name" and "Object type" into Name
    // and Kind, which the caller stores once the rest has been read too.
    static void OpenContentFile(KaCFileIn &File, std::string FileName, Kalvadan::KaObject SearchKind,
                                const char *Extension, std::string &Name, int &Kind);
    // A read that found no line: the file ends before Key, and nothing of it is kept.
    static void Require(bool Read, const KaCFileIn &File, const std::string &Key);
    // Writes "Object name", "Object type" and then WriteKeys to FileName (Extension
    // appended when the name holds no "."), with no search path. On any failure writes
    // "Error " + ClassName + "::SaveFile " + the file name to the log (no line end) and
    // answers false.
    bool SaveContentFile(std::string FileName, const char *Extension, const char *ClassName,
                         const std::function<bool(KaCFileOut &)> &WriteKeys) const;

    KaCVec2D Position;
    bool Visible = false;
};

#endif
