// A full-screen overlay such as a cockpit frame, read from ".int" files: drawn in two
// passes (the mask material multiplied over the scene, then the picture added on top)
// with rectangular action zones that push their message when the mouse message they
// wait for arrives inside them.
#ifndef KACINTERFACE_H
#define KACINTERFACE_H

#include <string>
#include <vector>

#include "common/kacloadchain.h"
#include "common/kacmessage.h"
#include "math/kacvec2d.h"
#include "object/object2d/kacobject2d.h"

// A zone in window pixels: Position its top-left corner (y downwards), Size its width
// and height. Action is the id of the mouse message that triggers it, 0 for none.
struct KaCActionZone
{
    KaCVec2D Position;
    KaCVec2D Size;
    KaCMessage Message;
    int Action = 0;

    // Strictly inside: a point on an edge is outside, and so is every point of a zone
    // whose width or height is 0 or less.
    bool Contains(float X, float Y) const;
};

class KaCInterface : public KaCObject2D
{
public:
    // Materials "MATERIAL_INTERFACE_CAR" and "MATERIAL_INTERFACE_CAR_MASK", zones shown,
    // no zone, visible; name "KaCInterface", kind KAOBJECT_2D_INTERFACE.
    KaCInterface();
    // The same, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCInterface(std::string FileName);
    ~KaCInterface() override;

    // The caller has entered a 2D view with its origin at the top-left corner. Leaves
    // blending off and "MATERIAL_WHITE" applied; an invisible interface changes nothing.
    void Draw() override;
    // ".int" is appended to a name without a "."; the file comes from the interface
    // search paths (KaCExpFileNotFound). A file that ends before its last key throws
    // KaCExpFileReadError, a line without its key KaCExpStringNotFound; either way the
    // interface keeps what it held. False, reading no more, when the load manager refuses
    // the file (AdmitFile).
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    // Pushes, in list order, the message of every zone whose action is MessageId and
    // that holds the mouse; nothing while no mouse state is published.
    void CheckZones(int MessageId);
    void AddActionZone(KaCVec2D Position, KaCVec2D Size, KaCMessage Message, int Action);
    void AddActionZone(KaCActionZone Zone);

    const std::string &GetMaterialName() const { return MaterialName; }
    const std::string &GetMaskMaterialName() const { return MaskMaterialName; }
    bool GetShowZones() const { return ShowZones; }
    const std::vector<KaCActionZone> &GetZones() const { return Zones; }

private:
    static KaCActionZone ReadZone(KaCFileIn &File);
    static bool WriteZone(KaCFileOut &File, const KaCActionZone &Zone);
    static void ApplyMaterial(const std::string &Name);
    void DrawZoneOutlines() const;

    std::string MaterialName;
    std::string MaskMaterialName;
    bool ShowZones = true;
    std::vector<KaCActionZone> Zones;
    // The files whose objects led to this interface's load, its own last; the messages
    // of its zones carry it.
    KaCLoadChain Chain;
};

#endif
