/*
 * Loads, saves, draws and hit-tests a screen overlay. LoadFile opens the file and reads its
 * identity through the shared 2D helpers, then asks the load manager to admit it. It gathers every
 * key and zone into locals and commits them together. SaveFile writes them back in the same key
 * order. Zone actions are mouse message names in the file and message-table ids in memory, mapped
 * both ways by the two helpers below. CheckZones takes an incoming mouse message id and pushes the
 * messages of matching zones with the chain recorded at load.
 */
#include "object/object2d/kacinterface.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerload.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"

using namespace Kalvadan;

namespace
{
const char *const InterfaceExtension = ".int";
const char *const OutlineMaterial = "MATERIAL_WHITE";

// Without a loaded message table, every action name becomes 0.
int MouseActionId(const std::string &Name)
{
    return MessageTable != nullptr ? MessageTable->GetId(GROUP_MOUSE, Name) : 0;
}

// Without a loaded message table, every action is saved as an empty string.
std::string MouseActionName(int Id)
{
    return MessageTable != nullptr ? MessageTable->GetName(GROUP_MOUSE, Id) : std::string();
}
}

// Example: Position (10, 20) and Size (30, 5) accept X in (10, 40) and Y in (20, 25), ends
// excluded.
bool KaCActionZone::Contains(float X, float Y) const
{
    return Position.x < X && X < Position.x + Size.x && Position.y < Y && Y < Position.y + Size.y;
}

KaCInterface::KaCInterface()
KA_GUARD_BEGIN
    MaterialName = "MATERIAL_INTERFACE_CAR";
    // The mask name is derived from the picture's only here; a loaded file sets the two names
    // independently.
    MaskMaterialName = MaterialName + "_MASK";
    Visible = true;
    SetName("KaCInterface");
    SetType(KAOBJECT_2D_INTERFACE);
    SetId(-1);
KA_GUARD_END("KaCInterface::KaCInterface(void)")

KaCInterface::KaCInterface(std::string FileName) : KaCInterface()
{
    KA_GUARD_BEGIN
    LoadFile(FileName);
    KA_GUARD_END("KaCInterface::KaCInterface(std::string FileName)")
}

KaCInterface::~KaCInterface()
{
}

// Everything is read into scratch values first, so that a file that fails part way
// changes nothing.
bool KaCInterface::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    KaCFileIn File;
    std::string Name;
    int Kind = GetType();
    // The search uses the current type, which an earlier load may have set from its own file's
    // "Object type".
    OpenContentFile(File, FileName, GetType(), InterfaceExtension, Name, Kind);
    KaCLoadChain Loaded;
    // Admission comes before any key is read; the chain it fills in is stored only after every
    // read has succeeded.
    if (!KaCManagerLoad::AdmitFile(File.FileName, &Loaded))
        return false;
    std::string Material;
    std::string Mask;
    bool Show = true;
    int Count = 0;
    Require(File.ReadString("Material", &Material), File, "Material");
    Require(File.ReadString("Mask", &Mask), File, "Mask");
    Require(File.ReadBool("Show Zone", &Show), File, "Show Zone");
    Require(File.ReadInt("Number Action Zone", &Count), File, "Number Action Zone");
    std::vector<KaCActionZone> Read;
    // A Count of 0 or less reads no zone.
    for (int i = 0; i < Count; ++i)
        Read.push_back(ReadZone(File));
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    MaterialName = Material;
    MaskMaterialName = Mask;
    ShowZones = Show;
    // Zones are appended, not replaced, so loading a second file onto the same interface keeps the
    // earlier zones and adds the new ones.
    Zones.insert(Zones.end(), Read.begin(), Read.end());
    // The chain is replaced, so from now on the messages of earlier zones also carry the newest
    // file's chain.
    Chain = Loaded;
    return true;
    KA_GUARD_END("bool KaCInterface::LoadFile(std::string FileName)")
}

// The four keys of each zone are read in this order, and the action name becomes an id only after
// all four are read.
KaCActionZone KaCInterface::ReadZone(KaCFileIn &File)
{
    KaCActionZone Zone;
    std::string Action;
    Require(File.ReadVec2D("Zone Position", &Zone.Position), File, "Zone Position");
    Require(File.ReadVec2D("Zone Size", &Zone.Size), File, "Zone Size");
    Require(File.ReadString("Zone Action", &Action), File, "Zone Action");
    Require(File.ReadMessage("Zone Message", &Zone.Message), File, "Zone Message");
    Zone.Action = MouseActionId(Action);
    return Zone;
}

