/*
 * Checks the shape of a Cg source and lists its parameter names without compiling it. Scan
 * tokenizes the text, requires the brackets to pair and finds the entry's definition. It then
 * reads every named struct in the text before walking the entry's parameter list. Structs come
 * first because a parameter whose type is one of them also yields "Name.member" for each member.
 * Each call starts from empty Structs and ParameterNames.
 */
#include "platform/kaccgsource.h"

#include <cctype>

namespace
{
const char *const Openers = "({[";
const char *const Closers = ")}]";

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Skips a comment starting at At and returns the index after it; At itself when none.
size_t SkipComment(const std::string &Text, size_t At)
{
    // An unterminated block comment runs to the end of the text. A line comment stops at its
    // newline, which Tokenize then skips as whitespace.
    if (Text.compare(At, 2, "//") == 0)
    {
        const size_t End = Text.find('\n', At);
        return End == std::string::npos ? Text.size() : End;
    }
    if (Text.compare(At, 2, "/*") == 0)
    {
        const size_t End = Text.find("*/", At + 2);
        return End == std::string::npos ? Text.size() : End + 2;
    }
    return At;
}

// The declared name and type of one declaration: the last identifier before a
// semantic, a default value or an array size, and the identifier before it.
void NameAndType(const std::vector<std::string> &Declaration, std::string *Name, std::string *Type)
{
    // Example: "uniform float4x4 mvp : POSITION" gives mvp and float4x4, and "float3 pos[4]" stops
    // at "[" and gives pos and float3. A lone "void" gives Name void and an empty Type.
    std::vector<std::string> Words;
    for (const std::string &Token : Declaration)
    {
        if (Token == ":" || Token == "=" || Token == "[")
            break;
        if (IsWordChar(Token[0]) && !std::isdigit(static_cast<unsigned char>(Token[0])))
            Words.push_back(Token);
    }
    *Name = Words.empty() ? std::string() : Words.back();
    *Type = Words.size() < 2 ? std::string() : Words[Words.size() - 2];
}
}

bool KaCCgSource::Scan(const std::string &Text, const std::string &Entry)
{
    Structs.clear();
    ParameterNames.clear();
    const KaCTokens Tokens = Tokenize(Text);
    if (!BracketsPair(Tokens))
        return false;
    const size_t Definition = FindDefinition(Tokens, Entry);
    if (Definition == Tokens.size())
        return false;
    ReadStructs(Tokens);
    // Definition + 1 is the index of the "(" after the entry's name.
    ReadParameters(Tokens, Definition + 1);
    return true;
}

KaCCgSource::KaCTokens KaCCgSource::Tokenize(const std::string &Text)
{
    KaCTokens Tokens;
    size_t At = 0;
    while (At < Text.size())
    {
        const size_t After = SkipComment(Text, At);
        if (After != At)
        {
            At = After;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(Text[At])))
        {
            ++At;
            continue;
        }
        // A run of letters, digits and underscores is one token, and any other non-blank character
        // is a token on its own. "main(V IN) : COLOR {" gives main, (, V, IN, ), :, COLOR, {,
        // while "1.5" gives 1, ., 5.
        size_t End = At + 1;
        if (IsWordChar(Text[At]))
            while (End < Text.size() && IsWordChar(Text[End]))
                ++End;
        Tokens.push_back(Text.substr(At, End - At));
        At = End;
    }
    return Tokens;
}

bool KaCCgSource::BracketsPair(const KaCTokens &Tokens)
{
    // Open is a stack of unmatched openers. A closer must match the top by its position in Openers
    // and Closers, so "( ]" fails at once and "( (" fails at the end.
    std::string Open;
    for (const std::string &Token : Tokens)
    {
        const std::string Opener(Openers), Closer(Closers);
        if (Opener.find(Token) != std::string::npos)
            Open += Token;
        else if (Closer.find(Token) != std::string::npos)
        {
            if (Open.empty() || Opener.find(Open.back()) != Closer.find(Token))
                return false;
            Open.pop_back();
        }
    }
    return Open.empty();
}

