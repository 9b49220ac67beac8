#pragma once

#include <string>

// The bundle's Turtle files, written at build time from the parameter table and the port layout the
// binary uses, so that the description and the binary cannot drift apart.
namespace Lv2Description
{
struct BundleFacts
{
    std::string uri;     // the plug-in's URI
    std::string binary;  // the binary's file name inside the bundle
    std::string version; // "MAJOR.MINOR.MICRO"
    std::string vendor;  // the maker's name
    std::string vendorHomepage;
};

std::string manifestTurtle(const BundleFacts& facts);
std::string dspTurtle(const BundleFacts& facts);
std::string uiTurtle(const BundleFacts& facts);
} // namespace Lv2Description
