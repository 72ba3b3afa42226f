// The engine's side of scripts/bench_compare.sh for the file readers.
//   kacreadtime write FOLDER        writes the compared files (kacbenchfiles.h) into FOLDER
//   kacreadtime model FILE COUNT    loads FILE through LoadModel COUNT times
//   kacreadtime image FILE COUNT    loads FILE through KaCImage::Load COUNT times
// and prints the fastest load in seconds, as the peer programs beside it do.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../kacbenchfiles.h"
#include "loader/kacimageloader.h"

namespace
{
struct KaBenchFile
{
    const char *Name;
    std::string (*Make)();
};

const KaBenchFile Files[] = {
    {"ship.3ds", kabench::Make3DSModel}, {"ship.md2", kabench::MakeMD2Model},
    {"ship.ase", kabench::MakeASEModel}, {"image.jpg", kabench::MakeBenchJPEG},
    {"image.ppm", kabench::MakeBenchPPM},
};

// False when the load failed, so that a broken reader is not timed as a fast one.
bool LoadModelOnce(const std::string &File)
{
    KaCModel *model = LoadModel(File);
    const bool loaded = !model->Meshes.empty();
    kafixture::FreeModel(model);
    return loaded;
}

bool LoadImageOnce(const std::string &File)
{
    KaCImage *image = KaCImage::Load(File);
    const bool loaded = image->Status != -1;
    delete image;
    return loaded;
}

int Time(bool (*Load)(const std::string &), const std::string &File, int Count)
{
    double best = 1e30;
    for (int i = 0; i < Count; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!Load(File))
        {
            std::fprintf(stderr, "kacreadtime: %s did not load\n", File.c_str());
            return 1;
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%.6f\n", best);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && argc == 3)
    {
        for (const KaBenchFile &file : Files)
            std::ofstream(std::string(argv[2]) + "/" + file.Name, std::ios::binary) << file.Make();
        return 0;
    }
    if ((command == "model" || command == "image") && argc == 4)
        return Time(command == "model" ? LoadModelOnce : LoadImageOnce, argv[2], std::max(1, std::atoi(argv[3])));
    std::fprintf(stderr, "usage: kacreadtime write FOLDER | model FILE COUNT | image FILE COUNT\n");
    return 2;
}
