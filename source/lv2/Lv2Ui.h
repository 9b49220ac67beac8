#pragma once

#include "lv2/Lv2MessageThread.h"
#include "state/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/ui/ui.h>

#include <array>
#include <optional>

class JittleAudioProcessor;

// The plug-in's window inside an LV2 host (ui:X11UI): the processor's editor embedded in the host's
// parent window, the processor reached through instance-access. The host's UI thread runs JUCE's
// messages in the idle callback. A parameter that the editor or a preset changes is written to its
// control port through the host's write function, so the host's controls and automation follow; a
// port the host changes reaches the editor through the parameter, which the instance sets.
class Lv2Ui : private juce::Component, private juce::ComponentListener
{
public:
    Lv2Ui(JittleAudioProcessor& processor, LV2UI_Write_Function write, LV2UI_Controller controller,
          void* parentWindow, const LV2UI_Resize* hostResize, std::optional<float> scaleFactor);
    ~Lv2Ui() override;

    LV2UI_Widget widget();

    // A value the host holds for a port (the host tells the window of every control port it sets).
    void portEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
    // The host's UI thread, now and then: JUCE's messages, then the host hears of changed parameters.
    int idle();
    // The host sets the window's size.
    int resizeTo(int width, int height);

    std::optional<float> getScaleFactor() const { return scaleFactor; }
    void setScaleFactor(float scale);

    // Writes each parameter the editor or a preset has changed since the last call to its control port,
    // unless the host already holds that value there.
    void tellHostOfChangedParameters();

private:
    void resized() override;
    void paint(juce::Graphics& g) override;
    void componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized) override;
    void askHostForEditorSize();
    float valueOf(int parameterIndex) const;

    Lv2HostDrivenMessages messages;
    JittleAudioProcessor& processor;
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Resize* hostResize;
    std::optional<float> scaleFactor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingForHost = false;

    // Per parameter, in its own units: the value the window last saw, and the value the host holds in
    // the port as far as the window knows (NaN before either is known).
    std::array<float, ParameterTable::numParameters> seen{};
    std::array<float, ParameterTable::numParameters> hostHolds{};
};
