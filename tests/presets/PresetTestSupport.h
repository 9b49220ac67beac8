#pragma once

#include <unistd.h>

#include "presets/FactoryPresets.h"
#include "processor/JittleAudioProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Every preset test gets a fresh temporary folder of its own, and its processor keeps its presets
// there, so the preset folders can never be the real user's.
class PresetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createTemporaryFolder();
        if (HasFatalFailure())
            return;
        processor = std::make_unique<JittleAudioProcessor>(home.getChildFile("Presets"));
    }

    void TearDown() override
    {
        processor.reset();
        // Anything still posted for a processor that is gone must run now, while it is harmless.
        pumpMessages();
        home.deleteRecursively();
    }

    void createTemporaryFolder()
    {
        // ctest runs tests in parallel processes: the name is unique to this process so no two
        // tests ever share, or delete, each other's folder.
        home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getNonexistentChildFile("jittle-preset-test-" + juce::String(::getpid()) + "-" +
                                                juce::String::toHexString(juce::Random().nextInt64()),
                                            "", false);
        ASSERT_TRUE(home.createDirectory().wasOk());
    }

    // Another instance of the plug-in on this test's preset folders, as a second one in a host.
    std::unique_ptr<JittleAudioProcessor> anotherProcessor() const
    {
        return std::make_unique<JittleAudioProcessor>(processor->presets.getRootFolder());
    }

    // Runs the calls posted to the message thread so far, as the host's message loop would.
    static void pumpMessages() { testing_support::runPendingMessages(); }

    juce::File factoryFolder() const { return processor->presets.getFactoryFolder(); }
    juce::File userFolder() const { return processor->presets.getUserFolder(); }
    juce::File factoryFile(const juce::String& name) const
    {
        return factoryFolder().getChildFile(name + ".xml");
    }

    float value(const juce::String& id) const { return processor->apvts.getRawParameterValue(id)->load(); }

    void setValue(const juce::String& id, float realValue)
    {
        auto* parameter = processor->apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(realValue));
    }

    // Every preset parameter away from its default, so a load has to set each one.
    void scrambleParameters()
    {
        for (auto* parameter : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
                if (ranged->paramID != "bypass")
                    ranged->setValueNotifyingHost(ranged->getDefaultValue() > 0.5f ? 0.21f : 0.73f);
    }

    std::map<juce::String, float> liveValues() const
    {
        std::map<juce::String, float> values;
        for (const auto& id : ParameterIds::allParameterIds())
            values[id] = value(id);
        return values;
    }

    static juce::File writeText(const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText(text, false, false, nullptr);
        return file;
    }

    // A preset document with the given PARAM elements (and root attributes) in the usual layout.
    static juce::String presetText(const juce::String& params, const juce::String& rootAttributes = {},
                                   const juce::String& rootTag = "JittleState")
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + rootTag + rootAttributes + ">\r\n" +
               params + "\r\n</" + rootTag + ">\r\n";
    }

    static juce::String param(const juce::String& id, const juce::String& valueText)
    {
        return "<PARAM id=\"" + id + "\" value=\"" + valueText + "\"/>";
    }

    juce::File home;
    std::unique_ptr<JittleAudioProcessor> processor;
};

// For tests that run the tools, which find their preset folders through HOME as a user's plug-in
// does, and for the per-user default itself: HOME and XDG_CONFIG_HOME point into the temporary
// folder before the processor exists, and the processor keeps its presets in the default place.
class TemporaryHomeTest : public PresetTest
{
protected:
    void SetUp() override
    {
#ifdef _WIN32
        GTEST_SKIP() << "Windows keeps per-user data in the shell's AppData folder, which no environment "
                        "variable moves";
#endif
        createTemporaryFolder();
        if (HasFatalFailure())
            return;
        savedHome = readEnvironment("HOME");
        savedConfigHome = readEnvironment("XDG_CONFIG_HOME");
        setEnvironment("HOME", home.getFullPathName().toRawUTF8());
        setEnvironment("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8());

        processor = std::make_unique<JittleAudioProcessor>();
        ASSERT_TRUE(processor->presets.getRootFolder().isAChildOf(home))
            << "preset folders must live in the test's own home";
    }

    void TearDown() override
    {
        PresetTest::TearDown();
        if (IsSkipped())
            return;
        restoreEnvironment("HOME", savedHome);
        restoreEnvironment("XDG_CONFIG_HOME", savedConfigHome);
    }

private:
    static std::optional<std::string> readEnvironment(const char* name)
    {
        if (const char* current = std::getenv(name))
            return std::string(current);
        return std::nullopt;
    }

    static void setEnvironment(const char* name, const char* value)
    {
#ifdef _WIN32
        ::_putenv_s(name, value);
#else
        ::setenv(name, value, 1);
#endif
    }

    static void unsetEnvironment(const char* name)
    {
#ifdef _WIN32
        ::_putenv_s(name, ""); // an empty value removes the variable on Windows
#else
        ::unsetenv(name);
#endif
    }

    static void restoreEnvironment(const char* name, const std::optional<std::string>& saved)
    {
        if (saved)
            setEnvironment(name, saved->c_str());
        else
            unsetEnvironment(name);
    }

    std::optional<std::string> savedHome, savedConfigHome;
};