bool KaCCgSource::IsIdentifier(const std::string &Token)
{
    return !Token.empty() && IsWordChar(Token[0]) && !std::isdigit(static_cast<unsigned char>(Token[0]));
}

size_t KaCCgSource::Closing(const KaCTokens &Tokens, size_t Open)
{
    int Depth = 0;
    for (size_t At = Open; At < Tokens.size(); ++At)
    {
        if (std::string(Openers).find(Tokens[At]) != std::string::npos)
            ++Depth;
        else if (std::string(Closers).find(Tokens[At]) != std::string::npos && --Depth == 0)
            return At;
    }
    return Tokens.size();
}

std::vector<KaCCgSource::KaCTokens> KaCCgSource::SplitDeclarations(const KaCTokens &Tokens, size_t Begin,
                                                                    size_t End, const std::string &Separator)
{
    std::vector<KaCTokens> Declarations(1);
    int Depth = 0;
    for (size_t At = Begin; At < End; ++At)
    {
        const std::string &Token = Tokens[At];
        if (std::string(Openers).find(Token) != std::string::npos)
            ++Depth;
        else if (std::string(Closers).find(Token) != std::string::npos)
            --Depth;
        // Only a separator at depth 0 splits, so a comma inside parentheses stays in its
        // declaration. A trailing separator, such as a struct's last ";", leaves an empty
        // declaration that callers skip by its empty name.
        if (Depth == 0 && Token == Separator)
            Declarations.emplace_back();
        else
            Declarations.back().push_back(Token);
    }
    return Declarations;
}

void KaCCgSource::ReadStructs(const KaCTokens &Tokens)
{
    for (size_t At = 0; At + 2 < Tokens.size(); ++At)
    {
        // Only "struct Name {" is read, and only one level deep: a member whose type is a struct
        // is listed by its own name.
        if (Tokens[At] != "struct" || !IsIdentifier(Tokens[At + 1]) || Tokens[At + 2] != "{")
            continue;
        KaCStruct Record;
        Record.Name = Tokens[At + 1];
        const size_t End = Closing(Tokens, At + 2);
        for (const KaCTokens &Declaration : SplitDeclarations(Tokens, At + 3, End, ";"))
        {
            std::string Name, Type;
            NameAndType(Declaration, &Name, &Type);
            if (!Name.empty())
                Record.Members.push_back(Name);
        }
        Structs.push_back(Record);
    }
}

// A definition is the entry's name after a return type, its parameter list, an optional
// ": SEMANTIC", then the body's "{".
size_t KaCCgSource::FindDefinition(const KaCTokens &Tokens, const std::string &Entry)
{
    // The name must follow an identifier, so "x = main(" is not a definition, and a prototype
    // ending in ";" is passed over.
    for (size_t At = 1; At + 1 < Tokens.size(); ++At)
    {
        if (Tokens[At] != Entry || Tokens[At + 1] != "(" || !IsIdentifier(Tokens[At - 1]))
            continue;
        size_t After = Closing(Tokens, At + 1) + 1;
        if (After + 1 < Tokens.size() && Tokens[After] == ":" && IsIdentifier(Tokens[After + 1]))
            After += 2;
        if (After < Tokens.size() && Tokens[After] == "{")
            return At;
    }
    return Tokens.size();
}

void KaCCgSource::ReadParameters(const KaCTokens &Tokens, size_t Open)
{
    const size_t End = Closing(Tokens, Open);
    for (const KaCTokens &Declaration : SplitDeclarations(Tokens, Open + 1, End, ","))
    {
        std::string Name, Type;
        NameAndType(Declaration, &Name, &Type);
        // "main()" and "main(void)" add nothing. "in V IN" adds IN, then IN.member for each member
        // of every struct named V.
        if (Name.empty() || Type.empty())
            continue;
        ParameterNames.push_back(Name);
        for (const KaCStruct &Record : Structs)
            if (Record.Name == Type)
                for (const std::string &Member : Record.Members)
                    ParameterNames.push_back(Name + "." + Member);
    }
}
