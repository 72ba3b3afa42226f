// The ARB assembly program manager (slot MANAGER_SHADER): starts up, and offers Enable
// and Disable for a vertex and a fragment program that nothing in the engine creates.
// Registers no message group and no object. Its source also holds ReadProgramText.
#ifndef KACMANAGERSHADER_H
#define KACMANAGERSHADER_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kacshader.h"

// The whole text of a program file, zero-terminated, in a buffer of 128 bytes a line
// (longer text is cut there); null when the file does not open or has no line.
std::unique_ptr<char[]> ReadProgramText(const std::string &FileName);

class KaCManagerShader : public KaCManagerObject<KaCShader *>
{
public:
    // A later call says so on standard output and returns the existing instance.
    static KaCManagerShader *CreateSingleton(void);

    KaCManagerShader();

    void Init() override;
    void Reset() override;
    void Reload() override;

    bool Add(std::string FileName);
    // Binds and enables the two programs; without the bind entry point or the
    // programs, which nothing fetches or creates, it touches no GL state.
    bool Enable(std::string Name);
    void Disable(void);

private:
    PFNGLBINDPROGRAMARBPROC BindProgram = nullptr;
    GLuint VertexProgram = 0;
    GLuint FragmentProgram = 0;
};

#endif
