/*
 * Checks that saving, loading and deleting presets never reach past the user folder, and that
 * input which is not a valid preset changes nothing. Names with path characters, symbolic links in
 * either direction, paths that keep "..", malformed or oversized XML, and POSIX FIFOs and device
 * nodes are each tried in turn. The helpers list every file below a folder without following
 * links, make symbolic links, and build unfolded paths. Each test compares the state before and
 * after: files on disk, live values, preset name, factory flag and snapshot.
 */
#include "PresetTestSupport.h"
#include "presets/PresetNaming.h"
#include "state/PresetDocument.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace
{
// Lists every file below the folder at any depth, without following links, so a link that points
// outside is not walked into. The paths are sorted case-sensitively.
juce::StringArray allFilesBelow(const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        paths.add(file.getFullPathName());
    paths.sort(false);
    return paths;
}

// Creates the parent folder first, so a link can go into a folder that does not exist yet. It uses
// EXPECT rather than ASSERT because gtest's ASSERT needs a function that returns void.
juce::File makeLink(const juce::File& linkFile, const juce::String& target)
{
    linkFile.getParentDirectory().createDirectory();
    EXPECT_TRUE(juce::File::createSymbolicLink(linkFile, target, false)) << linkFile.getFullPathName();
    return linkFile;
}

// Windows makes symbolic links only for an administrator or in developer mode, and Wine makes none.
#ifdef _WIN32
#define skipWithoutSymbolicLinks() GTEST_SKIP() << "symbolic links need a privilege on Windows"
#else
// Outside Windows the macro expands to nothing, and the tests run.
#define skipWithoutSymbolicLinks()
#endif

// A path kept exactly as written, without the lexical ".." folding that juce::File applies.
juce::File unfoldedPath(const juce::String& path)
{
    // The ".." therefore reaches deleteUserPreset as written, so the delete has to resolve it
    // itself.
    return juce::File::createFileWithoutCheckingPath(path);
}
} // namespace

TEST_F(PresetTest, NoPresetNameWritesOutsideTheUserFolder)
{
    struct NameCase
    {
        juce::String name;
        juce::String expectedFileName; // empty: nothing is written
    };
    // Slashes, backslashes and characters such as ":*?\"<>|" are dropped, and dots and "~" are
    // kept: "../../x" becomes "....x". A name left with nothing, with only dots and blanks, or
    // with only dropped characters writes no file.
    const std::vector<NameCase> cases{
        {"../../x", "....x.xml"},
        {"a/b", "ab.xml"},
        {"a\\b", "ab.xml"},
        {"/etc/passwd", "etcpasswd.xml"},
        {"~", "~.xml"},
        {"~/x", "~x.xml"},
        {"..", {}},
        {".", {}},
        {". . .", {}},
        {"/", {}},
        {"../..", {}},
        {":*?\"<>|", {}},
        {juce::String::repeatedString("a", 300), juce::String::repeatedString("a", 128) + ".xml"},
        // 128 two-byte characters exceed what a file name may hold: the write fails, nothing lands.
        {juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), 300), {}},
    };

    processor->presets.ensureFactoryPresets();
    const auto before = allFilesBelow(home);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.substring(0, 20).quoted());
        const auto written = processor->presets.saveUserPreset(c.name);
        // An empty expected name means the save must return an empty File and write nothing.
        if (c.expectedFileName.isEmpty())
        {
            EXPECT_EQ(written, juce::File());
            continue;
        }
        // The full path is compared as a string, so the file must sit directly in the user folder
        // under exactly this name.
        EXPECT_EQ(written.getFullPathName(),
                  userFolder().getFullPathName() + juce::File::getSeparatorString() + c.expectedFileName);
        EXPECT_TRUE(written.existsAsFile());
        // The display name is the trimmed original with its slashes and dots, not the file-name
        // form.
        EXPECT_EQ(processor->presets.getPresetName(), c.name.trim()) << "the display name is kept whole";
    }

    // Every file added anywhere below home must have the user folder as its direct parent.
    for (const auto& path : allFilesBelow(home))
    {
        if (!before.contains(path))
        {
            EXPECT_EQ(juce::File(path).getParentDirectory(), userFolder()) << path;
        }
    }
}

TEST_F(PresetTest, SavingOverALinkReplacesTheLinkNotWhatItPointsAt)
{
    skipWithoutSymbolicLinks();
    const auto outsideFile = writeText(home.getChildFile("outside/keep.txt"), "keep");
    const auto linked = makeLink(userFolder().getChildFile("Linked.xml"), outsideFile.getFullPathName());

    // The save returns the link's own path.
    EXPECT_EQ(processor->presets.saveUserPreset("Linked"), linked);

    // The target outside keeps its text, and the link is replaced by a regular file holding the
    // preset.
    EXPECT_EQ(outsideFile.loadFileAsString(), "keep");
    EXPECT_FALSE(linked.isSymbolicLink());
    EXPECT_TRUE(linked.loadFileAsString().contains("<JittleState"));
}

