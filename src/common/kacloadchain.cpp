/*
 * Keeps each chain as a list of links that point back from the newest file, so extending a chain
 * shares every earlier link and copies none of them. Holds walks from the newest link to the
 * oldest. ForEachLink gathers the links and then visits them oldest first, so Then and
 * WithoutExecFiles rebuild chains in their first order.
 */
#include "common/kacloadchain.h"

#include <filesystem>
#include <system_error>
#include <vector>

std::string KaCLoadChain::Identity(const std::string &Path)
{
    std::error_code Failure;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so
    // "a/./b.txt" and "a/b.txt" get the same identity; on any error the path is kept as it was
    // given.
    const std::filesystem::path Canonical = std::filesystem::weakly_canonical(Path, Failure);
    return Failure ? Path : Canonical.string();
}

bool KaCLoadChain::Holds(const std::string &File) const
{
    for (const Link *Each = Last.get(); Each != nullptr; Each = Each->Earlier.get())
        if (Each->File == File)
            return true;
    return false;
}

KaCLoadChain KaCLoadChain::With(const std::string &File) const
{
    return Append(Link{File, false, nullptr});
}

KaCLoadChain KaCLoadChain::WithExecFile(const std::string &File) const
{
    return Append(Link{File, true, nullptr});
}

KaCLoadChain KaCLoadChain::Append(const Link &Each) const
{
    KaCLoadChain Longer;
    // The new link points at this chain's last link, so this chain is left unchanged and both
    // chains share the links before it.
    Longer.Last = std::make_shared<const Link>(Link{Each.File, Each.ExecFile, Last});
    return Longer;
}

template <class Visit>
void KaCLoadChain::ForEachLink(const Visit &Call) const
{
    std::vector<const Link *> Links;
    for (const Link *Each = Last.get(); Each != nullptr; Each = Each->Earlier.get())
        Links.push_back(Each);
    for (auto Each = Links.rbegin(); Each != Links.rend(); ++Each)
        Call(**Each);
}

KaCLoadChain KaCLoadChain::Then(const KaCLoadChain &Later) const
{
    if (Empty())
        return Later;
    // Later made from this chain starts with it already.
    for (const Link *Each = Later.Last.get(); Each != nullptr; Each = Each->Earlier.get())
        if (Each == Last.get())
            return Later;
    KaCLoadChain Result = *this;
    // Otherwise Later's files are added oldest first, skipping the ones already held: A,B then B,C
    // gives A,B,C. Each added link keeps its exec flag.
    Later.ForEachLink([&](const Link &Each) {
        if (!Result.Holds(Each.File))
            Result = Result.Append(Each);
    });
    return Result;
}

KaCLoadChain KaCLoadChain::WithoutExecFiles() const
{
    KaCLoadChain Result;
    ForEachLink([&](const Link &Each) {
        if (!Each.ExecFile)
            Result = Result.Append(Each);
    });
    return Result;
}
