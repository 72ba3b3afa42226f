// The dialogue manager, the game's only manager (the game engine's table, not the
// kernel's): loads dialogues on GAME_MANAGER_DIALOGUE_LOAD, shows the current one's
// current sub-dialogue in a window along the bottom of the screen, and on the keys 1 to 6
// pushes the chosen answer's message. The game engine hands it every message.
#ifndef KACGAMEMANAGERDIALOGUE_H
#define KACGAMEMANAGERDIALOGUE_H

#include <memory>
#include <vector>

#include "gameengine/kacgamedialogue.h"
#include "manager/managerobject/kacmanagerobject.h"

class KaCWindow;
class KaCWindowObject;

// The origin of the answers' messages: answer keys that come from a dialogue are
// ignored, so that an answer whose message is itself an answer key cannot loop.
constexpr int MESSAGE_ORIGIN_DIALOGUE = 1100;

class KaCGameManagerDialogue : public KaCManagerObject<KaCGameDialogue *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCGameManagerDialogue *CreateSingleton(void);

    KaCGameManagerDialogue();
    ~KaCGameManagerDialogue() override;

    void Init() override;
    // Forgets the dialogues; the window and what it shows stay.
    void Reset() override;
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override {}

    // Reads the file into a new dialogue, files it and makes it current. A file that
    // cannot be read, or whose start sub-dialogue is not one of its own, files nothing:
    // -1, with a log line that names the file.
    Kalvadan::KaId LoadDialogue(std::string FileName);
    // Builds the window if it is not there, then shows the current sub-dialogue in it.
    void ReBuildWindow(void);
    void BuildWindow(void);

    // The dialogue window while the window GUI manager still holds it, else null: the
    // window GUI frees a window its close button closes.
    KaCWindow *GetWindow(void) const;
    Kalvadan::KaId GetWindowId() const { return WindowId; }

private:
    void LoadMessage(const KaCMessage &Message);
    void SetCurrentItems(const KaCMessage &Message);
    // Answer Number (1 to 6) of the current sub-dialogue.
    void Answer(int Number);
    // The log line of a sub-dialogue index that the file does not hold.
    static void ReportOutside(const std::string &FileName, const char *What, int Index, int Count);
    void FocusWindow(void);
    void MakeWindowCurrent(void);
    // A widget of the content, kept until the next rebuild empties the content.
    template <class Widget>
    Widget *NewContent(void);
    void AddPortrait(KaCWindow &Window, const KaCSubDialogue &Shown);
    void AddLines(KaCWindow &Window, const KaCSubDialogue &Shown);

    Kalvadan::KaId WindowId = -1;
    bool WindowBuilt = false;
    // The content the last rebuild made; only the window's content container lists it.
    std::vector<std::unique_ptr<KaCWindowObject>> Content;
};

#endif