TEST_F(PresetTest, DeleteOnlyEverRemovesAFileInsideTheUserFolder)
{
    skipWithoutSymbolicLinks();
    processor->presets.ensureFactoryPresets();
    const auto outside = home.getChildFile("outside");
    const auto victim = writeText(outside.getChildFile("victim.xml"), presetText({}));
    writeText(outside.getChildFile("deep/placeholder.txt"), "x");
    const auto factoryInit = factoryFile("Init");
    userFolder().createDirectory();

    struct DeleteCase
    {
        const char* what;
        juce::File target;
    };
    const auto user = userFolder().getFullPathName();
    // Links inside the user folder that point out, to a file outside, to a factory file, to the
    // factory folder and to an outside folder.
    const auto linkToVictim = makeLink(userFolder().getChildFile("link.xml"), victim.getFullPathName());
    const auto linkToFactoryFile =
        makeLink(userFolder().getChildFile("init-link.xml"), factoryInit.getFullPathName());
    const auto linkToFactoryFolder =
        makeLink(userFolder().getChildFile("factory-dir"), factoryFolder().getFullPathName());
    const auto linkToOutsideFolder =
        makeLink(userFolder().getChildFile("deep-link"), outside.getChildFile("deep").getFullPathName());

    // Each case names a path that lies inside the user folder by its text but whose real target is
    // outside it, or that is the folder itself. Every one must be refused.
    const std::vector<DeleteCase> refused{
        {"factory file", factoryInit},
        {"user folder path leading back into the factory folder",
         unfoldedPath(user + "/../Factory/Init.xml")},
        {"link in the user folder to a file outside", linkToVictim},
        {"link in the user folder to a factory file", linkToFactoryFile},
        {"file reached through a linked folder", linkToFactoryFolder.getChildFile("Init.xml")},
        // Lexically this is User/victim.xml; really it is outside/victim.xml.
        {"'..' after a linked folder",
         unfoldedPath(linkToOutsideFolder.getFullPathName() + "/../victim.xml")},
        {"the user folder itself", userFolder()},
    };

    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(processor->presets.deleteUserPreset(c.target));
    }
    // The refusals left the outside file and the factory file in place.
    EXPECT_TRUE(victim.existsAsFile());
    EXPECT_TRUE(factoryInit.existsAsFile());

    // A link outside pointing into the user folder removes the user preset it points at; the link
    // itself, outside, stays.
    const auto mine = processor->presets.saveUserPreset("Mine");
    // The link lives outside the user folder but points at a user preset inside it.
    const auto alias = makeLink(outside.getChildFile("alias.xml"), mine.getFullPathName());
    // The delete resolves the link and removes the user preset, leaving the link outside pointing
    // at nothing.
    EXPECT_TRUE(processor->presets.deleteUserPreset(alias));
    EXPECT_FALSE(mine.exists());
    EXPECT_TRUE(alias.isSymbolicLink());
    EXPECT_TRUE(victim.existsAsFile());
}

