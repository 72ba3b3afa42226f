// The object path manager (slot MANAGER_OBJECTPATH): reads the data packs of
// "../Config/DataPack.cfg" and each pack's "ObjectPath.cfg" at start-up, keeps one
// search-path record per object kind, finds a file's full path for its kind and the kind
// of an extension. Answers the kernel messages; KERNEL_RESET forgets every record.
#ifndef KACMANAGEROBJECTPATH_H
#define KACMANAGEROBJECTPATH_H

#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/kacobjectpath.h"

class KaCManagerObjectPath : public KaCManagerObject<KaCObjectPath *>
{
public:
    // A later call throws KaCExpSingletonCreation.
    static KaCManagerObjectPath *CreateSingleton(void);

    KaCManagerObjectPath();

    // Reset, Reload and Draw are the template's: Reset forgets every record.
    void Init() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    void Load();
    // The first entry of a kind fixes its extension; later ones only add a prefix.
    void AddObjectPath(Kalvadan::KaObject ObjectType, std::string ObjectPath, std::string Extension);
    // Empty when the kind has no record.
    std::vector<std::string> GetObjectPathList(Kalvadan::KaObject ObjectType);
    // The first prefix + FileName that opens; KaCExpFileNotFound when none does.
    std::string GetObjectFilePath(Kalvadan::KaObject ObjectType, std::string FileName);
    // The same search, answering the prefix that held the file.
    std::string GetFilePath(Kalvadan::KaObject ObjectType, std::string FileName);
    // Letter case aside; -1 when no kind has the extension.
    Kalvadan::KaObject GetObjectTypeByExtension(std::string Extension);

    // How every loader finds its content file: GetObjectFilePath of the manager in its
    // slot, and KaCExpFileNotFound with FileName alone when the slot is empty.
    static std::string FindObjectFile(Kalvadan::KaObject ObjectType, const std::string &FileName);
    // The same for the folder that holds the file (GetFilePath).
    static std::string FindObjectFolder(Kalvadan::KaObject ObjectType, const std::string &FileName);

private:
    void LoadPack(const std::string &PackName);
    // The index of the first prefix under which FileName opens, or -1.
    static int FindPrefix(const std::vector<std::string> &Prefixes, const std::string &FileName);
    static KaCManagerObjectPath &InSlot(const std::string &FileName);
};

#endif
