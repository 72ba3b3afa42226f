// The content files that led to a message. An object read from a file that sends
// messages of its own (an action area, a timer, an interface's zones) is loaded while
// some message is handled: its chain is that message's chain followed by its own file,
// and every message it sends carries it. An exec file's messages carry the chain of the
// message that loaded it followed by the exec file, and whatever a handled message
// pushes in turn carries its chain too (see KaCFluxMessage). A file met again on the
// chain of the message being handled is being loaded once more by its own messages.
// Never changed once made: a copy costs a pointer.
#ifndef KACLOADCHAIN_H
#define KACLOADCHAIN_H

#include <memory>
#include <string>

class KaCLoadChain
{
public:
    // One name for a file however the path to it is spelt.
    static std::string Identity(const std::string &Path);

    bool Empty() const { return Last == nullptr; }
    // True when File (an identity) is on the chain.
    bool Holds(const std::string &File) const;
    // This chain followed by File (an identity), the file of an object or of an exec file.
    KaCLoadChain With(const std::string &File) const;
    KaCLoadChain WithExecFile(const std::string &File) const;
    // This chain followed by those files of Later it does not hold yet.
    KaCLoadChain Then(const KaCLoadChain &Later) const;
    // The same chain without its exec files.
    KaCLoadChain WithoutExecFiles() const;

private:
    struct Link
    {
        std::string File;
        bool ExecFile;
        std::shared_ptr<const Link> Earlier;
    };

    KaCLoadChain Append(const Link &Each) const;
    // Walks the links from the first file to the last.
    template <class Visit>
    void ForEachLink(const Visit &Call) const;

    std::shared_ptr<const Link> Last;
};

#endif
