// The console manager (slot MANAGER_CONSOL): the drop-down panel, its command line with
// history, completion and aliases, and the output lines. Level 0: it takes typed keys
// while shown; its Draw is the console step of the output manager's render pass.
#ifndef KACMANAGERCONSOL_H
#define KACMANAGERCONSOL_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "manager/kacmanager.h"

// An alias word and the message it sends; only the message's id is used when it fires.
struct KaCConsolAlias
{
    std::string AliasString;
    KaCMessage Message;
};

class KaCManagerConsol : public KaCManager
{
public:
    // A second call while the console exists throws KaCExpSingletonCreation.
    static KaCManagerConsol *CreateSingleton(void);

    KaCManagerConsol();

    void Init() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // A text already taken, letter case aside, adds nothing and says so in the output.
    void AddAlias(std::string AliasString, KaCMessage Message);
    void RemoveAlias(std::string AliasString);
    void ExecuteCommand(void);
    // Every failure inside leaves as KaCExpDraw.
    void Draw(void);

    // Stops with the oldest line at the bottom of the panel.
    void ScrollUp()
    {
        if (static_cast<size_t>(ScrollOffset) + 1 < OutputLines.size())
            ++ScrollOffset;
    }
    void ScrollDown()
    {
        if (ScrollOffset > 0)
            --ScrollOffset;
    }

    int GetDisplayState() const { return DisplayState; }
    int GetEdge() const { return Edge; }
    int GetSlideTarget() const { return SlideTarget; }
    int GetScrollOffset() const { return ScrollOffset; }
    int GetHistoryPosition() const { return HistoryPosition; }
    int GetCursorOffset() const { return CursorOffset; }
    bool GetCursorMode() const { return CursorMode; }
    bool GetPickPending() const { return PickPending; }
    bool GetListShown() const { return ListShown != 0; }
    const std::string &GetCommandLine() const { return CommandLine; }
    const std::vector<std::string> &GetHistory() const { return History; }
    const std::vector<std::string> &GetOutputLines() const { return OutputLines; }
    const std::vector<std::string> &GetCompletionList() const { return CompletionList; }
    const std::vector<KaCConsolAlias> &GetAliases() const { return Aliases; }

protected:
    // KERNEL_RESET and KERNEL_RELOAD only say so in the console's own output.
    void KernelReset() override { ResetBanner(); }
    void KernelReload() override { ReloadBanner(); }

private:
    // The by-id handlers of InputMessage.
    void HandleById(IDMessage Id);
    void ResetBanner(void);
    void ReloadBanner(void);
    void NextState(void);
    void Clear(void);
    void Enter(void);
    void Backspace(void);
    void CursorLeft(void);
    void CursorRight(void);
    void HistoryBack(void);
    void HistoryForward(void);
    void PageUp(void);
    void PageDown(void);
    void Complete(void);

    void TypeKey(KaCMessage *MessagePtr);
    void InsertText(const std::string &Text);
    void PickEntry(void);
    void SendMessage(const KaCMessage &Message, bool Logged);
    void AddBanner(const char *Middle);

    void TakeConsoleLines(void);
    void Slide(void);
    void DrawPanel(void);
    void DrawBackground(int Width, int Height);
    void DrawTexts(int Width);
    void DrawOutputLines(void);

    int16_t ListShown = 0;
    int DisplayState = 0;
    std::vector<std::string> CompletionList;
    std::string CommandLine;
    std::vector<std::string> History;
    int HistoryPosition = 0;
    int ScrollOffset = 0;
    int Edge = 0;
    int SlideStart = 0;
    int SlideTarget = 0;
    int SlideSteps = 50;
    bool PickPending = false;
    bool CursorMode = false;
    int CursorOffset = 1;
    std::vector<std::string> OutputLines;
    std::vector<KaCConsolAlias> Aliases;
};

#endif
