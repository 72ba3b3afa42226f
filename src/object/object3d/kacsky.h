// Common base of the sky box, dome and plane: the camera-centre flag and the size every
// sky file starts with, the drawing set-up they share (unlit, white, around the current
// camera) and the file and material steps of their readers and writers. Draws nothing
// itself.
#ifndef KACSKY_H
#define KACSKY_H

#include <functional>
#include <string>

#include "object/object3d/kacobject3d.h"

class KaCFileIn;
class KaCFileOut;

class KaCSky : public KaCObject3D
{
public:
    KaCSky();
    ~KaCSky() override {}

    void Draw() override;
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    bool GetCameraCenter() const { return CameraCenter; }
    void SetCameraCenter(bool Center) { CameraCenter = Center; }
    float GetSize() const { return Size; }
    void SetSize(float NewSize) { Size = NewSize; }

protected:
    // Lighting off, white, the modelview pushed and, with camera centre, moved to the
    // current camera's position. The caller pops the matrix.
    void BeginDraw() const;
    // Null while no camera manager stands in its slot or it has no current camera.
    static const KaCVec3D *CurrentCameraPosition();

    // FileName with Extension (".skyb" ...) appended when it holds no ".".
    static std::string WithExtension(std::string FileName, const char *Extension);
    // Finds FileName (Extension appended when it holds no ".") in the search paths of
    // this sky's kind and reads the identity, then ReadKeys; a value the file lacks
    // keeps its field. Throws KaCExpFileNotFound when no search path holds the file.
    void LoadKeys(std::string FileName, const char *Extension, const std::function<void(KaCFileIn &)> &ReadKeys);
    bool WriteIdentity(KaCFileOut &File) const;
    // Writes FileName (Extension appended when it holds no ".") exactly there, with no
    // search path: the identity, then WriteKeys. False when the file does not open, a
    // line is not written or anything throws; nothing leaves.
    bool SaveKeys(std::string FileName, const char *Extension,
                  const std::function<bool(KaCFileOut &)> &WriteKeys) const;

    // Through the material manager; with no manager in its slot nothing happens.
    static void LoadMaterial(const std::string &Name);
    static void ApplyMaterial(const std::string &Name);

    bool CameraCenter;
    float Size;
};

#endif