bool KaCInterface::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveContentFile(FileName, InterfaceExtension, "KaCInterface", [this](KaCFileOut &File) {
        // The count written is the vector size, so reading the file back yields exactly these
        // zones; && stops at the first failed write, and a false return makes SaveContentFile log
        // and fail.
        const int Count = static_cast<int>(Zones.size());
        bool Written = File.WriteString("Material", &MaterialName) && File.WriteString("Mask", &MaskMaterialName) &&
                       File.WriteBool("Show Zone", &ShowZones) && File.WriteInt("Number Action Zone", &Count);
        for (const KaCActionZone &Zone : Zones)
            Written = Written && WriteZone(File, Zone);
        return Written;
    });
    KA_GUARD_END("bool KaCInterface::SaveFile(std::string FileName)")
}

// Writes the same four keys in the same order that ReadZone expects.
bool KaCInterface::WriteZone(KaCFileOut &File, const KaCActionZone &Zone)
{
    const std::string Action = MouseActionName(Zone.Action);
    return File.WriteVec2D("Zone Position", &Zone.Position) && File.WriteVec2D("Zone Size", &Zone.Size) &&
           File.WriteString("Zone Action", &Action) && File.WriteMessage("Zone Message", &Zone.Message);
}

void KaCInterface::Draw()
{
    KA_GUARD_BEGIN
    if (!Visible)
        return;
    // Both quads cover the whole screen in pixel units, which relies on the caller's pixel-sized
    // view.
    const float Width = static_cast<float>(SharedData->RenderInfo.GetScreenWidth());
    const float Height = static_cast<float>(SharedData->RenderInfo.GetScreenHeight());
    ApplyMaterial(MaskMaterialName);
    // Mask pass: the result is the scene times the mask colour, so a scene value of 0.8 under a
    // 0.5 mask becomes 0.4.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_BLEND);
    DrawPictureQuad(0.0f, 0.0f, Width, Height);
    ApplyMaterial(MaterialName);
    // Picture pass: the picture is added, so 0.4 plus a picture value of 0.3 gives 0.7, and black
    // in the picture leaves the scene as it is.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    DrawPictureQuad(0.0f, 0.0f, Width, Height);
    glDisable(GL_BLEND);
    // The outline material is applied even when zones are hidden, so the GL state after Draw does
    // not depend on ShowZones.
    ApplyMaterial(OutlineMaterial);
    if (ShowZones)
        DrawZoneOutlines();
    KA_GUARD_END("void KaCInterface::Draw(void)")
}

// Without a material manager, whatever material is bound stays in use and drawing goes ahead.
void KaCInterface::ApplyMaterial(const std::string &Name)
{
    KaCManagerMaterial *Materials = GET_MANAGER_MATERIAL;
    if (Materials != nullptr)
        Materials->SetCurrentObject(Name);
}

// Each outline is a closed strip of five vertices, the last repeating the first, in the same
// coordinates that Contains tests.
void KaCInterface::DrawZoneOutlines() const
{
    for (const KaCActionZone &Zone : Zones)
    {
        const float x = Zone.Position.x;
        const float y = Zone.Position.y;
        const float w = Zone.Size.x;
        const float h = Zone.Size.y;
        glBegin(GL_LINE_STRIP);
        glVertex2f(x, y);
        glVertex2f(x, y + h);
        glVertex2f(x + w, y + h);
        glVertex2f(x + w, y);
        glVertex2f(x, y);
        glEnd();
    }
}

void KaCInterface::CheckZones(int MessageId)
{
    KA_GUARD_BEGIN
    const KaCMouseState *Mouse = SharedData->InputInfo.GetMouseState();
    if (Mouse == nullptr)
        return;
    // Mouse window coordinates are compared directly with zone coordinates, so zones are in window
    // pixels at the current resolution.
    const float X = static_cast<float>(Mouse->WindowX);
    const float Y = static_cast<float>(Mouse->WindowY);
    // Overlapping zones waiting for the same action all fire, each pushing its own message.
    for (const KaCActionZone &Zone : Zones)
    {
        if (Zone.Action != MessageId || !Zone.Contains(X, Y))
            continue;
        // The stamp goes on a copy, so the stored zone message keeps its own origin.
        KaCMessage Pushed(Zone.Message);
        Pushed.SetOrigin(MESSAGE_ORIGIN_INTERFACE);
        SharedData->FluxMessage.Push(Pushed, Chain);
    }
    KA_GUARD_END("void KaCInterface::CheckZones(int MessageId)")
}

void KaCInterface::AddActionZone(KaCVec2D Position, KaCVec2D Size, KaCMessage Message, int Action)
{
    KaCActionZone Zone;
    Zone.Position = Position;
    Zone.Size = Size;
    Zone.Message = Message;
    Zone.Action = Action;
    AddActionZone(Zone);
}

// No duplicate check; an added zone pushes with the chain of the last successful load.
void KaCInterface::AddActionZone(KaCActionZone Zone)
{
    Zones.push_back(Zone);
}
