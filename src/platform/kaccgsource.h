// The shape check of a Cg source for our Cg stand-in: comments aside, its brackets pair
// up and it defines the entry function; the entry's parameters, and the members of those
// whose type is a struct of the source ("IN.position"), are the program's parameters.
#ifndef KACCGSOURCE_H
#define KACCGSOURCE_H

#include <string>
#include <vector>

class KaCCgSource
{
public:
    // False when the brackets do not pair up or no function Entry is defined; the
    // parameter names are then empty.
    bool Scan(const std::string &Text, const std::string &Entry);
    const std::vector<std::string> &GetParameterNames() const { return ParameterNames; }

private:
    typedef std::vector<std::string> KaCTokens;

    static KaCTokens Tokenize(const std::string &Text);
    static bool BracketsPair(const KaCTokens &Tokens);
    static bool IsIdentifier(const std::string &Token);
    // The index of the bracket that closes the one at Open.
    static size_t Closing(const KaCTokens &Tokens, size_t Open);
    // The declared name of each ';' or ',' separated declaration in [Begin, End).
    static std::vector<KaCTokens> SplitDeclarations(const KaCTokens &Tokens, size_t Begin, size_t End,
                                                    const std::string &Separator);
    void ReadStructs(const KaCTokens &Tokens);
    // The index of Entry's name in its definition, or Tokens.size().
    static size_t FindDefinition(const KaCTokens &Tokens, const std::string &Entry);
    void ReadParameters(const KaCTokens &Tokens, size_t Open);

    struct KaCStruct
    {
        std::string Name;
        std::vector<std::string> Members;
    };
    std::vector<KaCStruct> Structs;
    std::vector<std::string> ParameterNames;
};

#endif
