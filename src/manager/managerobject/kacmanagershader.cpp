/*
 * Holds a reader for program text and the manager that binds ARB vertex and fragment programs.
 * ReadProgramText reads a whole file and copies it into a buffer whose size is set by the number
 * of lines. Enable binds through the stored entry point only when it and both program names are
 * set. Disable switches both program targets off unconditionally.
 */
#include "manager/managerobject/kacmanagershader.h"

#include <algorithm>
#include <cstring>

#include "common/kaccallstack.h"
#include "common/kacfileread.h"
#include "common/kacshareddata.h"

namespace
{
// The buffer allowed for each line of program text.
const size_t BytesPerLine = 128;
}

std::unique_ptr<char[]> ReadProgramText(const std::string &FileName)
{
    KA_GUARD_BEGIN
    std::string Whole;
    if (ReadFileText(FileName, Whole) != FILE_READ)
        return nullptr;
    // A last line without its line feed is a line too.
    const size_t Lines = std::count(Whole.begin(), Whole.end(), '\n') + (!Whole.empty() && Whole.back() != '\n');
    // An empty file counts 0 lines and gives null.
    if (Lines == 0)
        return nullptr;
    // One more byte than the lines' share, so the terminator never falls outside.
    const size_t Size = Lines * BytesPerLine;
    // With 3 lines and 500 bytes, Size and Kept are both 384, the buffer holds 385 and Text[384]
    // ends it; with 3 lines and 100 bytes, Kept is 100 and Text[100] ends it.
    const size_t Kept = std::min(Size, Whole.size());
    std::unique_ptr<char[]> Text(new char[Size + 1]);
    std::memcpy(Text.get(), Whole.data(), Kept);
    Text[Kept] = '\0';
    return Text;
    KA_GUARD_END("std::unique_ptr<char[]> ReadProgramText(const std::string &FileName)")
}

KaCManagerShader *KaCManagerShader::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerShader>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerShader* KaCManagerShader::CreateSingleton(void)")
}

KaCManagerShader::KaCManagerShader()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerShader"))
KA_GUARD_END("KaCManagerShader::KaCManagerShader(void)")

void KaCManagerShader::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCShader *>::Init();
    SetPriority(2);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerShader::Init(void)")
}

void KaCManagerShader::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerShader::Reset(void)")
}

void KaCManagerShader::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerShader::Reload(void)")
}

bool KaCManagerShader::Add(std::string FileName)
{
    KA_GUARD_BEGIN
    return true;
    KA_GUARD_END("bool KaCManagerShader::Add(std::string FileName)")
}

bool KaCManagerShader::Enable(std::string Name)
{
    KA_GUARD_BEGIN
    if (BindProgram == nullptr || VertexProgram == 0 || FragmentProgram == 0)
        return true;
    BindProgram(GL_VERTEX_PROGRAM_ARB, VertexProgram);
    glEnable(GL_VERTEX_PROGRAM_ARB);
    BindProgram(GL_FRAGMENT_PROGRAM_ARB, FragmentProgram);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    return true;
    KA_GUARD_END("bool KaCManagerShader::Enable(std::string Name)")
}

void KaCManagerShader::Disable(void)
{
    KA_GUARD_BEGIN
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    KA_GUARD_END("void KaCManagerShader::Disable(void)")
}