TEST_F(PresetTest, FilesThatAreNotPresetsChangeNothing)
{
    const auto source = processor->presets.saveUserPreset("Source");
    const auto valid = source.loadFileAsString();
    ASSERT_TRUE(valid.contains("<PARAM"));
    const auto paramsStart = valid.indexOf("<PARAM");

    // 4096 random bytes from a fixed seed, so every run tries the same noise.
    juce::MemoryBlock noise(4096);
    juce::Random random(7);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char>(random.nextInt(256));
    // FF FE is the UTF-16 little-endian byte order mark, followed by the same noise.
    juce::MemoryBlock utf16Noise("\xff\xfe", 2);
    utf16Noise.append(noise.getData(), noise.getSize());

    // 100000 nested elements. In deepInQuotes each "/>" sits inside an attribute value, so it does
    // not close the element. In the third string, an apostrophe inside a comment comes before the
    // nesting.
    const auto deep =
        juce::String::repeatedString("<a>", 100000) + juce::String::repeatedString("</a>", 100000);
    const auto deepInQuotes = juce::String::repeatedString("<a x=\"/>\">", 50000);
    const auto deepAfterCommentQuote = "<!-- Bob's -->" + deep;

    struct BadFile
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const auto text = [](const juce::String& s)
    { return juce::MemoryBlock(s.toRawUTF8(), s.getNumBytesAsUTF8()); };
    // U+059B in three bytes instead of two, in a comment before the parameters (the text is ASCII,
    // so the character index is the byte index).
    auto overlong = text(valid.substring(0, paramsStart));
    // 12 bytes: "<!-- " is 5, the three-byte character is 3, and " -->" is 4.
    overlong.append("<!-- \xe0\x96\x9b -->", 12);
    overlong.append(valid.toRawUTF8() + paramsStart,
                    valid.getNumBytesAsUTF8() - static_cast<size_t>(paramsStart));

    // Each case must make loadPreset return false and leave everything as it was.
    const std::vector<BadFile> cases{
        {"empty", {}},
        {"blank", text(" \r\n ")},
        {"not XML", text("gain = 12 dB")},
        {"binary", noise},
        {"binary after a UTF-16 mark", utf16Noise},
        {"an overlong character", overlong},
        {"cut inside the root tag", text(valid.substring(0, paramsStart - 20))},
        {"cut after the root tag", text(valid.substring(0, paramsStart))},
        {"cut inside a PARAM", text(valid.substring(0, paramsStart + 15))},
        {"cut after a PARAM", text(valid.substring(0, valid.indexOf(paramsStart, "/>") + 2))},
        {"cut inside the closing tag", text(valid.substring(0, valid.length() - 6))},
        {"other root tag", text(presetText(param("jt_repeat", "0.9"), {}, "OtherState"))},
        {"root tag in another case", text(presetText(param("jt_repeat", "0.9"), {}, "jittlestate"))},
        {"deeply nested", text(presetText(param("jt_repeat", "0.9") + deep))},
        {"deeply nested behind quoted brackets", text(presetText(param("jt_repeat", "0.9") + deepInQuotes))},
        {"deeply nested after a quote in a comment",
         text(presetText(param("jt_repeat", "0.9") + deepAfterCommentQuote))},
        {"a processing instruction before text", text(presetText(param("jt_repeat", "0.9") + "a<?x?>b"))},
        {"self-referring entity",
         text("<?xml version=\"1.0\"?>\n<!DOCTYPE JittleState [<!ENTITY a \"x&a;\">]>\n"
              "<JittleState presetName=\"&a;\"><PARAM id=\"jt_repeat\" value=\"0.9\"/></JittleState>")},
        {"larger than any preset",
         text(valid.replaceFirstOccurrenceOf("<PARAM", "<!-- " + juce::String::repeatedString("x", 2 << 20) +
                                                           " -->\r\n  <PARAM"))},
    };

    const auto bad = userFolder().getChildFile("Bad.xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The assert lets the empty case through even if writing zero bytes fails; create() then
        // makes the empty file.
        ASSERT_TRUE(bad.replaceWithData(c.bytes.getData(), c.bytes.getSize()) || c.bytes.isEmpty());
        if (c.bytes.isEmpty())
            bad.create();

        // Each round reloads Source and changes jt_gate, so the live values differ from the
        // snapshot and both can be checked for changes.
        ASSERT_TRUE(processor->presets.loadPreset(source, false));
        setValue("jt_gate", 0.25f);
        const auto values = liveValues();
        const auto snapshot = processor->presets.getPresetSnapshot();

        // The caller asks for the factory flag, yet a failed load leaves the flag false.
        EXPECT_FALSE(processor->presets.loadPreset(bad, true));
        EXPECT_EQ(liveValues(), values);
        EXPECT_EQ(processor->presets.getPresetName(), "Source");
        EXPECT_FALSE(processor->presets.isPresetFactory());
        EXPECT_EQ(processor->presets.getPresetSnapshot(), snapshot);
        EXPECT_EQ(processor->apvts.state.getProperty("presetName").toString(), "Source");

        // Restoring by the bad file's name falls back to the live values.
        processor->presets.restoreSnapshotFromPresetFile("Bad");
        EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
        EXPECT_EQ(processor->presets.getPresetValue("jt_gate"), value("jt_gate"));
    }
}

#ifndef _WIN32 // FIFOs and device nodes are POSIX's
// A folder, a FIFO, a link to a device, a dangling link and a missing file must each be refused by
// both loadPreset and deleteUserPreset.
TEST_F(PresetTest, ThingsThatAreNotOrdinaryFilesAreNotPresets)
{
    const auto folder = userFolder();
    folder.getChildFile("Folder.xml").createDirectory();
    const auto fifo = folder.getChildFile("Pipe.xml");
    // mkfifo creates a named pipe, readable and writable only by its owner.
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto device = makeLink(folder.getChildFile("Zero.xml"), "/dev/zero");
    const auto dangling =
        makeLink(folder.getChildFile("Dangling.xml"), home.getChildFile("nowhere.xml").getFullPathName());

    for (const auto& file :
         {folder.getChildFile("Folder.xml"), fifo, device, dangling, folder.getChildFile("Missing.xml")})
    {
        SCOPED_TRACE(file.getFileName());
        EXPECT_FALSE(processor->presets.loadPreset(file, false));
        EXPECT_FALSE(processor->presets.deleteUserPreset(file));
    }
    // No load took effect, so the fixture's starting name, Init, remains.
    EXPECT_EQ(processor->presets.getPresetName(), "Init");
    // The refused deletes left the FIFO in place and left the device link as a link.
    EXPECT_TRUE(fifo.exists());
    EXPECT_TRUE(device.isSymbolicLink());
}
#endif

TEST(PresetNamingRule, FileNameIsTheLegalNamePlusXml)
{
    EXPECT_EQ(PresetNaming::fileNameFor("DJ Hands"), "DJ Hands.xml");
    EXPECT_EQ(PresetNaming::fileNameFor("Wob:ble"), "Wobble.xml");
    // A leading dot is kept, giving a hidden-style file name.
    EXPECT_EQ(PresetNaming::fileNameFor(".hidden"), ".hidden.xml");
    // A name that is only blanks and dropped characters has no file name.
    EXPECT_EQ(PresetNaming::fileNameFor(" ? "), juce::String());
}
