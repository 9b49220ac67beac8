/*
 * Command-line tool that builds the three Turtle texts from its six arguments and writes each into
 * the bundle folder, stopping at the first file it cannot write.
 */
#include "lv2/description/Lv2Description.h"

#include <fstream>
#include <iostream>

// jittle-lv2-description BUNDLE_DIR URI BINARY VERSION VENDOR HOMEPAGE: writes manifest.ttl, dsp.ttl
// and ui.ttl into the bundle.
int main(int argc, char** argv)
{
    if (argc != 7)
    {
        std::cerr << "usage: jittle-lv2-description BUNDLE_DIR URI BINARY VERSION VENDOR HOMEPAGE\n";
        // A wrong argument count returns 2, which keeps it apart from 1, the code for a failed
        // write.
        return 2;
    }
    const std::string folder = argv[1];
    const Lv2Description::BundleFacts facts{argv[2], argv[3], argv[4], argv[5], argv[6]};
    const std::pair<const char*, std::string> files[] = {
        {"manifest.ttl", Lv2Description::manifestTurtle(facts)},
        {"dsp.ttl", Lv2Description::dspTurtle(facts)},
        {"ui.ttl", Lv2Description::uiTurtle(facts)}};
    for (const auto& [name, text] : files)
    {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out << text;
        // A file that failed to open leaves the stream failed, so this one check also catches that
        // case.
        if (!out.flush())
        {
            std::cerr << "cannot write " << folder << "/" << name << "\n";
            return 1;
        }
    }
    return 0;
}
